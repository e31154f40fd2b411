/*
 * Tests the how-to-play window that the main game window's Help menu opens. It covers the window's
 * look, texts, pictures, focus and keys, the ways it closes, and that the main window stays locked
 * and unchanged while it is open. Each test builds the main window with loadMainWindow from chosen
 * phrase slots, opens the how-to window by triggering the Help entry, and finds controls by object
 * name. ShownGame, compareShown and tryToPlay take a snapshot of the main window's game, throw
 * every kind of input at it, and compare afterwards. cleanup unloads both windows after every
 * test, so each test starts with neither loaded.
 */
#include "fontsubstitutes.h"
#include "frmhowto.h"
#include "frmmaingame.h"
#include "helpmenu.h"
#include "pictures.h"
#include "slotscript.h"
#include "unloading.h"
#include "windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

namespace {

// Slots of the fixture word list beside the test program.
enum Slot {
    TwoWords = 4, // "Go Far"
    Win = 6, // "Win"
    MellowDays = 7, // "Mellow Days"
};

// The two texts as the player must see them, line by line; each line ends in CR LF.
const QStringList storyLines {
    QStringLiteral("The guy in the orange jumpsuit is named Bill. Bill needs "),
    QStringLiteral("your help. He is going to be executed by a dude named "),
    QStringLiteral("Vexmire (the punk in the trenchcoat). "),
};
// The sixth entry is a line of 61 blanks, so the rules keep a blank line of their own; the fifth
// line is built from pieces so that it can hold literal double quotes.
const QStringList rulesLines {
    QStringLiteral("To save Bill, you must guess the "),
    QStringLiteral("password to release his handcuffs. You "),
    QStringLiteral("must guess it one letter at a time, by "),
    QStringLiteral("typing a letter in the box, then pressing "),
    QStringLiteral("the ") + QChar(u'"') + QStringLiteral("guess") + QChar(u'"') +
        QStringLiteral(" button. The password is always the title of some Japanese Kelvoru "
                       "show or movie."),
    QString(61, u' '),
    QStringLiteral(" Beware, as Bill's time is limited. Each wrong guess will bring him closer "
                   "to his death."),
};

// Joins with CR LF and adds one more, so the text always ends in a line break; the three story
// lines give "A\r\nB\r\nC\r\n".
QString storedText(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The lines a text box shows, one per line break, rejoined with the stored line end.
QString shownText(const QPlainTextEdit *box)
{
    // One entry per text block, so a CR LF stored in the box shows up as a block boundary, not as
    // characters.
    QStringList lines;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    // The empty last block left by a closing line break becomes a trailing CR LF here: blocks A,
    // B, C and an empty one give "A\r\nB\r\nC\r\n", equal to storedText of A, B, C.
    return lines.join(QStringLiteral("\r\n"));
}

// Asks isLoaded first, so a closed or unloaded window gives null, and tests can check that it
// went.
frmHowTo *howTo()
{
    return isLoaded<frmHowTo>() ? form<frmHowTo>() : nullptr;
}

// Needs the how-to window loaded, since it searches howTo() for a child by object name, at any
// depth.
template<class T>
T *control(const char *name)
{
    return howTo()->findChild<T *>(QString::fromLatin1(name));
}

QPushButton *okButton()
{
    return control<QPushButton>("cmdOK");
}

// The main window as the program has it: the one instance of its class, loaded
// with its Load step from the word list beside the program, its Help entries
// connected, shown and active.
frmMainGame *loadMainWindow(QList<int> phraseSlots)
{
    // The SlotScript receives the phrase slots, which choose the fixture phrases this game plays.
    auto *window = new frmMainGame(std::make_unique<SlotScript>(std::move(phraseSlots)));
    // Registers the window under its class, which is how form<frmMainGame>() and
    // isLoaded<frmMainGame>() find it later.
    WindowRegistry::adopt(typeid(frmMainGame), window);
    // Without this, mnuHelpHowTo would do nothing and openHowTo would open no window.
    connectHelpMenu(window);
    window->show();
    window->activateWindow();
    // Gives null when the window never becomes active, so each caller's QVERIFY stops the test
    // before any focus checks run on an inactive window.
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

// Goes through form<frmMainGame>() rather than a stored pointer, so it needs the main window
// loaded.
template<class T>
T *mainControl(const char *name)
{
    return form<frmMainGame>()->findChild<T *>(QString::fromLatin1(name));
}

QAction *mainEntry(const char *name)
{
    return mainControl<QAction>(name);
}

void openHowTo()
{
    // Triggers the entry as a menu click would, so whatever the entry does to open the window and
    // lock the main one is exercised.
    mainEntry("mnuHelpHowTo")->trigger();
}

// A point of a control in its window's own coordinates.
QPoint inWindow(const QWidget *control, QPoint at)
{
    // Clicks sent to the QWindow take window coordinates; going through the window surface sends
    // them down the application's normal input path, where a disabled window must reject them.
    return control->mapTo(control->window(), at);
}

// What the main window shows of the game, with the game itself.
struct ShownGame
{
    // Texts of the letter labels visible within the window, in index order; hidden ones past the
    // phrase's length are left out.
    QStringList labels;
    QString missed;
    qint64 scene = 0;
    bool guessEnabled = false;
    QString entry;
    GameState state;

    static ShownGame of(const frmMainGame *window)
    {
        ShownGame shown;
        // Labels are named lblLetters(1) up to lblLetters(maxPhraseLength), counting from one.
        for (int k = 1; k <= maxPhraseLength; ++k) {
            const auto *label =
                window->findChild<QLabel *>(QStringLiteral("lblLetters(%1)").arg(k));
            // isVisibleTo(window) judges the label against its own window, so the result does not
            // depend on whether the window itself is on screen.
            if (label->isVisibleTo(window))
                shown.labels << label->text();
        }
        shown.missed =
            window->findChild<QPlainTextEdit *>(QStringLiteral("txtNotMatch"))->toPlainText();
        // A new pixmap set on the scene label gives a new cache key, so any change of the scene
        // picture shows up as a different number.
        shown.scene = window->findChild<QLabel *>(QStringLiteral("imgNUCE"))->pixmap().cacheKey();
        // isEnabledTo(window) ignores the main window's own disabled state while the how-to window
        // is open, so snapshots taken before and during it stay comparable.
        shown.guessEnabled =
            window->findChild<QPushButton *>(QStringLiteral("cmdGuess"))->isEnabledTo(window);
        shown.entry = window->findChild<QLineEdit *>(QStringLiteral("txtTry"))->text();
        shown.state = window->gameState();
        return shown;
    }
};

// QCOMPARE returns only from this helper on failure, so callers must check
// QTest::currentTestFailed() before going on.
void compareShown(const ShownGame &now, const ShownGame &before)
{
    QCOMPARE(now.labels, before.labels);
    QCOMPARE(now.missed, before.missed);
    QCOMPARE(now.scene, before.scene);
    QCOMPARE(now.guessEnabled, before.guessEnabled);
    QCOMPARE(now.entry, before.entry);
    // The named fields give readable failure messages; the closing equality catches any other
    // member of GameState.
    QCOMPARE(now.state.currentWord, before.state.currentWord);
    QCOMPARE(now.state.missCount, before.state.missCount);
    QCOMPARE(now.state.missLimit, before.state.missLimit);
    QVERIFY(now.state == before.state);
}

// Every way a player might reach the main window's game while it is disabled: a
// letter typed into the entry box, clicks on both buttons, clicks on both menu
// titles, the menus' access keys and F10, and its close box.
void tryToPlay(frmMainGame *window)
{
    // Events sent to the surface go through the application's input handling, while the calls on
    // widgets (lines with entry, guess, giveUp) hit each control directly; both routes must change
    // nothing.
    QWindow *surface = window->windowHandle();
    auto *entry = window->findChild<QLineEdit *>(QStringLiteral("txtTry"));
    auto *guess = window->findChild<QPushButton *>(QStringLiteral("cmdGuess"));
    auto *giveUp = window->findChild<QPushButton *>(QStringLiteral("cmdGameOver"));

    // Click into the entry box, then type X on the surface, as a player would.
    QTest::mouseClick(surface, Qt::LeftButton, {}, inWindow(entry, entry->rect().center()));
    QTest::keyClick(surface, Qt::Key_X);
    QTest::keyClicks(entry, QStringLiteral("x"));
    QTest::mouseClick(surface, Qt::LeftButton, {}, inWindow(guess, guess->rect().center()));
    QTest::mouseClick(guess, Qt::LeftButton);
    QTest::mouseClick(surface, Qt::LeftButton, {}, inWindow(giveUp, giveUp->rect().center()));
    QTest::mouseClick(giveUp, Qt::LeftButton);

    QMenuBar *bar = window->menuBar();
    // Every menu title is clicked in turn, and none may open its popup.
    for (QAction *title : bar->actions()) {
        QTest::mouseClick(surface, Qt::LeftButton, {},
                          inWindow(bar, bar->actionGeometry(title).center()));
        QVERIFY(!QApplication::activePopupWidget());
    }
    // The access keys for the File and Help menus and F10 must not reach the menu bar either.
    QTest::keyClick(surface, Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(surface, Qt::Key_H, Qt::AltModifier);
    QTest::keyClick(surface, Qt::Key_F10);
    QVERIFY(!QApplication::activePopupWidget());

    // The same close event the window system sends for the close box; the main window must stay
    // shown and loaded.
    QCloseEvent closeBox;
    QApplication::sendEvent(surface, &closeBox);
    QVERIFY(window->isVisible());
    QVERIFY(isLoaded<frmMainGame>());
}

// After the how-to-play window went: the main window takes input and has the focus.
void verifyMainWindowBack()
{
    // Deletes windows that were unloaded, so an unload still pending cannot pass for a window that
    // stayed.
    deleteUnloadedWindows();
    QVERIFY(!isLoaded<frmHowTo>());
    frmMainGame *window = form<frmMainGame>();
    QVERIFY(window->isEnabled());
    // Waits because getting the activation back goes through the window system and does not happen
    // at once.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::activeWindow(), window);
}

} // namespace

// Test class whose slots run in order under QTEST_MAIN, with cleanup after each one.
class tst_frmHowTo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void texts_data();
    void texts();
    void linesWrapAtBlanks();
    void textBoxesTakeTheMenuColour();
    void figures_data();
    void figures();
    void resizingMovesNothing();

    void openingDisablesMainAndFocusesOk();
    void tabCycle();
    void okButtonFirstInTabOrder();
    void keysOnOk_data();
    void keysOnOk();
    void enterInTextBoxStartsNewLine();
    void closing_data();
    void closing();
    void nothingSurvivesClosing();
    void mainWindowTakesNoInputWhileOpen();
    void gameUnchangedAfterClosing_data();
    void gameUnchangedAfterClosing();
    void nothingOutlivesTheMainWindow();
    void closingTheMainWindowEndsTheRun_data();
    void closingTheMainWindowEndsTheRun();
};

void tst_frmHowTo::initTestCase()
{
    // Maps the window fonts to faces available on the test machine; the face column in
    // controls_data checks what they resolve to.
    installFontSubstitutes();
}

void tst_frmHowTo::cleanup()
{
    // The how-to-play window first: its going away reaches the main window.
    unloadAndDelete<frmHowTo>();
    // Runs after every test, passed or failed, so no window carries over to the next one.
    unloadAndDelete<frmMainGame>();
}

void tst_frmHowTo::window()
{
    QVERIFY(loadMainWindow({TwoWords}));
    openHowTo();
    frmHowTo *window = howTo();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QCOMPARE(window->windowTitle(), QStringLiteral("How to Play Tolvarin...."));
    QCOMPARE(window->windowType(), Qt::Tool);
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->parentWidget());
    QVERIFY(window->windowIcon().isNull());

    // The window's own size, without its frame; the maximum size stays unbounded, so the window
    // can be resized.
    QCOMPARE(window->size(), QSize(661, 463));
    QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Centred when it opens, before the frame around it is known: the centre may
    // be off by half the frame's extra width and height, never more.
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QPoint offCentre = frame.center() - area.center();
    // If the frame is 8 px wider than the window, the centre may be up to 8 / 2 + 1 = 5 px off;
    // the + 1 covers rounding when the difference is odd.
    QVERIFY(qAbs(offCentre.x()) <= (frame.width() - window->width()) / 2 + 1);
    QVERIFY(qAbs(offCentre.y()) <= (frame.height() - window->height()) / 2 + 1);

    QCOMPARE(window->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(window->font().pointSizeF(), 27.75);
    QVERIFY(!window->font().bold());

    // The button face shows wherever no control stands.
    const QColor buttonFace = QApplication::palette().color(QPalette::Window);
    // Each of the three points lies outside every control: (4, 4) is inside the 8 px margin, (600,
    // 400) is below Image1 and right of Text2 above cmdOK, and (660, 462) is the window's last
    // pixel.
    const QImage shot = window->grab().toImage();
    QCOMPARE(shot.pixelColor(600, 400), buttonFace);
    QCOMPARE(shot.pixelColor(4, 4), buttonFace);
    QCOMPARE(shot.pixelColor(660, 462), buttonFace);
}

void tst_frmHowTo::controls_data()
{
    // One row per direct child; the image rows leave family empty, which skips the font checks, so
    // their point size of 0 is never read.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<QString>("text");

    QTest::newRow("Text1") << "Text1" << QRect(8, 8, 505, 81) << "Times New Roman"
                           << "Liberation Serif" << 14.25 << storedText(storyLines);
    QTest::newRow("Text2") << "Text2" << QRect(200, 96, 313, 313) << "Times New Roman"
                           << "Liberation Serif" << 14.25 << storedText(rulesLines);
    // The button's text keeps its inner space, and the row gives it its own small font.
    QTest::newRow("cmdOK") << "cmdOK" << QRect(8, 424, 649, 33) << "MS Sans Serif"
                           << "Liberation Sans" << 8.25 << "O K";
    QTest::newRow("Image2") << "Image2" << QRect(8, 96, 183, 317) << ""
                            << "" << 0.0 << "";
    QTest::newRow("Image1") << "Image1" << QRect(520, 0, 121, 312) << ""
                            << "" << 0.0 << "";
}

void tst_frmHowTo::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, family);
    QFETCH(QString, face);
    QFETCH(qreal, pointSize);
    QFETCH(QString, text);

