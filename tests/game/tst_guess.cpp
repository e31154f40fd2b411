/*
 * Tests evaluateGuess, startGame, setMissLimit and sceneForMiss on hand-built game states. Most
 * tests build a game with gameOn, which stores one phrase and starts with a scripted draw of 0.0,
 * then feed entries and compare the GuessResult and the state. Two checkers carry the general
 * rules: invariantBreach for what must hold of any state, and answerBreach for how one entry's
 * answer must relate to the state before and after it. Table-driven tests pin exact cases, and
 * randomGamesKeepTheRules runs 3000 seeded games through both checkers. The toString overloads let
 * QCOMPARE print kinds, ends and scenes.
 */
#include "guess.h"
#include "newgame.h"
#include "scripteddraws.h"
#include "seededdraws.h"

#include <QTest>

#include <limits>

using SceneList = QList<std::optional<Scene>>;

// QFETCH and addColumn need these types registered with the meta-type system.
Q_DECLARE_METATYPE(GuessKind)
Q_DECLARE_METATYPE(std::optional<Scene>)

// Readable failure messages for QCOMPARE, found by argument-dependent lookup.
char *toString(GuessKind kind)
{
    // Indexed by the enumerator's value, so the names must follow the order in which GuessKind
    // declares them.
    static constexpr const char *names[] = {"Ignored", "Rejected", "Hit", "Miss"};
    return qstrdup(names[int(kind)]);
}

char *toString(GameEnd end)
{
    // Indexed by the enumerator's value, in GameEnd's declaration order.
    static constexpr const char *names[] = {"None", "Won", "Lost"};
    return qstrdup(names[int(end)]);
}

// QTest frees the returned text with delete[], hence qstrdup on every path.
char *toString(const std::optional<Scene> &scene)
{
    if (!scene)
        return qstrdup("no scene");
    switch (scene->kind()) {
    case Scene::Kind::Frame:
        return qstrdup(QByteArray("frame " + QByteArray::number(scene->frameNumber())).constData());
    case Scene::Kind::Lose:
        return qstrdup("Lose");
    case Scene::Kind::Win:
        return qstrdup("Win");
    }
    return nullptr;
}

