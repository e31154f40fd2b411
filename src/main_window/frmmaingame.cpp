/*
 * Builds the main game window from controls at fixed places plus a File and Help menu, loads the
 * word list and starts the first game, then turns button and menu events into calls of the rules.
 * The game itself lives in m_game, and m_draws supplies the draws for each new game, so
 * loadFirstGame (through load) must run before newGame can draw. The scene box shows pictures from
 * the picture store through showScene. The end of a game is recorded only by disabling Try Guess!.
 */
#include "frmmaingame.h"

#include "controls.h"
#include "endprogram.h"
#include "guess.h"
#include "messagebox.h"
#include "newgame.h"
#include "placement.h"
#include "scenepictures.h"
#include "showscene.h"
#include "textbox.h"
#include "wordlist.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

namespace {

// The size of the area below the menu bar. The constructor adds the menu bar's height on top, so
// the controls' area stays exactly this size.
const QSize clientSize(627, 485);

// The fonts of the window's text, which prepareAhead() looks up early.
QFont letterFont()
{
    return namedFont("Comic Sans MS", 18, true);
}
QFont enterFont()
{
    return namedFont("Comic Sans MS", 15.75, true);
}
QFont entryFont()
{
    return namedFont("Times New Roman", 21.75);
}
QFont missedCaptionFont()
{
    return namedFont("Comic Sans MS", 12, true);
}
QFont missedFont()
{
    return namedFont("MS Sans Serif", 13.5);
}

} // namespace

frmMainGame::frmMainGame(std::unique_ptr<DrawSource> draws)
    : m_draws(std::move(draws))
{
    setWindowTitle(QStringLiteral("Japanese Kelvoru Tolvarin"));
    setWindowIcon(QIcon(QStringLiteral(":/icon/tolvarin.png")));
    createControls();
    createMenus();
    // Sized after createMenus, since the menu bar's size hint depends on its menus.
    resize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());
}

frmMainGame::~frmMainGame() = default;

void frmMainGame::createControls()
{
    // Controls keep their places whatever the window's size: no layout.
    auto *area = new QWidget(this);
    setCentralWidget(area);

    imgNUCE = addControl<QLabel>(area, QStringLiteral("imgNUCE"), QRect(56, 8, 510, 322));
    // 510 x 322 less a 2-pixel sunken border on every side leaves 506 x 318 inside, the size the
    // assertion below checks.
    imgNUCE->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    imgNUCE->setLineWidth(2);
    // Inside its border the box is exactly a picture's size, so every picture fills
    // it as it is; Qt's stretching would keep a 32-bit copy of the picture shown.
    Q_ASSERT(imgNUCE->contentsRect().size() == QSize(506, 318));
    // Never seen, since the Load step shows frame 0 first; kept in the 16-bit colour
    // of the scene pictures, as it is still held while they are decoded.
    QImage blank(506, 318, QImage::Format_RGB16);
    blank.fill(Qt::white);
    imgNUCE->setPixmap(QPixmap::fromImage(blank, Qt::NoFormatConversion));

    // Labels 1 to maxPhraseLength stand 24 pixels apart but are 25 wide, so neighbours overlap by
    // one pixel: label 1 is at x 16, label 2 at x 40.
    for (int k = 1; k <= maxPhraseLength; ++k) {
        lblLetters[k] =
            makeLabel(area, QStringLiteral("lblLetters(%1)").arg(k), QStringLiteral("_"),
                      QRect(16 + 24 * (k - 1), 336, 25, 33), letterFont());
    }
    lblEnter = makeLabel(area, QStringLiteral("lblEnter"), QStringLiteral("Enter a Character:"),
                         QRect(112, 376, 201, 33), enterFont());

    txtTry = addControl<QLineEdit>(area, QStringLiteral("txtTry"), QRect(320, 376, 41, 33));
    txtTry->setFont(entryFont());
    // The entry is not capped here, so whatever is typed reaches evaluateGuess, which decides what
    // counts as one letter.
    txtTry->setMaxLength(std::numeric_limits<int>::max());

    cmdGuess = makeButton(area, QStringLiteral("cmdGuess"), QStringLiteral("Try Guess!"),
                          QRect(368, 376, 89, 33));
    cmdGameOver = makeButton(area, QStringLiteral("cmdGameOver"), QStringLiteral("I Give Up!"),
                             QRect(464, 376, 81, 33));
    Label1 = makeLabel(area, QStringLiteral("Label1"), QStringLiteral("Letters That Don't Match:"),
                       QRect(176, 424, 137, 57), missedCaptionFont());

    txtNotMatch =
        addControl<TextBox>(area, QStringLiteral("txtNotMatch"), QRect(288, 424, 137, 49));
    txtNotMatch->setFont(missedFont());
    txtNotMatch->setEnabled(false);
    txtNotMatch->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtNotMatch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtNotMatch->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtNotMatch->raise(); // it stands in front of the label it overlaps

    // Tab goes from Try Guess! to the entry box, then to I Give Up!, and the focus starts on Try
    // Guess!.
    setTabOrder(cmdGuess, txtTry);
    setTabOrder(txtTry, cmdGameOver);
    cmdGuess->setFocus();

    connect(cmdGuess, &QPushButton::clicked, this, &frmMainGame::tryGuess);
    connect(cmdGameOver, &QPushButton::clicked, this, &frmMainGame::giveUp);
}