    QVERIFY(loadMainWindow({TwoWords}));
    openHowTo();
    auto *control = howTo()->findChild<QWidget *>(name);
    QVERIFY(control);
    // findChild searches at any depth, so this makes sure each control sits directly on the
    // window.
    QCOMPARE(control->parentWidget(), howTo());
    QCOMPARE(control->geometry(), place);
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());
    if (!family.isEmpty()) {
        QCOMPARE(control->font().family(), family);
        // QFontInfo gives the face actually used after substitution, not the family that was asked
        // for.
        QCOMPARE(QFontInfo(control->font()).family(), face);
        QCOMPARE(control->font().pointSizeF(), pointSize);
        QVERIFY(!control->font().bold());
        QVERIFY(!control->font().italic());
    }

    // The checks after this depend on the control's type: text boxes, the button, and otherwise
    // image labels.
    if (auto *box = qobject_cast<QPlainTextEdit *>(control)) {
        QCOMPARE(shownText(box), text);
        QCOMPARE(box->frameShape(), QFrame::NoFrame);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(box->wordWrapMode(), QTextOption::WordWrap);
        QVERIFY(box->tabChangesFocus());
        // The boxes stay editable; later tests type into them and expect the edits gone on
        // reopening.
        QVERIFY(!box->isReadOnly());
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(box->palette().color(QPalette::Text),
                 QApplication::palette().color(QPalette::Text));
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        QVERIFY(!button->isDefault());
        QVERIFY(!button->isFlat());
        QCOMPARE(button->shortcut(), QKeySequence());
    } else {
        auto *image = qobject_cast<QLabel *>(control);
        QVERIFY(image);
        QCOMPARE(image->frameShape(), QFrame::NoFrame);
        QVERIFY(!image->hasScaledContents());
        // The pixmap is exactly the label's size and is not scaled, so the picture is drawn one to
        // one.
        QCOMPARE(image->pixmap().size(), place.size());
        QCOMPARE(image->focusPolicy(), Qt::NoFocus);
    }
}