namespace {

// Miss limits of the three levels. On Easy, the 14th miss loses.
constexpr qint16 easy = 14;
constexpr qint16 normal = 7;
constexpr qint16 hard = 3;

// One-character entries that no test phrase below holds.
const QString missingLetters = QStringLiteral("bcdefghijklmnopqrstuvwxyz");

// Wraps after 25 letters, so the 26th entry is b again. A repeated miss still counts, as
// repeatedMissCountsTwice shows.
QString missEntry(int index)
{
    return missingLetters.at(index % missingLetters.size());
}

// A game on the given phrase, started the way the window starts one.
GameState gameOn(const QString &phrase, qint16 missLimit)
{
    // Only slot 0 holds a phrase, and the tests expect the draw of 0.0 to make it currentWord.
    GameState state;
    state.wordList[0] = phrase;
    ScriptedDraws draws(0.0);
    startGame(state, draws);
    setMissLimit(state, missLimit);
    return state;
}

// Both ends are included: frames(4, 13) holds ten scenes.
SceneList frames(int first, int last)
{
    SceneList scenes;
    for (int n = first; n <= last; ++n)
        scenes.append(Scene::frame(n));
    return scenes;
}

SceneList noScenes(int count)
{
    return SceneList(count, std::nullopt);
}

// One line per result, such as "Hit [1,4] no scene None", so a whole answer compares in one
// QCOMPARE.
QString describe(const GuessResult &result)
{
    QStringList revealed;
    for (const int p : result.revealed)
        revealed.append(QString::number(p));
    QScopedArrayPointer<char> kind(toString(result.kind));
    QScopedArrayPointer<char> scene(toString(result.scene));
    QScopedArrayPointer<char> end(toString(result.end));
    return QStringLiteral("%1 [%2] %3 %4")
        .arg(QLatin1String(kind.data()), revealed.join(u','), QLatin1String(scene.data()),
             QLatin1String(end.data()));
}

// The breaches of the rules that hold after every call, or an empty text.
QString invariantBreach(const GameState &state)
{
    // Positions run from 1 to phraseLength; slot 0 of letterShown and wordLetters is never used.
    const int length = phraseLength(state);
    if (state.currentWord.size() > maxPhraseLength)
        return QStringLiteral("phrase too long");
    if (state.missedLetters.size() != state.missCount)
        return QStringLiteral("missedLetters has %1 characters, missCount is %2")
            .arg(state.missedLetters.size())
            .arg(state.missCount);
    if (state.letterShown[0] != 0)
        return QStringLiteral("letterShown slot 0 is set");
    for (int s = 1; s < int(state.letterShown.size()); ++s) {
        const qint16 shown = state.letterShown[size_t(s)];
        if (shown != 0 && shown != 1)
            return QStringLiteral("letterShown %1 holds %2").arg(s).arg(shown);
        // A position past the phrase may hold a 1 only as a leftover, which this forbids. For
        // "ab", slot 3 must be 0.
        if (s > length && shown != 0)
            return QStringLiteral("letterShown %1 is set beyond the phrase").arg(s);
    }
    for (int p = 1; p <= length; ++p) {
        const QString &letter = state.wordLetters[size_t(p)];
        // wordLetters at position p is character p - 1 of the phrase, one UTF-16 unit.
        if (letter != QString(state.currentWord.at(p - 1)))
            return QStringLiteral("wordLetters %1 is not the phrase's character").arg(p);
        // Spaces are shown from the start: in "a b", position 2 must be 1 before any guess.
        if (letter == QStringLiteral(" ") && state.letterShown[size_t(p)] != 1)
            return QStringLiteral("the space at %1 is hidden").arg(p);
    }
    return {};
}

// The breaches of the table of answers for one evaluated entry, or an empty text.
QString answerBreach(const GameState &before, const GameState &after, const QString &entry,
                     const GuessResult &result)
{
    const int length = phraseLength(after);
    if (!std::is_sorted(result.revealed.begin(), result.revealed.end()) ||
        std::adjacent_find(result.revealed.begin(), result.revealed.end()) != result.revealed.end())
        return QStringLiteral("revealed is not ascending and unique");
    if (result.end == GameEnd::Won && result.scene != Scene::win())
        return QStringLiteral("won without the win scene");
    if (result.end == GameEnd::Lost && result.scene != Scene::lose())
        return QStringLiteral("lost without the lose scene");

    // An empty entry or one that starts with a space is ignored, so " b" is ignored. Any other
    // entry of two or more units is rejected, so "b " is rejected.
    const bool ignored = entry.isEmpty() || entry.front() == u' ';
    switch (result.kind) {
    case GuessKind::Ignored:
    case GuessKind::Rejected:
        if (ignored != (result.kind == GuessKind::Ignored) || (!ignored && entry.size() < 2))
            return QStringLiteral("wrong classification");
        if (!result.revealed.isEmpty() || result.scene || result.end != GameEnd::None)
            return QStringLiteral("an unevaluated entry has an effect");
        if (before != after)
            return QStringLiteral("an unevaluated entry changed the state");
        return {};
    case GuessKind::Hit:
    case GuessKind::Miss:
        break;
    }
    // An evaluated entry is exactly one UTF-16 unit. A character outside the basic plane takes two
    // units and is rejected, while half of a surrogate pair is one unit and can be evaluated.
    if (ignored || entry.size() != 1)
        return QStringLiteral("an entry that is no guess was evaluated");

    QList<int> matching;
    for (int p = 1; p <= length; ++p) {
        const QString &letter = after.wordLetters[size_t(p)];
        // A position matches the entry itself or the entry's upper case. For "Aab A", "a" matches
        // 1, 2 and 5, but "A" matches only 1 and 5, since a lower-case letter is never matched by
        // an upper-case entry.
        if (letter == entry || letter == QString(entry.front().toUpper()))
            matching.append(p);
    }
    if (result.revealed != matching)
        return QStringLiteral("revealed is not every matching position");
    if (after.wordLetters != before.wordLetters || after.currentWord != before.currentWord ||
        after.missLimit != before.missLimit || after.wordList != before.wordList)
        return QStringLiteral("a guess changed the phrase or the level");

    if (result.kind == GuessKind::Hit) {
        if (matching.isEmpty())
            return QStringLiteral("a hit that matches nothing");
        if (after.missCount != before.missCount || after.missedLetters != before.missedLetters)
            return QStringLiteral("a hit changed the misses");
        int shown = 0;
        for (int p = 1; p <= length; ++p) {
            // Positions shown before stay shown, and the matching ones join them.
            const bool nowShown = before.letterShown[size_t(p)] || matching.contains(p);
            if (after.letterShown[size_t(p)] != (nowShown ? 1 : 0))
                return QStringLiteral("letterShown %1 is wrong after a hit").arg(p);
            shown += after.letterShown[size_t(p)];
        }
        // Won when every position is shown, spaces included. A phrase of no length can never reach
        // this, because a hit needs at least one matching position.
        const bool won = shown == length;
        if (won != (result.end == GameEnd::Won) || result.end == GameEnd::Lost)
            return QStringLiteral("wrong end after a hit");
        if (!won && result.scene)
            return QStringLiteral("a hit that does not win names a scene");
        return {};
    }

    if (!matching.isEmpty())
        return QStringLiteral("a miss that matches");
    if (after.letterShown != before.letterShown)
        return QStringLiteral("a miss revealed something");
    // At the largest qint16 count a miss changes nothing and ends nothing, since the count cannot
    // grow.
    if (before.missCount == std::numeric_limits<qint16>::max()) {
        if (before != after || result.scene || result.end != GameEnd::None)
            return QStringLiteral("a miss at the largest count was recorded");
        return {};
    }
    if (after.missCount != before.missCount + 1 ||
        after.missedLetters != before.missedLetters + entry)
        return QStringLiteral("the miss was not recorded");
    // Lost only when the new count equals the limit. After Normal with 3 misses then Hard, the
    // next miss makes 4, which is not 3, so that game is never lost.
    const bool lost = after.missCount == after.missLimit;
    if (lost != (result.end == GameEnd::Lost) || result.end == GameEnd::Won)
        return QStringLiteral("wrong end after a miss");
    // A miss that does not lose may name no scene, or a frame from 1 to 13.
    if (!lost && result.scene &&
        (result.scene->kind() != Scene::Kind::Frame || result.scene->frameNumber() < 1 ||
         result.scene->frameNumber() > 13))
        return QStringLiteral("a miss names a scene that is no frame 1 to 13");
    return {};
}

} // namespace

