// Renders the game's pictures from their table and the SVG drawings beside it.
// Usage: render_art <pictures.json> <output folder>

#include "palette.h"
#include "picturepainter.h"
#include "picturetable.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>

#include <cstdio>

namespace {

// 96 dots per inch, the resolution the pictures are meant to be shown at.
constexpr int dotsPerMeter = 3780;
constexpr int jpegQuality = 90;

int fail(const QString &message)
{
    std::fprintf(stderr, "render_art: %s\n", qPrintable(message));
    return 1;
}

bool save(QImage image, const QString &format, const QString &path)
{
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    if (format == "jpeg")
        return image.save(path, "JPEG", jpegQuality);
    if (format == "png8")
        return reduceTo256Colors(image).save(path, "PNG");
    return format == "png" && image.save(path, "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The lettering is drawn in a comic hand; Comic Neue is the one the build machines carry.
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");

    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail("usage: render_art <pictures.json> <output folder>");
    const QString tablePath = args.at(1);
    const QDir output(args.at(2));

    PictureTable table;
    QString error;
    if (!loadPictureTable(tablePath, &table, &error))
        return fail(tablePath + ": " + error);

    PicturePainter painter(table, QFileInfo(tablePath).dir());
    for (const PictureRow &row : table.pictures) {
        const QImage image = painter.paint(row, &error);
        if (image.isNull())
            return fail(row.name + ": " + error);
        const QString path = output.filePath(row.file);
        if (!QDir().mkpath(QFileInfo(path).path()) || !save(image, row.format, path))
            return fail(path + ": cannot write a " + row.format + " picture");
    }
    return 0;
}