void tst_frmHowTo::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("story") << "Text1" << storyLines;
    QTest::newRow("rules") << "Text2" << rulesLines;
}

// Each stored CR LF is one line break: no line holds a carriage return, no empty
// line comes between two stored lines, and the closing CR LF leaves one empty line.
void tst_frmHowTo::texts()
{
    QFETCH(QString, name);
    QFETCH(QStringList, lines);

    QVERIFY(loadMainWindow({TwoWords}));
    openHowTo();
    auto *box = control<QPlainTextEdit>(qPrintable(name));
    QStringList shown;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        shown << block.text();
    // A closing CR LF adds one empty block: the three story lines must show as four blocks, the
    // last one empty.
    QCOMPARE(shown, lines + QStringList {QString()});
    for (const QString &line : shown) {
        // Printable ASCII only, so no CR, LF or tab is left inside a shown line.
        for (QChar c : line)
            QVERIFY2(c >= u' ' && c <= u'~', qPrintable(line));
    }
}

// A line breaks only after a blank, and no wrapped line runs past the box.
void tst_frmHowTo::linesWrapAtBlanks()
{
    QVERIFY(loadMainWindow({TwoWords}));
    openHowTo();
    // Waits for the window to be exposed, so the boxes have their final viewport width and their
    // text is laid out against it.
    QVERIFY(QTest::qWaitForWindowExposed(howTo()));
    int wrapped = 0;
    for (const char *name : {"Text1", "Text2"}) {
        auto *box = control<QPlainTextEdit>(name);
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            QVERIFY(layout->lineCount() >= 1);
            // The last line of each block ends where the block ends, not at a wrap, so it is not
            // checked.
            for (int i = 0; i + 1 < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                // Index of the line's last character; a line starting at 0 with length 57 ends at
                // index 56.
                const int lastChar = line.textStart() + line.textLength() - 1;
                QCOMPARE(block.text().at(lastChar), u' ');
                QVERIFY(line.naturalTextWidth() <= box->viewport()->width());
                ++wrapped;
            }
        }
    }
    // The rules' fifth and seventh lines are wider than their box.
    QVERIFY(wrapped >= 2);
}