class tst_Guess : public QObject
{
    Q_OBJECT

private slots:
    void classification_data();
    void classification();
    void caseRules_data();
    void caseRules();
    void runOfMisses_data();
    void runOfMisses();
    void levelChangeMidGame_data();
    void levelChangeMidGame();
    void winningGuess();
    void wonByFirstGuess_data();
    void wonByFirstGuess();
    void repeatedMissCountsTwice();
    void matchingRevealedPositionAgain();
    void phraseWithNothingToGuessIsNeverWon_data();
    void phraseWithNothingToGuessIsNeverWon();
    void missAtLargestCountIsNotRecorded();
    void randomGamesKeepTheRules();
};

void tst_Guess::classification_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<GuessKind>("kind");

    // The phrase is "Abc de1": b and 1 occur in it, while z, the tab, the no-break space and the
    // line end do not, so those are misses.
    QTest::newRow("empty") << "" << GuessKind::Ignored;
    QTest::newRow("a space") << " " << GuessKind::Ignored;
    QTest::newRow("two spaces") << "  " << GuessKind::Ignored;
    QTest::newRow("a space, then a letter of the phrase") << " b" << GuessKind::Ignored;
    QTest::newRow("two letters") << "bc" << GuessKind::Rejected;
    QTest::newRow("a letter, then a space") << "b " << GuessKind::Rejected;
    QTest::newRow("a tab, then a letter") << "\tb" << GuessKind::Rejected;
    // Two UTF-16 units, so the entry is rejected.
    QTest::newRow("outside the basic plane") << QStringLiteral("\U0001F600") << GuessKind::Rejected;
    QTest::newRow("a letter of the phrase") << "b" << GuessKind::Hit;
    QTest::newRow("a digit of the phrase") << "1" << GuessKind::Hit;
    QTest::newRow("a letter not in the phrase") << "z" << GuessKind::Miss;
    QTest::newRow("a tab") << "\t" << GuessKind::Miss;
    QTest::newRow("a no-break space") << QStringLiteral("\u00a0") << GuessKind::Miss;
    QTest::newRow("a line end") << "\n" << GuessKind::Miss;
    QTest::newRow("half of a surrogate pair") << QString(QChar(0xd83d)) << GuessKind::Miss;
}

