#include "newgame.h"

#include "drawsource.h"

#include <cmath>

qint16 slotForDraw(double draw)
{
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    return qint16(std::nearbyint(draw * lastDrawnSlot));
}

void startGame(GameState &state, DrawSource &draws)
{
    state.currentWord = state.wordList[slotForDraw(draws.next())];
    // The word list refuses longer phrases; never write past the last position.
    Q_ASSERT(state.currentWord.size() <= maxPhraseLength);
    const int length = phraseLength(state);

    for (int p = 1; p <= length; ++p)
        state.wordLetters[p] = state.currentWord.at(p - 1);
    state.missedLetters.clear();
    state.letterShown.fill(0);
    for (int p = 1; p <= length; ++p) {
        if (state.wordLetters[p] == QLatin1String(" "))
            state.letterShown[p] = 1;
    }
    state.missCount = 0;
}

void setMissLimit(GameState &state, qint16 missLimit)
{
    state.missLimit = missLimit;
}
