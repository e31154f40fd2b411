#pragma once

#include <QLabel>

// An image box that reports clicks, which a plain label does not: the left button
// pressed and let go again over the box. Each press counts, so the second press of
// a quick double click is a click of its own.
class ImageBox : public QLabel
{
    Q_OBJECT

public:
    // Shows the picture at its own size, with no border, its top-left corner at place.
    ImageBox(QWidget *area, const QString &name, const QString &picture, QPoint place);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