void tst_Guess::classification()
{
    QFETCH(QString, entry);
    QFETCH(GuessKind, kind);

    GameState state = gameOn(QStringLiteral("Abc de1"), normal);
    const GameState before = state;
    const GuessResult result = evaluateGuess(state, entry);

    QCOMPARE(result.kind, kind);
    QVERIFY2(answerBreach(before, state, entry, result).isEmpty(),
             qPrintable(answerBreach(before, state, entry, result)));
    // answerBreach already checks this; the QCOMPARE shows both states when they differ.
    if (kind == GuessKind::Ignored || kind == GuessKind::Rejected)
        QCOMPARE(state, before);
}

void tst_Guess::caseRules_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<GuessKind>("kind");
    QTest::addColumn<QList<int>>("revealed");

    QTest::newRow("upper-case letter, typed in lower case")
        << "xAy"
        << "a" << GuessKind::Hit << QList<int> {2};
    QTest::newRow("upper-case letter, typed in upper case")
        << "xAy"
        << "A" << GuessKind::Hit << QList<int> {2};
    QTest::newRow("lower-case letter, typed in lower case")
        << "xay"
        << "a" << GuessKind::Hit << QList<int> {2};
    // The upper-case entry does not match the lower-case letter, so the guess is a miss.
    QTest::newRow("lower-case letter, typed in upper case")
        << "xay"
        << "A" << GuessKind::Miss << QList<int> {};
    QTest::newRow("both cases, typed in lower case")
        << "Aab A"
        << "a" << GuessKind::Hit << QList<int> {1, 2, 5};
    QTest::newRow("both cases, typed in upper case") << "Aab A"
                                                     << "A" << GuessKind::Hit << QList<int> {1, 5};
    QTest::newRow("every position of a letter") << "banana"
                                                << "a" << GuessKind::Hit << QList<int> {2, 4, 6};
    QTest::newRow("a digit") << "a1b1"
                             << "1" << GuessKind::Hit << QList<int> {2, 4};
    QTest::newRow("a punctuation mark") << "a!b"
                                        << "!" << GuessKind::Hit << QList<int> {2};
    QTest::newRow("a tab of the phrase") << "a\tb"
                                         << "\t" << GuessKind::Hit << QList<int> {2};
    // É at position 1 matches through the upper case of é, and é at 3 matches itself.
    QTest::newRow("a letter beyond a to z, typed in lower case")
        << QStringLiteral("\u00c9t\u00e9") << QStringLiteral("\u00e9") << GuessKind::Hit
        << QList<int> {1, 3};
    QTest::newRow("a letter beyond a to z, typed in upper case")
        << QStringLiteral("\u00e9t\u00e9") << QStringLiteral("\u00c9") << GuessKind::Miss
        << QList<int> {};
    // ß is at position 5 of "Straße" and matches itself.
    QTest::newRow("a letter with no single upper case")
        << QStringLiteral("Stra\u00dfe") << QStringLiteral("\u00df") << GuessKind::Hit
        << QList<int> {5};
}

