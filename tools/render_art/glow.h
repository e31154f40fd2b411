#pragma once

#include <QColor>
#include <QImage>

// A halo of the given colour round the opaque parts of a picture: full strength where
// the picture is, fading to nothing `width` pixels out. Qt's SVG renderer draws no
// filters, so the build makes its glows here.
QImage glowBehind(const QImage &picture, const QColor &color, int width);