void tst_frmHowTo::textBoxesTakeTheMenuColour()
{
    // Keeps the menu palette so it can be put back; the odd green cannot match any default colour
    // by chance.
    const QPalette menus = QApplication::palette("QMenu");
    QPalette distinct = menus;
    const QColor menuColour(0x12, 0x9a, 0x56);
    distinct.setColor(QPalette::Window, menuColour);
    QApplication::setPalette(distinct, "QMenu");

    QVERIFY(loadMainWindow({TwoWords}));
    openHowTo();
    QVERIFY(QTest::qWaitForWindowExposed(howTo()));
    const QImage shot = howTo()->grab().toImage();
    // Put back right after the grab, so later tests see the usual menu colour.
    QApplication::setPalette(menus, "QMenu");

    // Right of the story's short last line, and below the rules' last line.
    QCOMPARE(shot.pixelColor(8 + 500, 8 + 76), menuColour);
    QCOMPARE(shot.pixelColor(200 + 300, 96 + 308), menuColour);
    // Just inside the rules box's top-left corner, in the document margin before its first
    // character.
    QCOMPARE(shot.pixelColor(200 + 2, 96 + 2), menuColour);
}

void tst_frmHowTo::figures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    // The expected sizes match the label rectangles in controls_data.
    QTest::newRow("Vexmire") << "Image2" << QString::fromLatin1(picture("vexmire").resource)
                             << QSize(183, 317);
    QTest::newRow("Bill") << "Image1" << QString::fromLatin1(picture("bill").resource)
                          << QSize(121, 312);
}