void tst_Guess::caseRules()
{
    QFETCH(QString, phrase);
    QFETCH(QString, entry);
    QFETCH(GuessKind, kind);
    QFETCH(QList<int>, revealed);

    GameState state = gameOn(phrase, normal);
    const GameState before = state;
    const GuessResult result = evaluateGuess(state, entry);

    QCOMPARE(result.kind, kind);
    QCOMPARE(result.revealed, revealed);
    for (const int p : revealed)
        QCOMPARE(state.letterShown[size_t(p)], 1);
    // A miss records its one-unit entry, so missCount becomes 1; a hit records nothing.
    const QString expectedMissed = kind == GuessKind::Miss ? entry : QString();
    QCOMPARE(state.missedLetters, expectedMissed);
    QCOMPARE(int(state.missCount), int(expectedMissed.size()));
    // The phrase itself is never changed to match.
    QCOMPARE(state.currentWord, phrase);
    QVERIFY(state.wordLetters == before.wordLetters);
    QVERIFY2(answerBreach(before, state, entry, result).isEmpty(),
             qPrintable(answerBreach(before, state, entry, result)));
}

void tst_Guess::runOfMisses_data()
{
    QTest::addColumn<int>("missLimit");
    QTest::addColumn<SceneList>("scenes");

    // Easy shows frames 1 to 13 and loses on the 14th miss. Normal skips to six frames in seven
    // misses, and Hard to two frames in three.
    QTest::newRow("Easy") << int(easy) << frames(1, 13) + SceneList {Scene::lose()};
    QTest::newRow("Normal") << int(normal)
                            << SceneList {Scene::frame(1), Scene::frame(2),  Scene::frame(6),
                                          Scene::frame(8), Scene::frame(12), Scene::frame(13),
                                          Scene::lose()};
    QTest::newRow("Hard") << int(hard)
                          << SceneList {Scene::frame(2), Scene::frame(13), Scene::lose()};
    // A limit that belongs to no level shows no frames, yet the game is still lost when the count
    // reaches it.
    QTest::newRow("a limit of no level") << 5 << noScenes(4) + SceneList {Scene::lose()};
}

void tst_Guess::runOfMisses()
{
    QFETCH(int, missLimit);
    QFETCH(SceneList, scenes);

    // The phrase "a" holds none of the miss letters, so every entry misses.
    GameState state = gameOn(QStringLiteral("a"), qint16(missLimit));
    QString missed;
    for (int i = 0; i < scenes.size(); ++i) {
        const QString entry = missEntry(i);
        const GuessResult result = evaluateGuess(state, entry);
        missed += entry;
        const bool last = i == scenes.size() - 1;
        QCOMPARE(result.kind, GuessKind::Miss);
        QVERIFY(result.revealed.isEmpty());
        QCOMPARE(result.scene, scenes[i]);
        QCOMPARE(result.end, last ? GameEnd::Lost : GameEnd::None);
        QCOMPARE(int(state.missCount), i + 1);
        QCOMPARE(state.missedLetters, missed);
        // sceneForMiss answers for counts below the limit. At the losing count it gives nothing,
        // while the result itself carries Lose.
        QCOMPARE(sceneForMiss(qint16(missLimit), qint16(i + 1)), last ? std::nullopt : scenes[i]);
    }
}

void tst_Guess::levelChangeMidGame_data()
{
    QTest::addColumn<int>("firstLimit");
    QTest::addColumn<int>("missesBefore");
    QTest::addColumn<int>("secondLimit");
    QTest::addColumn<SceneList>("scenesAfter");

    // A list of scenes without Lose means the game must never be lost on it.
    QTest::newRow("Normal, 3 misses, then Easy")
        << int(normal) << 3 << int(easy) << frames(4, 13) + SceneList {Scene::lose()};
    QTest::newRow("Normal, 4 misses, then Easy")
        << int(normal) << 4 << int(easy) << frames(5, 13) + SceneList {Scene::lose()};
    // The count of 8 is already past 7, so it never equals the limit again, and 40 misses bring
    // neither a frame nor a loss.
    QTest::newRow("Easy, 8 misses, then Normal") << int(easy) << 8 << int(normal) << noScenes(40);
    // The next miss makes 3, which equals Hard's limit, so it loses at once.
    QTest::newRow("Normal, 2 misses, then Hard")
        << int(normal) << 2 << int(hard) << SceneList {Scene::lose()};
    QTest::newRow("Easy, 3 misses, then Hard") << int(easy) << 3 << int(hard) << noScenes(40);
    QTest::newRow("Normal, 3 misses, then Hard") << int(normal) << 3 << int(hard) << noScenes(40);
    // Counts 3 to 6 on Normal show frames 6, 8, 12 and 13, the same as in a game played on Normal
    // from the start.
    QTest::newRow("Hard, 2 misses, then Normal")
        << int(hard) << 2 << int(normal)
        << SceneList {Scene::frame(6), Scene::frame(8), Scene::frame(12), Scene::frame(13),
                      Scene::lose()};
    QTest::newRow("Hard, 2 misses, then Easy")
        << int(hard) << 2 << int(easy) << frames(3, 13) + SceneList {Scene::lose()};
}

