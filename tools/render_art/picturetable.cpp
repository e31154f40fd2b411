/*
 * Reads the picture table from a JSON file: a map of named speakers, plus picture rows made of
 * drawing-part layers and speech bubbles. The field readers are lenient, so a missing or mistyped
 * field becomes 0, an empty string or list, or one of the defaults below. Only an unopenable file,
 * or a document that is not a JSON object, makes loading fail.
 */
#include "picturetable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The drawing a row uses when it names no source.
const QString defaultSource = QStringLiteral("kit.svg");

QPointF pointFrom(const QJsonValue &value)
{
    const QJsonArray pair = value.toArray();
    // A missing or short array reads as 0 for each absent coordinate.
    return QPointF(pair.at(0).toDouble(), pair.at(1).toDouble());
}

QStringList stringsFrom(const QJsonValue &value)
{
    QStringList strings;
    for (const QJsonValue &item : value.toArray())
        strings.append(item.toString());
    return strings;
}

Glow glowFrom(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    // A missing glow gives width 0, which paintLayer treats as no glow.
    return Glow {QColor(object.value("color").toString()), object.value("width").toInt()};
}

Layer layerFrom(const QJsonObject &object)
{
    // scale defaults to 1, so a layer without one keeps its natural size; lean defaults to 0
    // degrees.
    return Layer {object.value("who").toString(),  stringsFrom(object.value("parts")),
                  pointFrom(object.value("at")),   object.value("scale").toDouble(1),
                  object.value("lean").toDouble(), glowFrom(object.value("glow"))};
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

PictureRow pictureFrom(const QJsonObject &object)
{
    PictureRow row;
    row.name = object.value("name").toString();
    row.file = object.value("file").toString();
    const QPointF size = pointFrom(object.value("size"));
    // The size is a two-number array read like a point, and fractions are cut off; for example,
    // [640.9, 480] gives 640×480.
    row.size = QSize(int(size.x()), int(size.y()));
    row.format = object.value("format").toString();
    row.source = object.value("source").toString(defaultSource);
    // The ground colour defaults to white.
    row.ground = QColor(object.value("ground").toString("white"));
    for (const QJsonValue &layer : object.value("layers").toArray())
        row.layers.append(layerFrom(layer.toObject()));
    for (const QJsonValue &bubble : object.value("bubbles").toArray())
        row.bubbles.append(bubbleFrom(bubble.toObject()));
    return row;
}

} // namespace

QTransform Layer::placement() const
{
    // Scaling and tilting apply about the part's own origin, and the move to at comes last. For
    // example, at (100,50) with scale 2 and no lean maps the part's point (10,0) to (120,50).
    return QTransform::fromTranslate(at.x(), at.y()).rotate(lean).scale(scale, scale);
}

bool loadPictureTable(const QString &path, PictureTable *table, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        // Nothing has been added to the table when either failure returns.
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        *error = parseError.errorString();
        return false;
    }
    const QJsonObject root = document.object();
    const QJsonObject speakers = root.value("speakers").toObject();
    // Speakers and pictures are added to whatever the table already holds.
    for (auto it = speakers.begin(); it != speakers.end(); ++it)
        table->speakers.insert(it.key(), speakerFrom(it.value().toObject()));
    for (const QJsonValue &picture : root.value("pictures").toArray())
        table->pictures.append(pictureFrom(picture.toObject()));
    return true;
}