// Each box shows its picture pixel for pixel where it stands in the window.
void tst_frmHowTo::figures()
{
    QFETCH(QString, name);
    QFETCH(QString, resource);
    QFETCH(QSize, size);

    // Both images are turned into one format, so only pixel colours are compared, not the stored
    // format or alpha.
    const QImage stored = QImage(resource).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(stored.size(), size);
    QVERIFY(loadMainWindow({TwoWords}));
    openHowTo();
    QVERIFY(QTest::qWaitForWindowExposed(howTo()));
    const QRect place = control<QLabel>(qPrintable(name))->geometry();
    QCOMPARE(place.size(), size);
    const QImage shot = howTo()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The labels are direct children, so their geometry is also the right place in the window's
    // grab.
    QCOMPARE(shot.copy(place), stored);
}

void tst_frmHowTo::resizingMovesNothing()
{
    QVERIFY(loadMainWindow({TwoWords}));
    openHowTo();
    frmHowTo *window = howTo();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QMap<QString, QRect> places;
    for (const QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        places[child->objectName()] = child->geometry();
    // Five direct children: Text1, Text2, cmdOK, Image1 and Image2.
    QCOMPARE(places.size(), 5);

    // Once smaller and once larger than the designed 661 by 463.
    for (const QSize size : {QSize(300, 200), QSize(900, 700)}) {
        window->resize(size);
        // QTRY_COMPARE because the window system may apply the resize later.
        QTRY_COMPARE(window->size(), size);
        for (const QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QCOMPARE(child->geometry(), places.value(child->objectName()));
    }
    // Larger than its controls, the window shows its own ground beyond them.
    QCOMPARE(window->grab().toImage().pixelColor(850, 650),
             QApplication::palette().color(QPalette::Window));
}

void tst_frmHowTo::openingDisablesMainAndFocusesOk()
{
    frmMainGame *main = loadMainWindow({TwoWords});
    QVERIFY(main);
    QVERIFY(!isLoaded<frmHowTo>());
    openHowTo();

    frmHowTo *window = howTo();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->parentWidget());
    // The main window and its menu bar are disabled, yet it stays visible; the how-to window has
    // no parent.
    QVERIFY(!main->isEnabled());
    QVERIFY(main->isVisible());
    QVERIFY(!main->menuBar()->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::activeWindow(), window);
    QCOMPARE(QApplication::focusWidget(), okButton());
}

void tst_frmHowTo::tabCycle()
{
    QVERIFY(loadMainWindow({TwoWords}));
    openHowTo();
    QVERIFY(QTest::qWaitForWindowActive(howTo()));

    // Focus starts on cmdOK, so the first Tab goes to Text1, and the fourth comes back to Text1,
    // closing the cycle.
    const QStringList forward {"Text1", "Text2", "cmdOK", "Text1"};
    QStringList reached;
    for (int i = 0; i < forward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, forward);

    // Starting from Text1, Shift+Tab walks the same order backwards.
    const QStringList backward {"cmdOK", "Text2", "Text1"};
    reached.clear();
    for (int i = 0; i < backward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, backward);
    // Tab moved the focus; it typed nothing.
    QCOMPARE(shownText(control<QPlainTextEdit>("Text1")), storedText(storyLines));
    QCOMPARE(shownText(control<QPlainTextEdit>("Text2")), storedText(rulesLines));
}

// A window that takes the focus with none of its controls chosen gives it to the
// first control of its tab order.
void tst_frmHowTo::okButtonFirstInTabOrder()
{
    QVERIFY(loadMainWindow({TwoWords}));
    // Opened without the Help entry, so the focus must come from the tab order alone, not from
    // anything the entry does.
    frmHowTo *window = showModeless<frmHowTo>();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::focusWidget(), okButton());
}

