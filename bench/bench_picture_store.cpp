// Times what the picture store costs: loading it (all sixteen pictures decoded
// and ready) and showing one scene from it. Measured, not judged: run it on an
// optimised build with QT_QPA_PLATFORM=offscreen and read the figures.
#include "frmframes.h"
#include "showscene.h"
#include "windowregistry.h"

#include <QLabel>
#include <QTest>

class bench_PictureStore : public QObject
{
    Q_OBJECT

private slots:
    void firstLoad();
    void loadStore();
    void showOneScene();
};

// The load a player meets: the first in the process, with nothing decoded before.
void bench_PictureStore::firstLoad()
{
    QBENCHMARK_ONCE
    {
        form<frmFrames>();
    }
    unload<frmFrames>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Loads again and again; each round maps and fills its memory anew.
void bench_PictureStore::loadStore()
{
    QBENCHMARK
    {
        form<frmFrames>();
        unload<frmFrames>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void bench_PictureStore::showOneScene()
{
    QLabel sceneBox;
    showScene(&sceneBox, Scene::frame(0));
    // Alternates, so that no iteration sets the picture that the box already has.
    bool lose = false;
    QBENCHMARK
    {
        lose = !lose;
        showScene(&sceneBox, lose ? Scene::lose() : Scene::frame(13));
    }
}

QTEST_MAIN(bench_PictureStore)
#include "bench_picture_store.moc"
