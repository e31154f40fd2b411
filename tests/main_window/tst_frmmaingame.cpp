/*
 * Drives the main game window through its own controls, the way a player would. GameWindow builds
 * a frmMainGame whose phrases come from a SlotScript holding fixed slots of the fixture word list,
 * loads the first game and looks controls up by object name. Tests type into the entry box and
 * click Try Guess!, then read back the visible label row, the missed-characters box, the scene
 * picture's cache key and gameState(). Scenes are compared by cache key against pictureKey, so
 * they hold only while showScene hands every label the same stored pixmap. Qt Test runs the slots
 * in declaration order, so initTestCase prepares fonts, palette and display name before any window
 * exists, and closingTheWindowEndsTheRun is declared last because it runs the application's event
 * loop.
 */
#include "fontsubstitutes.h"
#include "frmmaingame.h"
#include "gamestate.h"
#include "modalcloser.h"
#include "readablepalette.h"
#include "shownmessagebox.h"
#include "showscene.h"
#include "slotscript.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Slots of the fixture word list.
enum Slot {
    // Each value is a slot index handed to SlotScript. The tests expect slot 4 to reveal as "Go
    // Far", slot 6 as "Win", slot 5 to have A at positions 1 and 4, and slot 7 to hold neither x
    // nor q.
    Empty = 0,
    OneLetter = 1,
    OneSpace = 2,
    Longest = 3,
    TwoWords = 4,
    UpperAtOneAndFour = 5,
    Win = 6,
    NoXNoQ = 7,
};

// Wraps one main window for a single test. The window is never shown here, so tests that need
// focus, painting or a modal box call show() themselves.
struct GameWindow
{
    // The window is declared before loaded, so it is built before the body runs. A failed load
    // leaves loaded false and drops the error text, so tests that depend on the phrase check
    // loaded first.
    explicit GameWindow(QList<int> phraseSlots)
        : window(std::make_unique<SlotScript>(std::move(phraseSlots)))
    {
        QString error;
        loaded = window.loadFirstGame(QStringLiteral(FIXTURE_DIR), &error);
    }

    // findChild searches every descendant and returns null when no child of type T has that name.
    // Helpers such as missed() and sceneKey() dereference the result directly.
    template<class T>
    T *control(const QString &name) const
    {
        return window.findChild<T *>(name);
    }
    // Labels are named 1-based, like "lblLetters(13)", and k is used as is. controls_data places
    // label k at x = 16 + 24 * (k - 1): k = 13 gives 16 + 288 = 304, and k = 25 gives 592.
    QLabel *letter(int k) const { return control<QLabel>(QStringLiteral("lblLetters(%1)").arg(k)); }
    QLineEdit *entry() const { return control<QLineEdit>(QStringLiteral("txtTry")); }
    QPushButton *guessButton() const { return control<QPushButton>(QStringLiteral("cmdGuess")); }
    QPushButton *giveUpButton() const
    {
        return control<QPushButton>(QStringLiteral("cmdGameOver"));
    }
    QString missed() const
    {
        return control<QPlainTextEdit>(QStringLiteral("txtNotMatch"))->toPlainText();
    }
    // Scenes are told apart by the pixmap's cache key rather than by pixels, so two labels match
    // only when they hold the same shared pixmap data.
    qint64 sceneKey() const
    {
        return control<QLabel>(QStringLiteral("imgNUCE"))->pixmap().cacheKey();
    }
    // Finds a menu entry by its action object name, whatever menu it sits in.
    QAction *entryNamed(const char *name) const
    {
        return window.findChild<QAction *>(QString::fromLatin1(name));
    }

    // The click goes through the button's clicked signal, as a player's would. Clearing the entry
    // is left to the window, so tests that expect an empty entry afterwards are checking the
    // window.
    void guess(const QString &text)
    {
        entry()->setText(text);
        QTest::mouseClick(guessButton(), Qt::LeftButton);
    }

