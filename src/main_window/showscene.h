#pragma once

#include "scene.h"

class QLabel;

// Sets the picture store's own picture of the scene on the scene box, loading
// the store, hidden, the first time. The picture is shared, not copied: no file
// is read and no picture is made.
void showScene(QLabel *sceneBox, Scene scene);
