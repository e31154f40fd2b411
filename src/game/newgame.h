#pragma once

#include "gamestate.h"
#include "scene.h"

#include <array>

class DrawSource;

struct Level
{
    const char *caption;
    const char *entryName; // the File > Level menu entry that chooses it
    qint16 missLimit;
};

inline constexpr std::array<Level, 3> levels{{
        {"Easy", "mnuFileLevelEasy", 14},
        {"Normal", "mnuFileLevelNormal", 7},
        {"Hard", "mnuFilelevelHard", 3},
}};

// Every run starts on Normal.
inline constexpr qint16 startingMissLimit = levels[1].missLimit;

// The wordList slot that a draw in [0, 1) selects: slots 0 and 49 get half the
// weight of the others, and slot 50 is never chosen.
qint16 slotForDraw(double draw);

// Draws a phrase with exactly one draw and sets up a new game on the current level.
// The new game shows frame 0.
void startGame(GameState &state, DrawSource &draws);
inline constexpr Scene newGameScene = Scene::frame(0);

void setMissLimit(GameState &state, qint16 missLimit);