void tst_frmHowTo::keysOnOk_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // Return, keypad Enter and Space press the button; Escape and the letter O do nothing, as the
    // button has no shortcut.
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("space bar") << int(Qt::Key_Space) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("letter O") << int(Qt::Key_O) << false;
}

void tst_frmHowTo::keysOnOk()
{
    QFETCH(int, key);
    QFETCH(bool, closes);

    QVERIFY(loadMainWindow({TwoWords}));
    openHowTo();
    QVERIFY(QTest::qWaitForWindowActive(howTo()));
    // Sent to whatever has the focus, which on opening is the OK button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    if (closes) {
        verifyMainWindowBack();
    } else {
        // Pending deletions first, so a window that was unloaded is not mistaken for one that
        // stayed.
        deleteUnloadedWindows();
        QVERIFY(isLoaded<frmHowTo>());
        QVERIFY(howTo()->isVisible());
        QVERIFY(!form<frmMainGame>()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), okButton());
    }
}

void tst_frmHowTo::enterInTextBoxStartsNewLine()
{
    QVERIFY(loadMainWindow({TwoWords}));
    openHowTo();
    QVERIFY(QTest::qWaitForWindowActive(howTo()));
    for (const char *name : {"Text1", "Text2"}) {
        auto *box = control<QPlainTextEdit>(name);
        box->setFocus();
        // With the cursor at the start, Return must insert a new empty first block, not close the
        // window or move the focus.
        box->moveCursor(QTextCursor::Start);
        const int blocks = box->document()->blockCount();
        QTest::keyClick(box, Qt::Key_Return);
        // Escape must not close the window either; the focus stays in the box.
        QTest::keyClick(box, Qt::Key_Escape);
        deleteUnloadedWindows();
        QVERIFY(isLoaded<frmHowTo>());
        QCOMPARE(box->document()->blockCount(), blocks + 1);
        QCOMPARE(box->document()->firstBlock().text(), QString());
        QCOMPARE(QApplication::focusWidget(), box);
    }
}

