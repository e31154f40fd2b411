#pragma once

#include "programfolder.h"

#include <QString>

class QIODevice;
struct GameState;

// Fills wordList slots 0 to 49 from "wordlist.dat" in the given folder (the program's
// own folder in the game, as programFolder() gives it, with any bytes of its name kept).
// The folder must be a full path: the current folder is never read in its place.
// On failure returns false and sets *errorMessage to a text that names the file and
// what is wrong; wordList is then left partly filled.
bool loadWordList(GameState &state, const QString &folder, QString *errorMessage);

// Reads the 50 phrases from an open device; the file name only goes into messages.
bool readWordList(GameState &state, QIODevice &device, const QString &fileName,
                  QString *errorMessage);
