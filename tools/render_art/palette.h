#pragma once

#include <QImage>

// Reduces a picture to an 8-bit palette of its 256 commonest colours, as the window
// icon wants it.
QImage reduceTo256Colors(const QImage &image);
