#pragma once

#include <QString>

#include <array>

// Everything the rules know about the run and the game in progress.
// Slot 0 of letterShown and wordLetters belongs to no position: positions count from 1.
struct GameState
{
    std::array<QString, 51> wordList;
    QString missedLetters;
    std::array<qint16, 26> letterShown {};
    qint16 missCount = 0;
    QString currentWord;
    std::array<QString, 27> wordLetters;
    qint16 missLimit = 0;

    bool operator==(const GameState &) const = default;
};

// The longest phrase a game can hold: one label per position.
inline constexpr int maxPhraseLength = 25;
// The word list holds this many phrases; slot 50 of wordList is never filled.
inline constexpr int phraseCount = 50;

// The number of positions of the current phrase that a game can use.
inline int phraseLength(const GameState &state)
{
    return qMin(int(state.currentWord.size()), maxPhraseLength);
}
