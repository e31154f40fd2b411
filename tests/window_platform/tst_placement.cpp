/*
 * Checks centreOnScreen against the primary screen's available area. A window that fits along an
 * axis is centred on that axis. One that overflows is pinned to the area's left or top edge, so
 * its top-left corner stays inside the area in every row. Each row gives the window size as the
 * area's size plus an offset.
 */
#include "placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

class tst_Placement : public QObject
{
    Q_OBJECT

private slots:
    void centredOrKeptOnScreen_data();
    void centredOrKeptOnScreen();
};

// Sizes relative to the screen's available area; the expected top-left likewise.
void tst_Placement::centredOrKeptOnScreen_data()
{
    QTest::addColumn<QSize>("growth");
    QTest::addColumn<bool>("fitsAcross");
    QTest::addColumn<bool>("fitsDown");

    QTest::newRow("smaller both ways") << QSize(-200, -100) << true << true;
    // With no growth, the centred position equals the area's top-left, so both rules give the same
    // answer.
    QTest::newRow("as large as the screen") << QSize(0, 0) << true << true;
    QTest::newRow("taller than the screen") << QSize(-200, 150) << true << false;
    QTest::newRow("wider than the screen") << QSize(300, -100) << false << true;
    QTest::newRow("larger both ways") << QSize(300, 150) << false << false;
}

void tst_Placement::centredOrKeptOnScreen()
{
    QFETCH(QSize, growth);
    QFETCH(bool, fitsAcross);
    QFETCH(bool, fitsDown);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(area.size() + growth);

    centreOnScreen(&window);

    // Worked example: for a 1920×1040 area at the origin and growth (-200, -100), the window is
    // 1720×940. The centres are (959, 519) and (859, 469), which gives a top-left of (100, 50).
    const QPoint centred = area.center() - QRect(QPoint(), window.size()).center();
    QCOMPARE(window.x(), fitsAcross ? centred.x() : area.left());
    QCOMPARE(window.y(), fitsDown ? centred.y() : area.top());
    QVERIFY(area.contains(window.pos()));
}

QTEST_MAIN(tst_Placement)
#include "tst_placement.moc"
