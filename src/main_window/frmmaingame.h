#pragma once

#include "drawsource.h"
#include "gamestate.h"
#include "platformwindow.h"
#include "scene.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TextBox;

// The window the game is played in. It owns the one GameState of the run and turns
// its events into calls of the rules; whether a game is over is held by "Try Guess!"
// being disabled, and nowhere else.
class frmMainGame : public QMainWindow, public PlatformWindow
{
    Q_OBJECT

public:
    // Draws come from a generator seeded from the clock at load, unless given here.
    explicit frmMainGame(std::unique_ptr<DrawSource> draws = nullptr);
    ~frmMainGame() override;

    // The work of the Load step, without the ending: false and a message on failure.
    bool loadFirstGame(const QString &wordListFolder, QString *errorMessage);

    const GameState &gameState() const { return m_game; }

    // Does ahead, in passes of the event loop while the program waits, the slowest part
    // of the Load step: looking up the window's fonts and decoding the scene pictures.
    static void prepareAhead();

signals:
    // The Help menu's entries: the windows they open are not the main window's own.
    void howToPlayChosen();
    void aboutChosen();

protected:
    // Reads the word list from the program's folder and sets up the first game on
    // Normal. A failure ends the program after an error message.
    void load() override;
    // Closing the main window ends the run, whatever else still stands: the splash in
    // its last ticks, or a message box over it.
    void goingAway() override;

private slots:
    void newGame();
    void chooseLevel(qint16 missLimit);
    void exitGame();
    void tryGuess();
    void giveUp();

private:
    void createControls();
    void createMenus();
    void showNewGame();
    void showScene(Scene scene);

    GameState m_game;
    std::unique_ptr<DrawSource> m_draws;

    QLabel *imgNUCE;
    std::array<QLabel *, maxPhraseLength + 1> lblLetters {}; // element 0 is unused
    QLabel *lblEnter;
    QLineEdit *txtTry;
    QPushButton *cmdGuess;
    QPushButton *cmdGameOver;
    QLabel *Label1;
    TextBox *txtNotMatch;
};
