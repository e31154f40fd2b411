// Renders the game's scene pictures and its window icon from the SVG kit.
// Usage: render_art <kit.svg> <scenes.json> <icon.svg> <output folder>

#include "icon.h"
#include "scenepainter.h"
#include "scenetable.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// 96 dots per inch, the resolution the pictures are meant to be shown at.
constexpr int dotsPerMeter = 3780;
constexpr int jpegQuality = 90;
constexpr int iconSide = 32;

int fail(const QString &message)
{
    std::fprintf(stderr, "render_art: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The lettering is drawn in a comic hand; Comic Neue is the one the build machines carry.
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");

    const QStringList args = app.arguments();
    if (args.size() != 5)
        return fail("usage: render_art <kit.svg> <scenes.json> <icon.svg> <output folder>");
    const QString kitPath = args.at(1);
    const QString tablePath = args.at(2);
    const QString iconPath = args.at(3);
    const QDir output(args.at(4));

    SceneTable table;
    QString error;
    if (!loadSceneTable(tablePath, &table, &error))
        return fail(tablePath + ": " + error);
    QSvgRenderer kit(kitPath);
    if (!kit.isValid())
        return fail(kitPath + ": not a drawing Qt can read");
    if (!output.mkpath("scenes") || !output.mkpath("icon"))
        return fail(output.path() + ": cannot create the output folders");

    const ScenePainter painter(table, &kit);
    for (const SceneEntry &scene : table.scenes) {
        QImage image = painter.paint(scene, &error);
        if (image.isNull())
            return fail(error);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        const QString path = output.filePath("scenes/" + scene.file);
        if (!image.save(path, "JPEG", jpegQuality))
            return fail(path + ": cannot write");
    }

    const QImage icon = renderIcon(iconPath, iconSide);
    if (icon.isNull())
        return fail(iconPath + ": not a drawing Qt can read");
    const QString iconOut = output.filePath("icon/tolvarin.png");
    if (!icon.save(iconOut, "PNG"))
        return fail(iconOut + ": cannot write");
    return 0;
}