void tst_Guess::levelChangeMidGame()
{
    QFETCH(int, firstLimit);
    QFETCH(int, missesBefore);
    QFETCH(int, secondLimit);
    QFETCH(SceneList, scenesAfter);

    // The space is shown from the start, so one guess of a reveals the rest.
    GameState state = gameOn(QStringLiteral("a a"), qint16(firstLimit));
    for (int i = 0; i < missesBefore; ++i)
        QCOMPARE(evaluateGuess(state, missEntry(i)).end, GameEnd::None);
    setMissLimit(state, qint16(secondLimit));
    QCOMPARE(int(state.missCount), missesBefore);

    for (int i = 0; i < scenesAfter.size(); ++i) {
        const GuessResult result = evaluateGuess(state, missEntry(missesBefore + i));
        QCOMPARE(result.kind, GuessKind::Miss);
        QCOMPARE(result.scene, scenesAfter[i]);
        QCOMPARE(result.end, scenesAfter[i] == Scene::lose() ? GameEnd::Lost : GameEnd::None);
        QCOMPARE(int(state.missCount), missesBefore + i + 1);
    }
    // Whatever is not lost can still be won.
    if (!scenesAfter.contains(Scene::lose())) {
        const GuessResult result = evaluateGuess(state, QStringLiteral("a"));
        QCOMPARE(result.end, GameEnd::Won);
        QCOMPARE(result.scene, Scene::win());
    }
}

void tst_Guess::winningGuess()
{
    // Positions 1 and 4 are a, 2 is b and 3 is the shown space.
    GameState state = gameOn(QStringLiteral("ab a"), normal);
    GuessResult result = evaluateGuess(state, QStringLiteral("z"));
    QCOMPARE(result.kind, GuessKind::Miss);

    result = evaluateGuess(state, QStringLiteral("a"));
    QCOMPARE(describe(result), QStringLiteral("Hit [1,4] no scene None"));

    result = evaluateGuess(state, QStringLiteral("b"));
    QCOMPARE(describe(result), QStringLiteral("Hit [2] Win Won"));
    for (int p = 1; p <= 4; ++p)
        QCOMPARE(state.letterShown[size_t(p)], 1);
    // The earlier miss of z stays recorded through the win.
    QCOMPARE(state.missCount, 1);
    QCOMPARE(state.missedLetters, QStringLiteral("z"));
}

void tst_Guess::wonByFirstGuess_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<int>>("revealed");

    QTest::newRow("one letter") << "x"
                                << "x" << QList<int> {1};
    QTest::newRow("one letter and spaces") << " a a "
                                           << "a" << QList<int> {2, 4};
    QTest::newRow("both cases") << "Aa"
                                << "a" << QList<int> {1, 2};
    // Every position is revealed by the one guess.
    QTest::newRow("25 times the same letter")
        << QString(25, u'q') << "q"
        << QList<int> {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                       14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
}

void tst_Guess::wonByFirstGuess()
{
    QFETCH(QString, phrase);
    QFETCH(QString, entry);
    QFETCH(QList<int>, revealed);

    // Hard is used to show that a first-guess win does not depend on the level.
    GameState state = gameOn(phrase, hard);
    const GuessResult result = evaluateGuess(state, entry);
    QCOMPARE(result.kind, GuessKind::Hit);
    QCOMPARE(result.revealed, revealed);
    QCOMPARE(result.scene, Scene::win());
    QCOMPARE(result.end, GameEnd::Won);
}

