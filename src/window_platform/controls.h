#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// Controls are placed by hand at their own place and size, in pixels, with a font
// given by name and point size, and keep both whatever the window's size: no layout.

QFont namedFont(const char *family, qreal pointSize, bool bold = false);

// Looks fonts up ahead of the window that shows them, one a pass of the event loop,
// while the program waits for something else: the first lookup of a face is slow.
void lookUpFontsAhead(const QList<QFont> &fonts);

template<class Control>
Control *addControl(QWidget *area, const QString &name, QRect place)
{
    auto *control = new Control(area);
    control->setObjectName(name);
    control->setGeometry(place);
    return control;
}

// Captions draw on an opaque ground, left-aligned, wrapped at blanks and cut below.
QLabel *makeLabel(QWidget *area, const QString &name, const QString &caption, QRect place,
                  const QFont &font);

QPushButton *makeButton(QWidget *area, const QString &name, const QString &caption, QRect place);

// An image box showing its picture at the picture's own size, with no border.
QLabel *makeImageBox(QWidget *area, const QString &name, const QString &picture, QPoint place);
