#pragma once

#include <QImage>
#include <QString>

// Renders the icon drawing onto an opaque square of the given side and reduces it
// to an 8-bit palette of 256 entries, as the window icon wants it.
QImage renderIcon(const QString &svgPath, int side);