    // The captions of the visible labels, one character each.
    QString labelRow() const
    {
        QString row;
        for (int k = 1; k <= maxPhraseLength; ++k) {
            if (letter(k)->isVisibleTo(&window))
                row += letter(k)->text();
        }
        return row;
    }

    frmMainGame window;
    bool loaded = false;
};

// The store's own picture of a scene, as showScene hands it out.
qint64 pictureKey(Scene scene)
{
    // The probe label exists only to ask showScene for a scene. Its key equals the window's only
    // when showScene sets the same stored pixmap on both labels.
    QLabel probe;
    showScene(&probe, scene);
    return probe.pixmap().cacheKey();
}

} // namespace

// The slots run in the order they are declared here.
class tst_frmMainGame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void controls_data();
    void controls();
    void namedFontsHaveDebianFaces_data();
    void namedFontsHaveDebianFaces();
    void menus();
    void levelEntries_data();
    void levelEntries();
    void icon();
    void resizingMovesNothing();

    void labelRow_data();
    void labelRow();
    void shorterPhraseHidesTheRest();

    void warningForTwoLetters();
    void ignoredEntries_data();
    void ignoredEntries();
    void lowerCaseGuessShowsPhraseLetter();
    void missedCharacters();
    void winShowsWinScene();
    void lossByMisses();
    void giveUp_data();
    void giveUp();
    void levelWhileOver();
    void newGameKeepsEntry();

    void tabOrderAndInitialFocus();
    void keysOnFocusedControls_data();
    void keysOnFocusedControls();
    void disabledMissedCharactersAreReadable();

    void missingWordList();
    void closingTheWindowEndsTheRun();
};

// The display name is what the warning box's title is compared with. Fonts and palette are set
// before any window is built, so namedFontsHaveDebianFaces and disabledMissedCharactersAreReadable
// see their effect.
void tst_frmMainGame::initTestCase()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tolvarin"));
    installFontSubstitutes();
    makeDisabledTextReadable();
}

// One row per control. An empty family skips the font checks, and an empty text skips the label
// caption check, as for the picture label imgNUCE. Buttons always compare their caption.
void tst_frmMainGame::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("bold");

    const QString comic = QStringLiteral("Comic Sans MS");
    QTest::newRow("imgNUCE") << "imgNUCE"
                             << "" << QRect(56, 8, 510, 322) << "" << 0.0 << false;
    QTest::newRow("lblLetters(1)") << "lblLetters(1)"
                                   << "_" << QRect(16, 336, 25, 33) << comic << 18.0 << true;
    QTest::newRow("lblLetters(13)") << "lblLetters(13)"
                                    << "_" << QRect(304, 336, 25, 33) << comic << 18.0 << true;
    QTest::newRow("lblLetters(25)") << "lblLetters(25)"
                                    << "_" << QRect(592, 336, 25, 33) << comic << 18.0 << true;
    QTest::newRow("lblEnter") << "lblEnter"
                              << "Enter a Character:" << QRect(112, 376, 201, 33) << comic << 15.75
                              << true;
    QTest::newRow("txtTry") << "txtTry"
                            << "" << QRect(320, 376, 41, 33) << "Times New Roman" << 21.75 << false;
    QTest::newRow("cmdGuess") << "cmdGuess"
                              << "Try Guess!" << QRect(368, 376, 89, 33) << "" << 0.0 << false;
    QTest::newRow("cmdGameOver") << "cmdGameOver"
                                 << "I Give Up!" << QRect(464, 376, 81, 33) << "" << 0.0 << false;
    QTest::newRow("Label1") << "Label1"
                            << "Letters That Don't Match:" << QRect(176, 424, 137, 57) << comic
                            << 12.0 << true;
    QTest::newRow("txtNotMatch") << "txtNotMatch"
                                 << "" << QRect(288, 424, 137, 49) << "MS Sans Serif" << 13.5
                                 << false;
}

