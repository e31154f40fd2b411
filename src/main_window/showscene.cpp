/*
 * Puts the picture store's picture of a scene on a scene box.
 */
#include "showscene.h"

#include "frmframes.h"
#include "windowregistry.h"

#include <QLabel>

void showScene(QLabel *sceneBox, Scene scene)
{
    sceneBox->setPixmap(form<frmFrames>()->imageBox(scene)->pixmap());
}
