/*
 * A label that turns a left press and release over itself into a clicked signal.
 */
#include "imagebox.h"

#include <QMouseEvent>
#include <QPixmap>

ImageBox::ImageBox(QWidget *area, const QString &name, const QString &picture, QPoint place)
    : QLabel(area)
{
    const QPixmap pixmap(picture);
    setObjectName(name);
    setGeometry(QRect(place, pixmap.size()));
    setPixmap(pixmap);
}

void ImageBox::mousePressEvent(QMouseEvent *event)
{
    // Any other button clears a pending press, so a right press cancels a left one.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ImageBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Treated as a plain press, so a double click's second press can complete a click.
    mousePressEvent(event);
}

// Letting go outside the box takes the click back, as with a button.
void ImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}