// Geometry is compared in the central widget's coordinates, which is why the parent must be the
// central widget itself.
void tst_frmMainGame::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, place);
    QFETCH(QString, family);
    QFETCH(qreal, pointSize);
    QFETCH(bool, bold);

    GameWindow game({Longest});
    QVERIFY(game.loaded);
    auto *control = game.control<QWidget>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
    QCOMPARE(control->parentWidget(), game.window.centralWidget());
    // Only labels that have an expected caption are compared, so the picture label is skipped.
    if (auto *label = qobject_cast<QLabel *>(control); label && !text.isEmpty())
        QCOMPARE(label->text(), text);
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        // No default button, so Return in the entry box does not click Try Guess!.
        // keysOnFocusedControls depends on this.
        QVERIFY(!button->isDefault());
    }
    if (!family.isEmpty()) {
        QCOMPARE(control->font().family(), family);
        QCOMPARE(control->font().pointSizeF(), pointSize);
        QCOMPARE(control->font().bold(), bold);
    }
}

void tst_frmMainGame::namedFontsHaveDebianFaces_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("face");
    QTest::newRow("label row") << "lblLetters(1)"
                               << "Comic Neue";
    QTest::newRow("entry box") << "txtTry"
                               << "Liberation Serif";
    QTest::newRow("missed characters") << "txtNotMatch"
                                       << "Liberation Sans";
}

// QFont keeps the requested family, which controls() checks. QFontInfo reports the face actually
// resolved, which must be the substitute installed in initTestCase.
void tst_frmMainGame::namedFontsHaveDebianFaces()
{
    QFETCH(QString, control);
    QFETCH(QString, face);
    GameWindow game({Longest});
    QCOMPARE(QFontInfo(game.control<QWidget>(control)->font()).family(), face);
}

// Flattens the menus depth-first into a list of captions, with "-" for separators and Level's
// entries listed right after Level. Every entry must have no shortcut and none may be checkable.
void tst_frmMainGame::menus()
{
    GameWindow game({Longest});
    QCOMPARE(game.window.windowTitle(), QStringLiteral("Japanese Kelvoru Tolvarin"));

    QStringList captions;
    const QList<QAction *> menuBar = game.window.menuBar()->actions();
    for (QAction *top : menuBar) {
        captions << top->text();
        // Every top-level action is assumed to carry a menu.
        for (QAction *entry : top->menu()->actions()) {
            captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
            QVERIFY(entry->shortcut().isEmpty());
            QVERIFY(!entry->isCheckable());
            if (entry->menu()) {
                for (QAction *level : entry->menu()->actions())
                    captions << level->text();
            }
        }
    }
    const QStringList expected {"&File",          "&New Game", "-",     "&Level", "Easy",
                                "Normal",         "Hard",      "-",     "&Exit",  "&Help",
                                "How To Play...", "-",         "&About"};
    QCOMPARE(captions, expected);
    // Object names are checked separately from captions and must match exactly, mixed case
    // included, as in "mnuFilelevelHard" and "mnusep2".
    for (const char *name :
         {"mnuFileNewgame", "mnuSep1", "mnuFileLevelEasy", "mnuFileLevelNormal", "mnuFilelevelHard",
          "mnusep2", "mnuFileExit", "mnuHelpHowTo", "mnusep3", "mnuHelpAbout"}) {
        QVERIFY2(game.entryNamed(name), name);
    }
}

void tst_frmMainGame::levelEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("missLimit");

    // missLimit is the number of misses each level allows, read back from gameState().
    QTest::newRow("Easy") << "mnuFileLevelEasy"
                          << "Easy" << 14;
    QTest::newRow("Normal") << "mnuFileLevelNormal"
                            << "Normal" << 7;
    QTest::newRow("Hard") << "mnuFilelevelHard"
                          << "Hard" << 3;
}

