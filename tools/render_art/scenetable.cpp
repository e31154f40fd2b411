/*
 * Loads the scene table from a JSON file whose root object holds size, backdrop, speakers and
 * scenes, turning each into the structs through small helpers. Missing or mistyped keys are not
 * errors; they become empty strings, empty lists or zeros, so only an unreadable file or a
 * non-object document fails.
 */
#include "scenetable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Expects a two-number array; a shorter array or a non-array yields 0 for each missing coordinate.
QPointF pointFrom(const QJsonValue &value)
{
    const QJsonArray pair = value.toArray();
    return QPointF(pair.at(0).toDouble(), pair.at(1).toDouble());
}

QStringList stringsFrom(const QJsonValue &value)
{
    QStringList strings;
    for (const QJsonValue &item : value.toArray())
        strings.append(item.toString());
    return strings;
}

Figure figureFrom(const QJsonObject &object)
{
    return Figure {object.value("who").toString(), stringsFrom(object.value("parts")),
                   pointFrom(object.value("at"))};
}

Bubble bubbleFrom(const QJsonObject &object)
{
    return Bubble {object.value("text").toString(), pointFrom(object.value("at")),
                   object.value("width").toDouble(), object.value("speaker").toString()};
}

Speaker speakerFrom(const QJsonObject &object)
{
    return Speaker {pointFrom(object.value("mouth")), pointFrom(object.value("head")),
                    object.value("headRadius").toDouble()};
}

SceneEntry sceneFrom(const QJsonObject &object)
{
    SceneEntry scene;
    scene.file = object.value("file").toString();
    for (const QJsonValue &figure : object.value("figures").toArray())
        scene.figures.append(figureFrom(figure.toObject()));
    for (const QJsonValue &bubble : object.value("bubbles").toArray())
        scene.bubbles.append(bubbleFrom(bubble.toObject()));
    return scene;
}

} // namespace

// Speakers and scenes are added to whatever *table already holds, and a speaker key that is
// already present is replaced.
bool loadSceneTable(const QString &path, SceneTable *table, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Any document that is not a JSON object is rejected, reporting the parse error's text.
    if (!document.isObject()) {
        *error = parseError.errorString();
        return false;
    }
    const QJsonObject root = document.object();
    const QPointF size = pointFrom(root.value("size"));
    // The size is stored as a point pair and truncated, so [640.7, 480] gives 640 by 480.
    table->size = QSize(int(size.x()), int(size.y()));
    table->backdrop = stringsFrom(root.value("backdrop"));
    const QJsonObject speakers = root.value("speakers").toObject();
    for (auto it = speakers.begin(); it != speakers.end(); ++it)
        table->speakers.insert(it.key(), speakerFrom(it.value().toObject()));
    for (const QJsonValue &scene : root.value("scenes").toArray())
        table->scenes.append(sceneFrom(scene.toObject()));
    return true;
}
