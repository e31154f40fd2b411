/*
 * Computes the contrast ratio of two colours from their relative luminance, and raises the
 * contrast of the application's disabled text by blending it toward the enabled text colour.
 */
#include "readablepalette.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <cmath>

namespace {

constexpr double readableContrast = 4.5;

double relativeLuminance(const QColor &color)
{
    const auto linear = [](double channel) {
        // Undoes the sRGB gamma per channel: values up to 0.03928 are linear, and larger ones
        // follow the 2.4 power curve.
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
        0.0722 * linear(color.blueF());
}

QColor mix(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Adding 0.05 keeps the ratio finite for black: black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void makeDisabledTextReadable()
{
    QPalette palette = QApplication::palette();
    const QColor ground = palette.color(QPalette::Disabled, QPalette::Base);
    const QColor dim = palette.color(QPalette::Disabled, QPalette::Text);
    const QColor full = palette.color(QPalette::Active, QPalette::Text);
    // The least change that reads: disabled text still looks lighter than enabled.
    QColor text = dim;
    // The blend rises in steps of 5 percent. Text that already reads is left unchanged, and when
    // even the full enabled colour falls short, step 20 ends the loop with that colour.
    for (int step = 1; step <= 20 && contrastRatio(text, ground) < readableContrast; ++step)
        text = mix(dim, full, step / 20.0);
    palette.setColor(QPalette::Disabled, QPalette::Text, text);
    QApplication::setPalette(palette);
}
