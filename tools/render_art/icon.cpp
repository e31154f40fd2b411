#include "icon.h"

#include <QPainter>
#include <QSvgRenderer>

QImage renderIcon(const QString &svgPath, int side)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return {};
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.end();

    QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    // Pad the palette with opaque black: the extra entries are never used, and an entry
    // left transparent would make the PNG writer add a transparency chunk.
    QList<QRgb> palette = indexed.colorTable();
    while (palette.size() < 256)
        palette.append(qRgb(0, 0, 0));
    indexed.setColorTable(palette);
    return indexed;
}