void tst_frmMainGame::levelEntries()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, missLimit);

    // Start from another level, so that the entry has something to change.
    GameWindow game({Longest});
    // Hard starts from Easy and every other row starts from Hard. Each trigger therefore changes
    // the limit: Easy goes 3 to 14, Normal 3 to 7, Hard 14 to 3.
    const char *other = missLimit == 3 ? "mnuFileLevelEasy" : "mnuFilelevelHard";
    game.entryNamed(other)->trigger();
    QAction *entry = game.entryNamed(qPrintable(name));
    QVERIFY(entry);
    QCOMPARE(entry->text(), caption);
    // The Level submenu's object name is mnuFileOptions, not its caption.
    QCOMPARE(entry->parent()->objectName(), QStringLiteral("mnuFileOptions"));
    entry->trigger();
    QCOMPARE(int(game.window.gameState().missLimit), missLimit);
}

// The resource itself must be a 32 by 32, 8-bit indexed image with no alpha. The window's icon is
// compared after both images are converted to RGB32, so only colours count.
void tst_frmMainGame::icon()
{
    const QImage icon(QStringLiteral(":/icon/tolvarin.png"));
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.colorCount() <= 256);
    QVERIFY(!icon.hasAlphaChannel());

    GameWindow game({Longest});
    QCOMPARE(
        game.window.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32),
        icon.convertToFormat(QImage::Format_RGB32));
}

// The central area is 627 by 485 when shown. QTRY_COMPARE waits because the window system applies
// the resize asynchronously. Afterwards the controls must keep their fixed places, so no layout
// moves them.
void tst_frmMainGame::resizingMovesNothing()
{
    GameWindow game({Longest});
    game.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&game.window));
    QCOMPARE(game.window.centralWidget()->size(), QSize(627, 485));
    game.window.resize(900, 700);
    QTRY_COMPARE(game.window.size(), QSize(900, 700));
    QCOMPARE(game.control<QWidget>("imgNUCE")->geometry(), QRect(56, 8, 510, 322));
    QCOMPARE(game.letter(25)->geometry(), QRect(592, 336, 25, 33));
    QCOMPARE(game.control<QWidget>("txtNotMatch")->geometry(), QRect(288, 424, 137, 49));
}

void tst_frmMainGame::labelRow_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("row");

    // An empty phrase shows no label at all, while a one-space phrase shows one label holding a
    // space.
    QTest::newRow("empty phrase") << int(Empty) << "";
    QTest::newRow("one letter") << int(OneLetter) << "_";
    QTest::newRow("one space") << int(OneSpace) << " ";
    QTest::newRow("25 characters") << int(Longest) << QString(25, u'_');
    QTest::newRow("two words") << int(TwoWords) << "__ ___";
}

// Label k must be visible exactly when k is at most the phrase length. A fresh game shows frame 0,
// keeps Try Guess! enabled and starts at Normal's limit of 7.
void tst_frmMainGame::labelRow()
{
    QFETCH(int, slot);
    QFETCH(QString, row);

    GameWindow game({slot});
    QVERIFY(game.loaded);
    QCOMPARE(game.labelRow(), row);
    for (int k = 1; k <= maxPhraseLength; ++k)
        QCOMPARE(game.letter(k)->isVisibleTo(&game.window), k <= row.size());
    QCOMPARE(game.sceneKey(), pictureKey(Scene::frame(0)));
    QVERIFY(game.guessButton()->isEnabled());
    QCOMPARE(game.window.gameState().missLimit, qint16(7));
}

// The first game uses the 25-character phrase, and New Game is expected to take TwoWords, the next
// listed slot. Labels 7 and 25 lie past the six characters of "Go Far", so any visibility left
// over from the longer phrase would show here.
void tst_frmMainGame::shorterPhraseHidesTheRest()
{
    GameWindow game({Longest, TwoWords});
    game.guess(QStringLiteral("A"));
    game.entryNamed("mnuFileNewgame")->trigger();
    QCOMPARE(game.labelRow(), QStringLiteral("__ ___"));
    QVERIFY(!game.letter(7)->isVisibleTo(&game.window));
    QVERIFY(!game.letter(25)->isVisibleTo(&game.window));
}

