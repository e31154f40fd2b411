/*
 * evaluateGuess compares one typed character with every position of the phrase, marks each match
 * shown and lists it. When nothing matches, judgeMiss records the miss and picks a frame through
 * sceneForMiss and sceneTable, or the lose scene at the limit. A hit wins once everyPositionShown
 * counts every position shown.
 */
#include "guess.h"

#include <array>
#include <limits>

namespace {

// Frame shown after a miss, by miss count; 0 means none (no miss shows frame 0).
struct SceneColumn
{
    qint16 missLimit;
    std::array<qint8, 15> frameByCount;
};

// The frame for each miss count on each level; slots not listed are zero. For example, Normal's
// third miss shows frame 6.
constexpr std::array<SceneColumn, 3> sceneTable {{
    {14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    {7, {0, 1, 2, 6, 8, 12, 13}},
    {3, {0, 2, 13}},
}};

GuessResult judgeMiss(GameState &state, const QString &entry)
{
    GuessResult result;
    result.kind = GuessKind::Miss;
    // At the largest count the state is left as it was, and the result is a Miss with no scene.
    if (state.missCount == std::numeric_limits<qint16>::max())
        return result;
    state.missedLetters += entry;
    ++state.missCount;
    // Only reaching the limit exactly loses, and the lose scene then takes the place of a frame.
    if (state.missCount == state.missLimit) {
        result.scene = Scene::lose();
        result.end = GameEnd::Lost;
    } else {
        result.scene = sceneForMiss(state.missLimit, state.missCount);
    }
    return result;
}

bool everyPositionShown(const GameState &state)
{
    int shown = 0;
    const int length = phraseLength(state);
    for (int p = 1; p <= length; ++p)
        shown += state.letterShown[p];
    return shown == length;
}

} // namespace

std::optional<Scene> sceneForMiss(qint16 missLimit, qint16 missCount)
{
    for (const SceneColumn &column : sceneTable) {
        if (column.missLimit != missLimit)
            continue;
        // Counts of zero or less, and counts past the table's 15 slots, give no scene.
        if (missCount < 1 || missCount >= qint16(column.frameByCount.size()))
            return std::nullopt;
        const int frame = column.frameByCount[missCount];
        return frame ? std::optional(Scene::frame(frame)) : std::nullopt;
    }
    return std::nullopt;
}

GuessResult evaluateGuess(GameState &state, const QString &entry)
{
    GuessResult result;
    // An empty entry, or one that starts with a blank, is Ignored and leaves the state alone.
    if (entry.isEmpty() || entry.front() == u' ')
        return result;
    if (entry.size() > 1) {
        result.kind = GuessKind::Rejected;
        return result;
    }

    const QChar typed = entry.front();
    const QChar upper = typed.toUpper();
    const int length = phraseLength(state);
    for (int p = 1; p <= length; ++p) {
        const QString &letter = state.wordLetters[p];
        // A typed "a" matches "a" and "A"; a typed "A" matches only "A", since only the upper case
        // is tried.
        if (letter == typed || letter == upper) {
            state.letterShown[p] = 1;
            result.revealed.append(p);
        }
    }
    if (result.revealed.isEmpty())
        return judgeMiss(state, entry);

    result.kind = GuessKind::Hit;
    if (everyPositionShown(state)) {
        result.scene = Scene::win();
        result.end = GameEnd::Won;
    }
    return result;
}