void frmMainGame::createMenus()
{
    // Each action and separator gets an object name, so it can be looked up by name as the
    // controls can.
    auto addEntry = [this](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto addSeparator = [](QMenu *menu, const char *name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    QMenu *mnuFile = menuBar()->addMenu(tr("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    connect(addEntry(mnuFile, "mnuFileNewgame", tr("&New Game")), &QAction::triggered, this,
            &frmMainGame::newGame);
    addSeparator(mnuFile, "mnuSep1");
    QMenu *mnuFileOptions = mnuFile->addMenu(tr("&Level"));
    mnuFileOptions->setObjectName(QStringLiteral("mnuFileOptions"));
    // One entry per level of the rules, in their order.
    static constexpr const char *levelEntryNames[] = {"mnuFileLevelEasy", "mnuFileLevelNormal",
                                                      "mnuFilelevelHard"};
    static_assert(std::size(levelEntryNames) == levels.size());
    // Each lambda captures its own level's missLimit by value. Choosing a level only changes the
    // limit and starts no new game.
    for (size_t i = 0; i < levels.size(); ++i) {
        const qint16 missLimit = levels[i].missLimit;
        connect(addEntry(mnuFileOptions, levelEntryNames[i], tr(levels[i].caption)),
                &QAction::triggered, this, [this, missLimit] { chooseLevel(missLimit); });
    }
    addSeparator(mnuFile, "mnusep2");
    connect(addEntry(mnuFile, "mnuFileExit", tr("&Exit")), &QAction::triggered, this,
            &frmMainGame::exitGame);

    QMenu *mnuHelp = menuBar()->addMenu(tr("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    connect(addEntry(mnuHelp, "mnuHelpHowTo", tr("How To Play...")), &QAction::triggered, this,
            &frmMainGame::howToPlayChosen);
    addSeparator(mnuHelp, "mnusep3");
    connect(addEntry(mnuHelp, "mnuHelpAbout", tr("&About")), &QAction::triggered, this,
            &frmMainGame::aboutChosen);
}

void frmMainGame::prepareAhead()
{
    // The application's own font first: it is the menu bar's.
    lookUpFontsAhead(
        {QFont(), letterFont(), enterFont(), entryFont(), missedCaptionFont(), missedFont()});
    // Decoding then goes on one picture per pass of the event loop, and takeScenePictures decodes
    // whatever is still left when the store is built.
    decodeScenePicturesAhead();
}

void frmMainGame::load()
{
    QString errorMessage;
    // Not applicationDirPath(): it comes back empty for a folder name that is not UTF-8.
    const QString folder = programFolder(&errorMessage);
    // programFolder gives an empty string and fills errorMessage on failure. loadFirstGame is
    // tried only when a folder was found, and either failure shows the same error box.
    if (folder.isEmpty() || !loadFirstGame(folder, &errorMessage)) {
        QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                        errorMessage, QMessageBox::Ok);
        box.exec();
        endProgram(1);
    }
}

void frmMainGame::goingAway()
{
    // Only a running event loop has a run to end; asked outside one, exit() would make
    // the next loop return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

bool frmMainGame::loadFirstGame(const QString &wordListFolder, QString *errorMessage)
{
    // Draws given to the constructor are kept, and only without them is a clock-seeded source
    // made. newGame dereferences m_draws and relies on it being set here or earlier.
    if (!m_draws)
        m_draws = std::make_unique<ClockSeededDraws>();
    if (!loadWordList(m_game, wordListFolder, errorMessage))
        return false;
    startGame(m_game, *m_draws);
    // Besides chooseLevel, this is the only place this window sets the miss limit.
    setMissLimit(m_game, startingMissLimit);
    showNewGame();
    centreOnScreen(this);
    return true;
}

void frmMainGame::showNewGame()
{
    const int length = phraseLength(m_game);
    // Labels past the phrase are hidden. Within it, a blank shows as a blank and every other
    // letter as an underscore, so a 7-slot phrase with a blank at slot 4 shows "___ ___" and hides
    // labels 8 onward.
    for (int p = 1; p <= maxPhraseLength; ++p) {
        lblLetters[p]->setVisible(p <= length);
        if (p <= length) {
            const bool space = m_game.wordLetters[p] == QLatin1String(" ");
            lblLetters[p]->setText(space ? QStringLiteral(" ") : QStringLiteral("_"));
        }
    }
    txtNotMatch->setPlainText(m_game.missedLetters);
    showScene(newGameScene);
    // Re-enabling Try Guess! is what marks a game as running again.
    cmdGuess->setEnabled(true);
}

void frmMainGame::showScene(Scene scene)
{
    ::showScene(imgNUCE, scene);
}

void frmMainGame::newGame()
{
    startGame(m_game, *m_draws);
    showNewGame();
}

void frmMainGame::chooseLevel(qint16 missLimit)
{
    setMissLimit(m_game, missLimit);
}

void frmMainGame::exitGame()
{
    endProgram(0);
}

void frmMainGame::tryGuess()
{
    const GuessResult result = evaluateGuess(m_game, txtTry->text());
    switch (result.kind) {
    // An ignored entry is just cleared, with no message.
    case GuessKind::Ignored:
        txtTry->clear();
        return;
    case GuessKind::Rejected:
        messageBox(this, tr("Try guessing with only ONE LETTER, you idiot!"));
        txtTry->clear();
        return;
    case GuessKind::Hit:
    case GuessKind::Miss:
        break;
    }

    // The revealed positions count from 1, matching lblLetters, whose element 0 is never used.
    for (int p : result.revealed)
        lblLetters[p]->setText(m_game.wordLetters[p]);
    txtTry->clear();
    if (result.kind == GuessKind::Miss)
        txtNotMatch->setPlainText(m_game.missedLetters);
    if (result.scene)
        showScene(*result.scene);
    // Only Try Guess! is disabled at the end; I Give Up! stays usable.
    if (result.end != GameEnd::None)
        cmdGuess->setEnabled(false);
}

void frmMainGame::giveUp()
{
    const int length = phraseLength(m_game);
    // Every slot of the phrase, blanks included, gets its real letter.
    for (int p = 1; p <= length; ++p)
        lblLetters[p]->setText(m_game.wordLetters[p]);
    showScene(Scene::lose());
    cmdGuess->setEnabled(false);
}
