#pragma once

#include "scene.h"

#include <QWidget>

#include <array>

class QLabel;

// The picture store: a window that is never shown and only holds the scene
// pictures, one image box each, all decoded when the window loads. Reached
// through form<frmFrames>(), which loads it hidden.
class frmFrames : public QWidget
{
    Q_OBJECT

public:
    explicit frmFrames(QWidget *parent = nullptr);

    // The group of frame boxes, elements 0 to 13.
    QLabel *frame(int index) const { return m_frame.at(index); }
    QLabel *gamelose() const { return m_gamelose; }
    QLabel *GameWin() const { return m_GameWin; }

private:
    void decodePictures();
    QLabel *addImageBox(const QString &name, const QPixmap &picture);

    std::array<QLabel *, Scene::frameCount> m_frame {};
    QLabel *m_gamelose = nullptr;
    QLabel *m_GameWin = nullptr;
};
