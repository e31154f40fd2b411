#pragma once

#include "gamestate.h"

// Field by field, so that a test can show that an operation left a state alone.
inline bool sameState(const GameState &a, const GameState &b)
{
    return a.wordList == b.wordList && a.missedLetters == b.missedLetters &&
        a.letterShown == b.letterShown && a.missCount == b.missCount &&
        a.currentWord == b.currentWord && a.wordLetters == b.wordLetters &&
        a.missLimit == b.missLimit;
}
