// Times the main window's Load step (word list, first game, picture store, the new
// game shown) and one guess. Measured, not judged: run it on an optimised build with
// QT_QPA_PLATFORM=offscreen and read the figures.
#include "fontsubstitutes.h"
#include "frmframes.h"
#include "frmmaingame.h"
#include "windowregistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class bench_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutes(); }
    void loadStep();
    void oneGuess();
};

void bench_MainWindow::loadStep()
{
    QString error;
    QBENCHMARK
    {
        // The store loads with the first game of a run, so each round starts without it.
        unload<frmFrames>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmMainGame window;
        if (!window.loadFirstGame(QStringLiteral(WORD_LIST_DIR), &error))
            QFAIL(qPrintable(error));
    }
}

void bench_MainWindow::oneGuess()
{
    frmMainGame window;
    QString error;
    QVERIFY2(window.loadFirstGame(QStringLiteral(WORD_LIST_DIR), &error), qPrintable(error));
    auto *entry = window.findChild<QLineEdit *>(QStringLiteral("txtTry"));
    auto *guess = window.findChild<QPushButton *>(QStringLiteral("cmdGuess"));
    // The same letter of the phrase again and again: every round is a hit that
    // reveals its positions and, with the other letters still hidden, never wins.
    const QString letter = window.gameState().currentWord.trimmed().left(1);
    QBENCHMARK
    {
        entry->setText(letter);
        guess->click();
    }
    QVERIFY(guess->isEnabled());
}

QTEST_MAIN(bench_MainWindow)
#include "bench_main_window.moc"