void tst_frmHowTo::closing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("O K clicked") << "click";
    QTest::newRow("close box") << "close box";
    QTest::newRow("closed by the program") << "close";
}

void tst_frmHowTo::closing()
{
    QFETCH(QString, way);

    QVERIFY(loadMainWindow({TwoWords}));
    // Twice, so the window must open again after each way of closing, and the main window must
    // recover each time.
    for (int opening = 1; opening <= 2; ++opening) {
        openHowTo();
        frmHowTo *window = howTo();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(!form<frmMainGame>()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), okButton());

        if (way == u"click") {
            QTest::mouseClick(okButton(), Qt::LeftButton);
        } else if (way == u"close box") {
            // What the window manager sends for the close box and for Alt+F4.
            QCloseEvent closeBox;
            QApplication::sendEvent(window->windowHandle(), &closeBox);
        } else {
            window->close();
        }
        verifyMainWindowBack();
        // The focus is back on some control of the main window, not left on nothing.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->window(), form<frmMainGame>());
    }
}

void tst_frmHowTo::nothingSurvivesClosing()
{
    QVERIFY(loadMainWindow({TwoWords}));
    openHowTo();
    // QPointer becomes null when the window object is deleted, which shows below that closing
    // destroys the window rather than hiding it.
    QPointer<frmHowTo> first = howTo();
    QVERIFY(QTest::qWaitForWindowActive(first));
    const QRect stored = first->geometry();

    auto *story = control<QPlainTextEdit>("Text1");
    story->setFocus();
    // Edits, a move and a resize, none of which may reach the next instance.
    QTest::keyClicks(story, QStringLiteral("Bill is doomed"));
    auto *rules = control<QPlainTextEdit>("Text2");
    rules->selectAll();
    QTest::keyClick(rules, Qt::Key_Delete);
    QCOMPARE(rules->document()->isEmpty(), true);
    first->move(stored.topLeft() - QPoint(40, 30));
    first->resize(400, 300);
    QTRY_COMPARE(first->size(), QSize(400, 300));

    QTest::mouseClick(okButton(), Qt::LeftButton);
    verifyMainWindowBack();
    QVERIFY(first.isNull());

    openHowTo();
    QVERIFY(QTest::qWaitForWindowExposed(howTo()));
    // The reopened window comes back at its first place and size, with both texts as stored and
    // the focus on OK.
    QCOMPARE(howTo()->geometry(), stored);
    QCOMPARE(shownText(control<QPlainTextEdit>("Text1")), storedText(storyLines));
    QCOMPARE(shownText(control<QPlainTextEdit>("Text2")), storedText(rulesLines));
    QCOMPARE(QApplication::focusWidget(), okButton());
}

void tst_frmHowTo::mainWindowTakesNoInputWhileOpen()
{
    frmMainGame *main = loadMainWindow({TwoWords});
    QVERIFY(main);
    // Taken before opening, while the main window is still enabled.
    const ShownGame before = ShownGame::of(main);
    openHowTo();
    QPointer<frmHowTo> window = howTo();
    QVERIFY(QTest::qWaitForWindowActive(window));

    tryToPlay(main);
    deleteUnloadedWindows();
    compareShown(ShownGame::of(main), before);
    // compareShown may have failed only inside itself; stop here so a failed comparison does not
    // bring more failures.
    if (QTest::currentTestFailed())
        return;
    // No Help entry could open a second window: this one is still the one.
    QCOMPARE(howTo(), window.data());
    QVERIFY(window->isVisible());
    QVERIFY(!main->isEnabled());
}

void tst_frmHowTo::gameUnchangedAfterClosing_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QStringList>("guesses");
    QTest::addColumn<bool>("giveUp");
    QTest::addColumn<bool>("over");

    // over says whether the game has ended, which shows as the Guess button being disabled.
    QTest::newRow("new game") << int(TwoWords) << "" << QStringList() << false << false;
    QTest::newRow("hits and misses on Easy")
        << int(MellowDays) << "mnuFileLevelEasy" << QStringList {"m", "x", "L", "q", "a"} << false
        << false;
    // With the phrase "Win", z misses and w, i and n spell the whole phrase.
    QTest::newRow("won") << int(Win) << "" << QStringList {"z", "w", "i", "n"} << false << true;
    QTest::newRow("lost on Hard") << int(TwoWords) << "mnuFilelevelHard"
                                  << QStringList {"g", "x", "y", "z"} << false << true;
    QTest::newRow("given up") << int(MellowDays) << "" << QStringList {"e", "k"} << true << true;
}

