#include "palette.h"

#include <QHash>

#include <algorithm>

namespace {

constexpr int paletteSize = 256;

// The colours the picture uses most, most used first. Qt's own reduction would dither
// the whole icon into a fixed colour cube; keeping the icon's real colours and mapping
// the rare edge blends to their nearest neighbour keeps the outlines crisp.
QList<QRgb> commonestColours(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x]];
    }
    QList<QRgb> colours = counts.keys();
    std::sort(colours.begin(), colours.end(), [&counts](QRgb a, QRgb b) {
        return counts.value(a) != counts.value(b) ? counts.value(a) > counts.value(b) : a < b;
    });
    colours.resize(std::min<qsizetype>(colours.size(), paletteSize));
    // Pad with opaque black: an entry left transparent would make the PNG writer add a
    // transparency chunk to an icon that has no transparent pixel.
    while (colours.size() < paletteSize)
        colours.append(qRgb(0, 0, 0));
    return colours;
}

} // namespace

QImage reduceTo256Colors(const QImage &image)
{
    return image.convertToFormat(QImage::Format_Indexed8, commonestColours(image),
                                 Qt::ThresholdDither);
}