// The window is shown so the warning box can open over it. The box must appear while the entry
// still holds "go". Once it closes, the entry is cleared and nothing else changes: no miss, the
// same scene and missCount 0.
void tst_frmMainGame::warningForTwoLetters()
{
    GameWindow game({TwoWords});
    game.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&game.window));
    const qint64 scene = game.sceneKey();

    // std::optional stays empty if the callback never runs, and QVERIFY(shown) catches that.
    std::optional<ShownMessageBox> shown;
    QString entryWhileShown;
    // The lambda captures by reference and runs while the box is up, before guess() returns, so it
    // sees the entry as it was during the warning.
    ModalCloser closer([&](QWidget *modal) {
        shown = ShownMessageBox::of(modal);
        entryWhileShown = game.entry()->text();
    });
    game.guess(QStringLiteral("go"));

    QVERIFY(closer.closedOne());
    QVERIFY(shown);
    QCOMPARE(shown->text, QStringLiteral("Try guessing with only ONE LETTER, you idiot!"));
    QCOMPARE(shown->title, QStringLiteral("Tolvarin"));
    QCOMPARE(shown->icon, QMessageBox::NoIcon);
    QCOMPARE(shown->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(entryWhileShown, QStringLiteral("go"));
    QCOMPARE(game.entry()->text(), QString());
    QCOMPARE(game.labelRow(), QStringLiteral("__ ___"));
    QCOMPARE(game.missed(), QString());
    QCOMPARE(game.sceneKey(), scene);
    QVERIFY(game.guessButton()->isEnabled());
    QCOMPARE(game.window.gameState().missCount, qint16(0));
}

void tst_frmMainGame::ignoredEntries_data()
{
    QTest::addColumn<QString>("entry");
    // " G" shows that a leading space makes the whole entry ignored rather than guessing G. Each
    // entry is cleared and leaves the row, the missed box and the scene as they were.
    QTest::newRow("empty") << "";
    QTest::newRow("space") << " ";
    QTest::newRow("space then letter") << " G";
}

void tst_frmMainGame::ignoredEntries()
{
    QFETCH(QString, entry);
    GameWindow game({TwoWords});
    const qint64 scene = game.sceneKey();
    game.guess(entry);
    QCOMPARE(game.entry()->text(), QString());
    QCOMPARE(game.labelRow(), QStringLiteral("__ ___"));
    QCOMPARE(game.missed(), QString());
    QCOMPARE(game.sceneKey(), scene);
    QVERIFY(game.guessButton()->isEnabled());
}

// Typing "a" reveals the phrase's own capital A at positions 1 and 4, so labels show the phrase's
// letter, not the typed one.
void tst_frmMainGame::lowerCaseGuessShowsPhraseLetter()
{
    GameWindow game({UpperAtOneAndFour});
    game.guess(QStringLiteral("a"));
    QCOMPARE(game.labelRow(), QStringLiteral("A__A ____"));
    QCOMPARE(game.letter(1)->text(), QStringLiteral("A"));
    QCOMPARE(game.letter(4)->text(), QStringLiteral("A"));
    QCOMPARE(game.entry()->text(), QString());
}

// Misses are appended in the order typed, and a repeated miss is recorded again, giving "xqx". On
// Normal (limit 7), one, two and three misses show frames 1, 2 and 6. Try Guess! stays enabled
// because three misses are under the limit.
void tst_frmMainGame::missedCharacters()
{
    GameWindow game({NoXNoQ});
    game.guess(QStringLiteral("x"));
    QCOMPARE(game.sceneKey(), pictureKey(Scene::frame(1)));
    game.guess(QStringLiteral("q"));
    QCOMPARE(game.missed(), QStringLiteral("xq"));
    QCOMPARE(game.sceneKey(), pictureKey(Scene::frame(2)));
    game.guess(QStringLiteral("x"));
    QCOMPARE(game.missed(), QStringLiteral("xqx"));
    QCOMPARE(game.sceneKey(), pictureKey(Scene::frame(6)));
    QCOMPARE(game.entry()->text(), QString());
    QVERIFY(game.guessButton()->isEnabled());
}

