#pragma once

#include "gamestate.h"
#include "scene.h"

#include <QList>

#include <optional>

enum class GuessKind { Ignored, Rejected, Hit, Miss };
enum class GameEnd { None, Won, Lost };

struct GuessResult
{
    GuessKind kind = GuessKind::Ignored;
    QList<int> revealed; // positions matched by this guess, ascending
    std::optional<Scene> scene; // none: the scene box keeps its picture
    GameEnd end = GameEnd::None;
};

// The scene a miss shows on a level, by the miss count it brings the game to;
// none where the level's table names no frame (or the limit is no level's).
std::optional<Scene> sceneForMiss(qint16 missLimit, qint16 missCount);

// Judges one entry exactly as typed. A miss at the largest possible count is not
// recorded, so missCount never wraps and stays equal to the length of missedLetters.
GuessResult evaluateGuess(GameState &state, const QString &entry);
