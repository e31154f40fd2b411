/*
 * Tests the hidden picture store frmFrames together with showScene, which puts a scene's picture
 * into a given label. init unloads the store before each test, so the first showScene or
 * form<frmFrames>() call of a test works with a freshly loaded store. The tests compare pixmap
 * cache keys to show that a label receives the very pixmap held by the store's box, and compare
 * decoded images to show that no two pictures are alike. The last test checks that decoding
 * pictures ahead through the event loop, one per pass, yields the same images, in the same order,
 * as the store's own decoding.
 */
#include "frmframes.h"
#include "scene.h"
#include "scenepictures.h"
#include "showscene.h"
#include "unloading.h"
#include "windowregistry.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>

namespace {

// Lists the scenes in the same order allBoxes lists their boxes: each frame by index, then lose,
// then win.
QList<Scene> allScenes()
{
    QList<Scene> scenes;
    for (int frame = 0; frame < Scene::frameCount; ++frame)
        scenes << Scene::frame(frame);
    return scenes << Scene::lose() << Scene::win();
}

// Frame boxes by index, then the lose and win boxes; decodingAheadGivesTheSamePictures expects
// this to match the order of takeScenePictures.
QList<QLabel *> allBoxes(const frmFrames *store)
{
    QList<QLabel *> boxes;
    for (int index = 0; index < Scene::frameCount; ++index)
        boxes << store->frame(index);
    return boxes << store->gamelose() << store->GameWin();
}

// A window counts as shown if Qt marks it visible or its native window is exposed; a window never
// created has no handle.
bool onScreen(const QWidget *window)
{
    return window->isVisible() || (window->windowHandle() && window->windowHandle()->isExposed());
}

} // namespace

// Lets Scene be a QTest data column.
Q_DECLARE_METATYPE(Scene)

class tst_frmFrames : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void firstShownSceneLoadsStoreHidden();
    void eachSceneShowsItsBoxPicture_data();
    void eachSceneShowsItsBoxPicture();
    void picturesAre506x318AndAllDiffer();
    void showingAgainHandsTheSamePicture();
    void decodingAheadGivesTheSamePictures_data();
    void decodingAheadGivesTheSamePictures();
};

// The program never unloads the store; the tests do, so that each starts from
// a run in which no scene has been shown yet.
void tst_frmFrames::init()
{
    unloadAndDelete<frmFrames>();
}

void tst_frmFrames::firstShownSceneLoadsStoreHidden()
{
    QLabel sceneBox;
    QVERIFY(!isLoaded<frmFrames>());

    // Showing the first scene is what loads the store.
    showScene(&sceneBox, Scene::frame(0));

    QVERIFY(isLoaded<frmFrames>());
    const frmFrames *store = form<frmFrames>();
    QCOMPARE(store->windowTitle(), QStringLiteral("Form1"));
    for (Scene scene : allScenes())
        showScene(&sceneBox, scene);
    // Showing every scene must never put the store, or any other top-level window, on screen.
    QVERIFY(!onScreen(store));
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.begin(), windows.end(), onScreen));
}

void tst_frmFrames::eachSceneShowsItsBoxPicture_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<QString>("boxName");

    for (int frame = 0; frame < Scene::frameCount; ++frame) {
        // Box names follow the accessor names, so frame 3 is looked up as "frame(3)".
        const QString box = QStringLiteral("frame(%1)").arg(frame);
        QTest::newRow(qPrintable(box)) << Scene::frame(frame) << box;
    }
    QTest::newRow("Lose") << Scene::lose() << QStringLiteral("gamelose");
    QTest::newRow("Win") << Scene::win() << QStringLiteral("GameWin");
}

void tst_frmFrames::eachSceneShowsItsBoxPicture()
{
    QFETCH(Scene, scene);
    QFETCH(QString, boxName);
    QLabel sceneBox;

    showScene(&sceneBox, scene);

    const frmFrames *store = form<frmFrames>();
    // Found by object name, then checked to be one of the accessor boxes.
    const auto *box = store->findChild<QLabel *>(boxName);
    QVERIFY(box);
    QVERIFY(allBoxes(store).contains(box));
    QVERIFY(!sceneBox.pixmap().isNull());
    // Equal cache keys mean the label holds the box's own pixmap, not a new one.
    QCOMPARE(sceneBox.pixmap().cacheKey(), box->pixmap().cacheKey());
    for (const QLabel *other : allBoxes(store)) {
        if (other != box)
            QVERIFY(other->pixmap().cacheKey() != box->pixmap().cacheKey());
    }
}