// Guesses are matched regardless of case: "w" reveals "W". After two of the three letters the game
// goes on. The last letter shows the win scene and disables Try Guess!, but I Give Up! stays
// enabled.
void tst_frmMainGame::winShowsWinScene()
{
    GameWindow game({Win});
    game.guess(QStringLiteral("w"));
    game.guess(QStringLiteral("n"));
    QVERIFY(game.guessButton()->isEnabled());
    game.guess(QStringLiteral("i"));
    QCOMPARE(game.labelRow(), QStringLiteral("Win"));
    QCOMPARE(game.sceneKey(), pictureKey(Scene::win()));
    QVERIFY(!game.guessButton()->isEnabled());
    QVERIFY(game.giveUpButton()->isEnabled());
}

// On Hard (limit 3), the hit on G counts as no miss. The third miss, k, ends the game with the
// lose scene. Giving up after the loss reveals the whole phrase and keeps the lose scene.
void tst_frmMainGame::lossByMisses()
{
    GameWindow game({TwoWords});
    game.entryNamed("mnuFilelevelHard")->trigger();
    game.guess(QStringLiteral("G"));
    game.guess(QStringLiteral("z"));
    QCOMPARE(game.sceneKey(), pictureKey(Scene::frame(2)));
    game.guess(QStringLiteral("y"));
    QCOMPARE(game.sceneKey(), pictureKey(Scene::frame(13)));
    QVERIFY(game.guessButton()->isEnabled());
    game.guess(QStringLiteral("k"));
    QCOMPARE(game.sceneKey(), pictureKey(Scene::lose()));
    QVERIFY(!game.guessButton()->isEnabled());
    QCOMPARE(game.labelRow(), QStringLiteral("G_ ___"));
    QCOMPARE(game.missed(), QStringLiteral("zyk"));

    QTest::mouseClick(game.giveUpButton(), Qt::LeftButton);
    QCOMPARE(game.labelRow(), QStringLiteral("Go Far"));
    QCOMPARE(game.sceneKey(), pictureKey(Scene::lose()));
}

void tst_frmMainGame::giveUp_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("guesses");
    QTest::addColumn<int>("giveUps");
    QTest::addColumn<QString>("row");

    // giveUps is the number of clicks on I Give Up!. "twice in a row" checks that a second click
    // changes nothing more, and "after a win" expects the lose scene even though the phrase is
    // already complete.
    QTest::newRow("before any guess") << int(TwoWords) << QStringList() << 1 << "Go Far";
    QTest::newRow("mid-game") << int(TwoWords) << QStringList {"o", "z"} << 1 << "Go Far";
    QTest::newRow("twice in a row") << int(TwoWords) << QStringList {"z"} << 2 << "Go Far";
    QTest::newRow("after a win") << int(Win) << QStringList {"w", "i", "n"} << 1 << "Win";
    QTest::newRow("empty phrase") << int(Empty) << QStringList() << 1 << "";
}

// The entry holds "k" before giving up, to show that giving up leaves it alone. letterShown and
// missCount must equal their values before the click, so revealing the phrase on screen does not
// mark letters as shown in gameState.
void tst_frmMainGame::giveUp()
{
    QFETCH(int, slot);
    QFETCH(QStringList, guesses);
    QFETCH(int, giveUps);
    QFETCH(QString, row);

    GameWindow game({slot});
    for (const QString &g : guesses)
        game.guess(g);
    const QString missed = game.missed();
    const GameState before = game.window.gameState();
    game.entry()->setText(QStringLiteral("k"));
    for (int i = 0; i < giveUps; ++i)
        QTest::mouseClick(game.giveUpButton(), Qt::LeftButton);

    QCOMPARE(game.labelRow(), row);
    QCOMPARE(game.sceneKey(), pictureKey(Scene::lose()));
    QVERIFY(!game.guessButton()->isEnabled());
    QCOMPARE(game.entry()->text(), QStringLiteral("k"));
    QCOMPARE(game.missed(), missed);
    QCOMPARE(game.window.gameState().letterShown, before.letterShown);
    QCOMPARE(game.window.gameState().missCount, before.missCount);
}