void tst_Guess::repeatedMissCountsTwice()
{
    GameState state = gameOn(QStringLiteral("abc"), normal);
    const GuessResult first = evaluateGuess(state, QStringLiteral("z"));
    const GuessResult second = evaluateGuess(state, QStringLiteral("z"));
    QCOMPARE(first.kind, GuessKind::Miss);
    QCOMPARE(first.scene, Scene::frame(1));
    QCOMPARE(second.kind, GuessKind::Miss);
    QCOMPARE(second.scene, Scene::frame(2));
    // Misses are not de-duplicated: z is recorded twice and counts twice.
    QCOMPARE(state.missCount, 2);
    QCOMPARE(state.missedLetters, QStringLiteral("zz"));
}

void tst_Guess::matchingRevealedPositionAgain()
{
    GameState state = gameOn(QStringLiteral("ab a"), normal);
    evaluateGuess(state, QStringLiteral("z"));
    const GuessResult first = evaluateGuess(state, QStringLiteral("a"));
    const GameState afterFirst = state;
    // A letter already shown is a hit again, reporting the same positions while the state stays
    // unchanged and no miss is counted.
    const GuessResult again = evaluateGuess(state, QStringLiteral("a"));

    QCOMPARE(describe(first), QStringLiteral("Hit [1,4] no scene None"));
    QCOMPARE(describe(again), QStringLiteral("Hit [1,4] no scene None"));
    QCOMPARE(state, afterFirst);
    QCOMPARE(state.missCount, 1);
}

void tst_Guess::phraseWithNothingToGuessIsNeverWon_data()
{
    QTest::addColumn<QString>("phrase");

    // With nothing to guess there is never a hit, so the game can only be lost.
    QTest::newRow("empty") << "";
    QTest::newRow("spaces only") << "    ";
}

void tst_Guess::phraseWithNothingToGuessIsNeverWon()
{
    QFETCH(QString, phrase);

    GameState state = gameOn(phrase, normal);
    // Seven of these entries miss ("a", "A", "1", the tab, the no-break space, "z" and "."), and
    // the seventh loses on Normal before "ab" is reached.
    const QStringList entries {"a", " ", "A", "1", "", "\t", " a", QStringLiteral("\u00a0"),
                               "z", ".", "ab"};
    int misses = 0;
    for (const QString &entry : entries) {
        const GuessResult result = evaluateGuess(state, entry);
        QVERIFY(result.kind != GuessKind::Hit);
        QVERIFY(result.end != GameEnd::Won);
        if (result.kind == GuessKind::Miss)
            ++misses;
        QCOMPARE(result.end, misses == normal ? GameEnd::Lost : GameEnd::None);
        if (result.end == GameEnd::Lost)
            break;
    }
    QCOMPARE(misses, int(normal));
}

void tst_Guess::missAtLargestCountIsNotRecorded()
{
    // Three misses on Normal, then Hard: the count of 3 already equals the new limit, and each
    // later miss makes a count above it, so no miss ever loses. About 32764 misses follow before
    // the count reaches the qint16 maximum.
    constexpr qint16 largest = std::numeric_limits<qint16>::max();
    // Only a switch to a limit at or below the count lets misses go on without end.
    GameState state = gameOn(QStringLiteral("a"), normal);
    for (int i = 0; i < 3; ++i)
        evaluateGuess(state, missEntry(i));
    setMissLimit(state, hard);
    while (state.missCount < largest) {
        const GuessResult result = evaluateGuess(state, missEntry(state.missCount));
        QCOMPARE(result.kind, GuessKind::Miss);
        QCOMPARE(result.end, GameEnd::None);
        QCOMPARE(result.scene, std::nullopt);
    }
    // Every miss up to the maximum was recorded, one unit each.
    QCOMPARE(state.missedLetters.size(), largest);

    const GameState before = state;
    const GuessResult result = evaluateGuess(state, QStringLiteral("z"));
    QCOMPARE(describe(result), QStringLiteral("Miss [] no scene None"));
    QCOMPARE(state, before);

    // Even at the largest count a hit still wins.
    QCOMPARE(describe(evaluateGuess(state, QStringLiteral("a"))),
             QStringLiteral("Hit [1] Win Won"));
}