void tst_frmFrames::picturesAre506x318AndAllDiffer()
{
    const QSize pictureSize(506, 318);
    const QList<QLabel *> boxes = allBoxes(form<frmFrames>());
    QList<QImage> images;

    for (const QLabel *box : boxes) {
        QCOMPARE(box->pixmap().size(), pictureSize);
        QCOMPARE(box->size(), pictureSize);
        images << box->pixmap().toImage();
    }

    // Images are compared by content, pair by pair, so two boxes holding the same picture would
    // fail even with different cache keys.
    for (qsizetype first = 0; first < images.size(); ++first) {
        for (qsizetype second = first + 1; second < images.size(); ++second) {
            if (images.at(first) == images.at(second))
                QFAIL(qPrintable(
                    QStringLiteral("%1 and %2 hold the same picture")
                        .arg(boxes.at(first)->objectName(), boxes.at(second)->objectName())));
        }
    }
}

void tst_frmFrames::showingAgainHandsTheSamePicture()
{
    QLabel sceneBox;
    showScene(&sceneBox, Scene::frame(2));
    const qint64 first = sceneBox.pixmap().cacheKey();

    // A different scene comes in between, so the final check cannot pass just because the label
    // was left alone.
    showScene(&sceneBox, Scene::lose());
    QVERIFY(sceneBox.pixmap().cacheKey() != first);
    showScene(&sceneBox, Scene::frame(2));

    QCOMPARE(sceneBox.pixmap().cacheKey(), first);
    QCOMPARE(form<frmFrames>()->frame(2)->pixmap().cacheKey(), first);
}

void tst_frmFrames::decodingAheadGivesTheSamePictures_data()
{
    QTest::addColumn<int>("passes");

    QTest::newRow("taken before any pass") << 0;
    QTest::newRow("taken halfway") << 8;
    // 100 passes are more than there are pictures, so all of them are ready.
    QTest::newRow("taken when all are ready") << 100;
}

// However far decoding ahead has gone when the store loads, it holds the very pictures
// it would have decoded itself, in their order.
void tst_frmFrames::decodingAheadGivesTheSamePictures()
{
    QFETCH(int, passes);
    QList<QImage> ownDecoding;
    // The pictures as the store decodes them itself, taken before any decoding ahead has started.
    for (const QPixmap &picture : takeScenePictures())
        ownDecoding << picture.toImage();

    decodeScenePicturesAhead();
    // Starting decoding ahead decodes nothing at once; the work happens only in event-loop passes.
    QCOMPARE(scenePicturesReady(), 0);
    // The loop also stops once every picture is ready.
    for (int pass = 0; pass < passes && scenePicturesReady() < ownDecoding.size(); ++pass) {
        const int before = scenePicturesReady();
        QCoreApplication::processEvents();
        // One picture a pass, so that no pass holds the event loop up for long.
        QVERIFY(scenePicturesReady() - before <= 1);
    }
    // 8 passes leave 8 pictures ready, and 0 passes leave none.
    QCOMPARE(scenePicturesReady(), int(std::min<qsizetype>(passes, ownDecoding.size())));

    const QList<QLabel *> boxes = allBoxes(form<frmFrames>());
    // Loading the store takes every picture that is ready, leaving none ready.
    QCOMPARE(scenePicturesReady(), 0);
    QCOMPARE(boxes.size(), ownDecoding.size());
    for (qsizetype k = 0; k < boxes.size(); ++k)
        QVERIFY2(boxes.at(k)->pixmap().toImage() == ownDecoding.at(k),
                 qPrintable(boxes.at(k)->objectName()));
}

QTEST_MAIN(tst_frmFrames)
#include "tst_frmframes.moc"
