#pragma once

#include "gamestate.h"
#include "scene.h"

#include <array>

class DrawSource;

struct Level
{
    const char *caption;
    qint16 missLimit;
};

inline constexpr std::array<Level, 3> levels {{
    {"Easy", 14},
    {"Normal", 7},
    {"Hard", 3},
}};

// Every run starts on Normal.
inline constexpr qint16 startingMissLimit = levels[1].missLimit;

// The highest wordList slot a draw can select. A draw is scaled by it and rounded,
// so slots 0 and lastDrawnSlot get half the weight of the others, and slot
// phraseCount is never chosen.
inline constexpr int lastDrawnSlot = phraseCount - 1;

// The wordList slot that a draw in [0, 1) selects.
qint16 slotForDraw(double draw);

// Draws a phrase with exactly one draw and sets up a new game on the current level.
// The new game shows frame 0.
void startGame(GameState &state, DrawSource &draws);
inline constexpr Scene newGameScene = Scene::frame(0);

void setMissLimit(GameState &state, qint16 missLimit);