void tst_Guess::randomGamesKeepTheRules()
{
    constexpr int games = 3000;
    // A fixed seed, so a failure shows up the same way on every run.
    SeededDraws draws(31337);
    QRandomGenerator &random = draws.generator();
    const QString phraseCharacters = QStringLiteral("aAbBcC12 .\t\u00e9\u00c9");
    const QStringList otherEntries {
        "", " ", "  ", " a", "ab", "a ", "zZ", "Z", "z", "9", QStringLiteral("\U0001F600")};
    auto pick = [&random](const auto &list) { return list.at(random.bounded(int(list.size()))); };

    // Each phrase has 0 to maxPhraseLength characters drawn with repeats, so empty phrases and
    // phrases of spaces appear among them.
    GameState state;
    for (int slot = 0; slot < phraseCount; ++slot) {
        const int length = random.bounded(maxPhraseLength + 1);
        for (int i = 0; i < length; ++i)
            state.wordList[size_t(slot)] += pick(phraseCharacters);
    }
    // Kept to show that no guess or level change touches the word list.
    const auto wordList = state.wordList;
    const QList<qint16> limits {easy, normal, hard};
    qint16 limit = normal;
    setMissLimit(state, limit);

    std::array<int, 4> kinds {};
    std::array<int, 3> ends {};
    for (int game = 0; game < games; ++game) {
        const int drawsBefore = draws.taken();
        startGame(state, draws);
        // Each start takes exactly one draw.
        QCOMPARE(draws.taken(), drawsBefore + 1);
        QVERIFY2(invariantBreach(state).isEmpty(), qPrintable(invariantBreach(state)));

        // Each game stops at its end or after 80 calls, since a game whose count has passed its
        // limit never ends.
        for (int call = 0; call < 80; ++call) {
            // In about one call in eight the level changes mid-game, which can leave the count
            // past the limit for the rest of the game.
            if (random.bounded(8) == 0) {
                limit = pick(limits);
                setMissLimit(state, limit);
                QVERIFY2(invariantBreach(state).isEmpty(), qPrintable(invariantBreach(state)));
            }
            // One entry in three comes from otherEntries, which are ignored, rejected or missing;
            // the rest are single characters that may occur in the phrase.
            const QString entry =
                random.bounded(3) == 0 ? pick(otherEntries) : QString(pick(phraseCharacters));
            const GameState before = state;
            const GuessResult result = evaluateGuess(state, entry);
            const QString context = QStringLiteral(" (game %1, phrase \"%2\", entry \"%3\": %4)")
                                        .arg(game)
                                        .arg(state.currentWord, entry, describe(result));
            QVERIFY2(invariantBreach(state).isEmpty(),
                     qPrintable(invariantBreach(state) + context));
            QVERIFY2(answerBreach(before, state, entry, result).isEmpty(),
                     qPrintable(answerBreach(before, state, entry, result) + context));
            // setMissLimit is the only thing that changes the limit.
            QCOMPARE(state.missLimit, limit);
            // Indexed by enumerator value, with four kinds and three ends.
            ++kinds[size_t(result.kind)];
            ++ends[size_t(result.end)];
            if (result.end != GameEnd::None)
                break;
        }
    }
    QVERIFY(state.wordList == wordList);
    // The games reached every kind of answer and both ends, so the checks above were put to use.
    for (const int count : kinds)
        QVERIFY(count > 100);
    // More than 100 games each must be won and lost.
    QVERIFY(ends[size_t(GameEnd::Won)] > 100);
    QVERIFY(ends[size_t(GameEnd::Lost)] > 100);
}

QTEST_GUILESS_MAIN(tst_Guess)
#include "tst_guess.moc"
