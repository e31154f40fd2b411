#pragma once

#include "scene.h"

#include <QWidget>

#include <utility>
#include <vector>

class QLabel;

// The picture store: a window that is never shown and only holds the scene
// pictures, one image box each, all decoded when the window loads. Reached
// through form<frmFrames>(), which loads it hidden.
class frmFrames : public QWidget
{
    Q_OBJECT

public:
    explicit frmFrames(QWidget *parent = nullptr);

    // The image box that holds the scene's picture.
    QLabel *imageBox(Scene scene) const;

    // The group of frame boxes, elements 0 to 13, and the two end scenes' boxes.
    QLabel *frame(int index) const { return imageBox(Scene::frame(index)); }
    QLabel *gamelose() const { return imageBox(Scene::lose()); }
    QLabel *GameWin() const { return imageBox(Scene::win()); }

private:
    std::vector<std::pair<Scene, QLabel *>> m_boxes;
};
