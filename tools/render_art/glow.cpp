/*
 * Builds a halo image the same size as the picture. Each output pixel takes the strongest picture
 * alpha within reach, weighted by distance: the weight is 1 at zero distance and falls off
 * quadratically to 0 at width plus half a pixel. That strength is multiplied by the colour's own
 * alpha and painted in the given colour. Every offset is scanned for every pixel, so the cost
 * grows with the picture's area times width squared.
 */
#include "glow.h"

#include <algorithm>
#include <cmath>
#include <vector>

QImage glowBehind(const QImage &picture, const QColor &color, int width)
{
    // The conversion lets every scan line be read as QRgb words.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = source.width();
    const int h = source.height();
    std::vector<float> alpha(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = qAlpha(line[x]) / 255.0f;
    }

    // The strength each offset within reach lends, by its distance.
    struct Reach
    {
        int dx, dy;
        float strength;
    };
    std::vector<Reach> reaches;
    // With width 0, only the centre offset qualifies, at strength 1, so the halo copies the
    // picture's alpha. A negative width leaves no offsets and gives a fully transparent result.
    for (int dy = -width; dy <= width; ++dy) {
        for (int dx = -width; dx <= width; ++dx) {
            const float distance = std::hypot(float(dx), float(dy));
            // Worked example, width 2: offset (2,0) lies at distance 2, so t = 2/2.5 = 0.8 and its
            // strength is 0.2² = 0.04. Offset (2,2) lies at 2.83 and is left out.
            if (distance <= width + 0.5f) {
                const float t = std::clamp(distance / (width + 0.5f), 0.0f, 1.0f);
                reaches.push_back({dx, dy, (1 - t) * (1 - t)});
            }
        }
    }

    QImage glow(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(glow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            float strength = 0;
            for (const Reach &reach : reaches) {
                const int sx = x + reach.dx;
                const int sy = y + reach.dy;
                if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                    strength = std::max(strength, alpha[size_t(sy) * w + sx] * reach.strength);
            }
            const int a = int(std::lround(strength * color.alpha()));
            // The output format is premultiplied, so the colour is premultiplied by its alpha
            // before it is stored.
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
        }
    }
    return glow;
}