void tst_frmHowTo::gameUnchangedAfterClosing()
{
    QFETCH(int, slot);
    QFETCH(QString, level);
    QFETCH(QStringList, guesses);
    QFETCH(bool, giveUp);
    QFETCH(bool, over);

    frmMainGame *main = loadMainWindow({slot});
    QVERIFY(main);
    // Picks the level from the File menu before any guess.
    if (!level.isEmpty())
        mainEntry(qPrintable(level))->trigger();
    auto *entry = mainControl<QLineEdit>("txtTry");
    for (const QString &guess : guesses) {
        // Each guess is typed into the entry box and sent with Guess, one at a time.
        entry->setText(guess);
        QTest::mouseClick(mainControl<QPushButton>("cmdGuess"), Qt::LeftButton);
    }
    if (giveUp)
        QTest::mouseClick(mainControl<QPushButton>("cmdGameOver"), Qt::LeftButton);
    const ShownGame before = ShownGame::of(main);
    // Makes sure the setup reached the game state the row names before the how-to window opens.
    QCOMPARE(before.guessEnabled, !over);

    openHowTo();
    QVERIFY(QTest::qWaitForWindowActive(howTo()));
    tryToPlay(main);
    // Typing into the how-to window's story box must not reach the game.
    QTest::keyClicks(control<QPlainTextEdit>("Text1"), QStringLiteral("q"));
    QTest::mouseClick(okButton(), Qt::LeftButton);
    verifyMainWindowBack();

    compareShown(ShownGame::of(main), before);
}

// A Help entry whose click was already on its way when the main window went, or a
// how-to-play window closing after it, must neither stand alone nor load a new main
// window unseen: either would keep the run going with nothing to end it.
void tst_frmHowTo::nothingOutlivesTheMainWindow()
{
    // Slot 0 is enough here; no guess is made.
    QVERIFY(loadMainWindow({0}));
    QAction *entry = mainEntry("mnuHelpHowTo");
    // Unloaded but not yet deleted, so the stored action still exists and its trigger acts like a
    // click already queued.
    unload<frmMainGame>();
    entry->trigger();
    QVERIFY(!isLoaded<frmHowTo>());
    QVERIFY(!isLoaded<frmMainGame>());
    // Now the unloaded main window is really deleted before the next one is built.
    deleteUnloadedWindows();

    QVERIFY(loadMainWindow({0}));
    openHowTo();
    QVERIFY(isLoaded<frmHowTo>());
    unload<frmMainGame>();
    // The OK click comes after the main window has gone; both windows must end unloaded.
    okButton()->click();
    QVERIFY(!isLoaded<frmHowTo>());
    QVERIFY(!isLoaded<frmMainGame>());
}

void tst_frmHowTo::closingTheMainWindowEndsTheRun_data()
{
    QTest::addColumn<bool>("underWarning");

    QTest::newRow("alone") << false;
    QTest::newRow("under the warning box") << true;
}

// Whatever else stands when the player closes the main window, the run ends there.
void tst_frmHowTo::closingTheMainWindowEndsTheRun()
{
    QFETCH(bool, underWarning);
    frmMainGame *window = loadMainWindow({0});
    QVERIFY(window);
    if (underWarning) {
        // Runs once the event loop starts: a guess of "two" sent with Guess, which the row expects
        // to bring up the warning box before the close.
        QTimer::singleShot(0, window, [] {
            mainControl<QLineEdit>("txtTry")->setText(QStringLiteral("two"));
            mainControl<QPushButton>("cmdGuess")->click();
        });
    }
    // The close is tied to the window as its context, so it is dropped if the window is already
    // gone.
    QTimer::singleShot(200, window, &QWidget::close);
    // A watchdog on qApp: if the run has not ended within 5 s, exec returns 1 and the compare
    // fails; only an exit on its own gives 0.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

QTEST_MAIN(tst_frmHowTo)
#include "tst_frmhowto.moc"
