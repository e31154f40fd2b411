#include "showscene.h"

#include "frmframes.h"
#include "windowregistry.h"

#include <QLabel>

namespace {

QLabel *imageBox(const frmFrames *store, Scene scene)
{
    switch (scene.kind()) {
    case Scene::Kind::Frame:
        return store->frame(scene.frameNumber());
    case Scene::Kind::Lose:
        return store->gamelose();
    case Scene::Kind::Win:
        return store->GameWin();
    }
    Q_UNREACHABLE();
}

} // namespace

void showScene(QLabel *sceneBox, Scene scene)
{
    sceneBox->setPixmap(imageBox(form<frmFrames>(), scene)->pixmap());
}