// Changing the level after the game is over only sets missLimit. It starts no new game, so the
// scene and the disabled Try Guess! stay. The chosen limit of 14 then carries into New Game.
void tst_frmMainGame::levelWhileOver()
{
    GameWindow game({TwoWords, TwoWords});
    QTest::mouseClick(game.giveUpButton(), Qt::LeftButton);
    const qint64 scene = game.sceneKey();
    game.entryNamed("mnuFileLevelEasy")->trigger();
    QVERIFY(!game.guessButton()->isEnabled());
    QCOMPARE(game.sceneKey(), scene);
    QCOMPARE(game.labelRow(), QStringLiteral("Go Far"));
    QCOMPARE(game.window.gameState().missLimit, qint16(14));

    game.entryNamed("mnuFileNewgame")->trigger();
    QVERIFY(game.guessButton()->isEnabled());
    QCOMPARE(game.window.gameState().missLimit, qint16(14));
}

// New Game clears the missed box and returns to frame 0, but the pending "r" in the entry box is
// kept.
void tst_frmMainGame::newGameKeepsEntry()
{
    GameWindow game({NoXNoQ, TwoWords});
    game.guess(QStringLiteral("x"));
    game.entry()->setText(QStringLiteral("r"));
    game.entryNamed("mnuFileNewgame")->trigger();
    QCOMPARE(game.entry()->text(), QStringLiteral("r"));
    QCOMPARE(game.labelRow(), QStringLiteral("__ ___"));
    QCOMPARE(game.missed(), QString());
    QCOMPARE(game.sceneKey(), pictureKey(Scene::frame(0)));
    QVERIFY(game.guessButton()->isEnabled());
}

// The window must be active before focus can be checked. Initial focus is on Try Guess!, and Tab
// cycles to the entry box, then I Give Up!, then back to Try Guess!. Backtab from Try Guess!
// returns to I Give Up!.
void tst_frmMainGame::tabOrderAndInitialFocus()
{
    GameWindow game({TwoWords});
    game.window.show();
    game.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&game.window));
    QCOMPARE(QApplication::focusWidget(), game.guessButton());

    // Each Tab is sent to whatever holds focus, starting from Try Guess!.
    const QList<QWidget *> forward {game.entry(), game.giveUpButton(), game.guessButton()};
    for (QWidget *next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), game.giveUpButton());

    // A guess moves no focus.
    game.guessButton()->setFocus();
    game.guess(QStringLiteral("o"));
    QCOMPARE(QApplication::focusWidget(), game.guessButton());
}

void tst_frmMainGame::keysOnFocusedControls_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("guesses");
    QTest::addColumn<int>("giveUps");

    const QString entry = QStringLiteral("txtTry");
    const QString guess = QStringLiteral("cmdGuess");
    const QString giveUp = QStringLiteral("cmdGameOver");
    // guesses and giveUps are the expected click counts. With no default button, Return or Enter
    // in the entry box clicks nothing. Escape clicks nothing anywhere.
    QTest::newRow("Return in the entry box") << entry << int(Qt::Key_Return) << 0 << 0;
    QTest::newRow("keypad Enter in the entry box") << entry << int(Qt::Key_Enter) << 0 << 0;
    QTest::newRow("Escape in the entry box") << entry << int(Qt::Key_Escape) << 0 << 0;
    QTest::newRow("Return on Try Guess!") << guess << int(Qt::Key_Return) << 1 << 0;
    QTest::newRow("keypad Enter on Try Guess!") << guess << int(Qt::Key_Enter) << 1 << 0;
    QTest::newRow("space on Try Guess!") << guess << int(Qt::Key_Space) << 1 << 0;
    QTest::newRow("Escape on Try Guess!") << guess << int(Qt::Key_Escape) << 0 << 0;
    QTest::newRow("Return on I Give Up!") << giveUp << int(Qt::Key_Return) << 0 << 1;
}

