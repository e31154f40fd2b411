// Loads the word list the way the game does, from its own folder, and prints the first
// phrase; on failure prints the message and ends with 1. The tests copy it around.
#include "gamestate.h"
#include "wordlist.h"

#include <cstdio>

int main()
{
    GameState state;
    QString error;
    const QString folder = programFolder(&error);
    if (folder.isEmpty() || !loadWordList(state, folder, &error)) {
        std::fputs(error.toUtf8().constData(), stdout);
        return 1;
    }
    std::fputs(state.wordList[0].toUtf8().constData(), stdout);
    return 0;
}