void tst_frmMainGame::keysOnFocusedControls()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, guesses);
    QFETCH(int, giveUps);
    GameWindow game({TwoWords});
    game.window.show();
    game.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&game.window));
    // The spies count clicked signals, which come from keys as well as from the mouse.
    QSignalSpy guessClicks(game.guessButton(), &QPushButton::clicked);
    QSignalSpy giveUpClicks(game.giveUpButton(), &QPushButton::clicked);
    // z is not in "Go Far", so a guess click shows up as "z" in the missed box.
    game.entry()->setText(QStringLiteral("z"));

    QWidget *control = game.control<QWidget>(focused);
    control->setFocus();
    QTest::keyClick(control, Qt::Key(key));

    QCOMPARE(guessClicks.count(), guesses);
    QCOMPARE(giveUpClicks.count(), giveUps);
    QCOMPARE(game.missed(), guesses ? QStringLiteral("z") : QString());
    // Escape must not close the window.
    QVERIFY(game.window.isVisible());
}

// The missed characters sit in a disabled box, yet they are what a player reads most.
void tst_frmMainGame::disabledMissedCharactersAreReadable()
{
    GameWindow game({NoXNoQ});
    game.guess(QStringLiteral("x"));
    auto *missed = game.control<QPlainTextEdit>(QStringLiteral("txtNotMatch"));
    // After a miss the box is disabled, so it is drawn with the Disabled palette group.
    QVERIFY(!missed->isEnabled());

    const QPalette palette = missed->palette();
    const QColor text = palette.color(QPalette::Disabled, QPalette::Text);
    const QColor ground = palette.color(QPalette::Disabled, QPalette::Base);
    // First the palette's disabled text and base colours are checked; the message prints both
    // colours and their ratio.
    QVERIFY2(contrastRatio(text, ground) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2: %3 to 1")
                            .arg(text.name(), ground.name())
                            .arg(contrastRatio(text, ground))));

    // What the box draws: its darkest pixel is the text's colour.
    const QImage shot = missed->grab().toImage();
    // darkest starts at the background. If nothing darker is drawn, the ratio is 1 and the check
    // fails, so an empty or invisible box also fails.
    QColor darkest = ground;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (pixel.lightness() < darkest.lightness())
                darkest = pixel;
        }
    }
    QVERIFY2(contrastRatio(darkest, ground) >= 4.5, qPrintable(darkest.name()));
}

// Built directly rather than through GameWindow, so the load can point at an empty temporary
// directory. The load must fail, name the full path of the missing wordlist.dat, and leave the
// window hidden.
void tst_frmMainGame::missingWordList()
{
    QTemporaryDir empty;
    frmMainGame window(std::make_unique<SlotScript>(QList<int> {0}));
    QString error;
    QVERIFY(!window.loadFirstGame(empty.path(), &error));
    QVERIFY2(error.contains(empty.path() + QStringLiteral("/wordlist.dat")), qPrintable(error));
    QVERIFY(!window.isVisible());
}

// Last of all, as it ends the event loop of the run.
void tst_frmMainGame::closingTheWindowEndsTheRun()
{
    // The 0 ms timer fires once exec() starts and closes the only window. exec() must then return
    // 0 by ending on its own. The 5000 ms timer exits with 1, so a run kept alive fails instead of
    // hanging.
    GameWindow game({TwoWords});
    game.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&game.window));

    // The picture store is loaded and hidden by now; it must not keep the run alive.
    QTimer::singleShot(0, &game.window, &QWidget::close);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

// QTEST_MAIN creates the application object and runs every private slot in order.
QTEST_MAIN(tst_frmMainGame)
#include "tst_frmmaingame.moc"
