/*
 * Tests game setup: the default and copied GameState, the three-entry level table, how a draw in
 * [0, 1) picks a phrase slot, and how startGame, setMissLimit and evaluateGuess change a state.
 * Draws come from ScriptedDraws, fed through drawForSlot, or from SeededDraws and ClockSeededDraws
 * for long runs, and tests check taken() to know how many draws were used. usedState supplies a
 * state full of leftovers, so each value startGame resets or keeps can be seen.
 */
#include "drawsource.h"
#include "guess.h"
#include "newgame.h"
#include "scripteddraws.h"
#include "seededdraws.h"

#include <QTest>

#include <cmath>

namespace {

// A state as a game in progress leaves it, so that startGame has something to reset.
GameState usedState()
{
    GameState state;
    // Fills every slot up to and including phraseCount, so whichever slot a test draws holds a
    // non-empty phrase.
    for (int slot = 0; slot <= phraseCount; ++slot)
        state.wordList[slot] = QStringLiteral("slot %1").arg(slot);
    state.missedLetters = QStringLiteral("xyzw");
    // Every letter is shown and every position holds '#', so startGame's rewrites stand out from
    // the values it leaves alone.
    state.letterShown.fill(1);
    state.missCount = 4;
    state.currentWord = QStringLiteral("earlier");
    state.wordLetters.fill(QStringLiteral("#"));
    // 3 is the Hard limit; the startGame tests expect it to survive a new game.
    state.missLimit = 3;
    return state;
}

// The fields of GameState, each of which tells two states apart.
enum class Field {
    wordList,
    missedLetters,
    letterShown,
    missCount,
    currentWord,
    wordLetters,
    missLimit
};

} // namespace

// Registers Field with Qt's meta-type system so addColumn<Field> and QFETCH can carry it.
Q_DECLARE_METATYPE(Field)

class tst_NewGame : public QObject
{
    Q_OBJECT

private slots:
    void freshState();
    void statesDifferInAnyField_data();
    void statesDifferInAnyField();
    void levelTable_data();
    void levelTable();
    void drawSelectsSlot_data();
    void drawSelectsSlot();
    void drawsOverManyGames();
    void clockSeededDrawsStayInRange();
    void startGameSetsUpPhrase_data();
    void startGameSetsUpPhrase();
    void shorterPhraseKeepsLaterSlots();
    void newGameMidGameResetsAndKeepsLevel();
    void setMissLimitTouchesNothingElse_data();
    void setMissLimitTouchesNothingElse();
};

void tst_NewGame::freshState()
{
    const GameState state;
    for (const QString &phrase : state.wordList)
        QVERIFY(phrase.isNull());
    for (const QString &letter : state.wordLetters)
        QVERIFY(letter.isNull());
    for (const qint16 shown : state.letterShown)
        QCOMPARE(shown, 0);
    QVERIFY(state.missedLetters.isEmpty());
    QVERIFY(state.currentWord.isEmpty());
    QCOMPARE(state.missCount, 0);
    QCOMPARE(state.missLimit, 0);
}

void tst_NewGame::statesDifferInAnyField_data()
{
    QTest::addColumn<Field>("field");

    QTest::newRow("wordList") << Field::wordList;
    QTest::newRow("missedLetters") << Field::missedLetters;
    QTest::newRow("letterShown") << Field::letterShown;
    QTest::newRow("missCount") << Field::missCount;
    QTest::newRow("currentWord") << Field::currentWord;
    QTest::newRow("wordLetters") << Field::wordLetters;
    QTest::newRow("missLimit") << Field::missLimit;
}

void tst_NewGame::statesDifferInAnyField()
{
    QFETCH(Field, field);

    const GameState state = usedState();
    GameState changed = state;
    // The copy must compare equal first, or the inequality below would prove nothing about the one
    // field changed.
    QCOMPARE(changed, state);
    switch (field) {
    case Field::wordList:
        // Changes the slot at phraseCount, which no draw selects (drawsOverManyGames counts none
        // there), so equality must still cover it.
        changed.wordList[phraseCount] += u'!';
        break;
    case Field::missedLetters:
        changed.missedLetters.chop(1);
        break;
    case Field::letterShown:
        // usedState set this entry to 1, so clearing it checks that the comparison reaches index
        // maxPhraseLength.
        changed.letterShown[maxPhraseLength] = 0;
        break;
    case Field::missCount:
        ++changed.missCount;
        break;
    case Field::currentWord:
        changed.currentWord.clear();
        break;
    case Field::wordLetters:
        changed.wordLetters[0] = QStringLiteral("!");
        break;
    case Field::missLimit:
        // levels[0] allows 14 misses, against the 3 from usedState.
        changed.missLimit = levels[0].missLimit;
        break;
    }
    QVERIFY(changed != state);
    // operator== is checked on its own as well as operator!=.
    QVERIFY(!(changed == state));
}

void tst_NewGame::levelTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("missLimit");

    QTest::newRow("Easy") << 0 << "Easy" << 14;
    QTest::newRow("Normal") << 1 << "Normal" << 7;
    QTest::newRow("Hard") << 2 << "Hard" << 3;
}

void tst_NewGame::levelTable()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(int, missLimit);

    QCOMPARE(levels.size(), size_t(3));
    const Level &level = levels[size_t(index)];
    QCOMPARE(QString::fromLatin1(level.caption), caption);
    QCOMPARE(int(level.missLimit), missLimit);
    // startingMissLimit equals the Normal limit of 7.
    QCOMPARE(int(startingMissLimit), 7);
}

void tst_NewGame::drawSelectsSlot_data()
{
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("slot");

    // The expected slots match rounding draw × 49 with ties to even: 0.01 gives 0.49 → 0, 0.0103
    // gives 0.5047 → 1, 0.5 gives 24.5 → 24, 0.99 gives 48.51 → 49, so 49 is the highest slot a
    // draw below 1 reaches.
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("0.01") << 0.01 << 0;
    QTest::newRow("0.0103") << 0.0103 << 1;
    QTest::newRow("0.5 (halfway goes to even)") << 0.5 << 24;
    QTest::newRow("0.985") << 0.985 << 48;
    QTest::newRow("0.99") << 0.99 << 49;
    QTest::newRow("just below 1") << std::nextafter(1.0, 0.0) << 49;
}

void tst_NewGame::drawSelectsSlot()
{
    QFETCH(double, draw);
    QFETCH(int, slot);

    QCOMPARE(int(slotForDraw(draw)), slot);
}

void tst_NewGame::drawsOverManyGames()
{
    constexpr int games = 1'000'000;
    GameState state;
    for (int slot = 0; slot <= phraseCount; ++slot)
        state.wordList[slot] = QString::number(slot);
    // A fixed seed keeps the million-game run repeatable, so the frequency bands below pass or
    // fail the same way each time.
    SeededDraws draws(20240517);
    std::array<int, phraseCount + 1> count {};
    for (int game = 0; game < games; ++game) {
        startGame(state, draws);
        // Each phrase is its own slot number as text, so toInt recovers which slot was drawn.
        ++count[size_t(state.currentWord.toInt())];
    }
    QCOMPARE(draws.taken(), games);
    QCOMPARE(count[phraseCount], 0);

    double inner = 0;
    for (int slot = 1; slot <= 48; ++slot)
        inner += count[size_t(slot)];
    // Inner slots each cover a full rounding step, about 1,000,000 / 49 ≈ 20,400 games, which is
    // what they are compared against.
    const double meanInner = inner / 48;
    for (int slot = 1; slot <= 48; ++slot) {
        const double ratio = count[size_t(slot)] / meanInner;
        QVERIFY2(ratio > 0.9 && ratio < 1.1, qPrintable(QString::number(slot)));
    }
    // Slots 0 and 49 cover only half a step each (draw × 49 in [0, 0.5) or [48.5, 49)), so they
    // should get about 10,200 games, half the inner mean.
    for (const int edge : {0, 49}) {
        const double ratio = count[size_t(edge)] / meanInner;
        QVERIFY2(ratio > 0.4 && ratio < 0.6,
                 qPrintable(QStringLiteral("slot %1: %2").arg(edge).arg(ratio)));
    }
}

void tst_NewGame::clockSeededDrawsStayInRange()
{
    // A clock seed is not repeatable, so only the range of each draw is checked.
    ClockSeededDraws draws;
    for (int i = 0; i < 10'000; ++i) {
        const double draw = draws.next();
        QVERIFY(draw >= 0.0 && draw < 1.0);
    }
}

void tst_NewGame::startGameSetsUpPhrase_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QList<int>>("spaces");

    QTest::newRow("two words") << "ab cd" << QList<int> {3};
    // Tab and no-break space stay hidden; only the ordinary space at position 6 starts shown.
    QTest::newRow("only code 32 is a space") << QStringLiteral("a\tb\u00a0c d") << QList<int> {6};
    // Positions are 1-based, and leading, trailing and repeated spaces are each marked.
    QTest::newRow("spaces at both ends and in a row") << " ab  c " << QList<int> {1, 4, 5, 7};
    QTest::newRow("25 characters") << "abcdefghijklmnopqrstuvwxy" << QList<int> {};
    QTest::newRow("25 characters with spaces")
        << "a b c d e f g h i j k l m" << QList<int> {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24};
    QTest::newRow("empty") << "" << QList<int> {};
    QTest::newRow("spaces only") << "   " << QList<int> {1, 2, 3};
}

void tst_NewGame::startGameSetsUpPhrase()
{
    QFETCH(QString, phrase);
    QFETCH(QList<int>, spaces);

    constexpr int slot = 17;
    GameState state = usedState();
    state.wordList[slot] = phrase;
    // Kept to check that startGame leaves the phrase list itself untouched.
    const auto wordList = state.wordList;
    ScriptedDraws draws(drawForSlot(slot));
    startGame(state, draws);

    QCOMPARE(draws.taken(), 1);
    QCOMPARE(state.currentWord, phrase);
    QVERIFY(state.wordList == wordList);
    QCOMPARE(state.missCount, 0);
    QVERIFY(state.missedLetters.isEmpty());
    // startGame keeps the miss limit, here usedState's 3.
    QCOMPARE(state.missLimit, 3);

    const int length = int(phrase.size());
    // Index 0 is never written, so it keeps usedState's '#'.
    QCOMPARE(state.wordLetters[0], QStringLiteral("#"));
    for (int p = 1; p <= length; ++p)
        QCOMPARE(state.wordLetters[size_t(p)], QString(phrase.at(p - 1)));
    // Positions past the phrase keep the '#' left by usedState, so wordLetters is valid only up to
    // the phrase length.
    for (int p = length + 1; p < int(state.wordLetters.size()); ++p)
        QCOMPARE(state.wordLetters[size_t(p)], QStringLiteral("#"));
    // letterShown is rewritten in full: 1 at spaces, 0 elsewhere, including index 0.
    for (int s = 0; s < int(state.letterShown.size()); ++s)
        QCOMPARE(state.letterShown[size_t(s)], qint16(spaces.contains(s) ? 1 : 0));
}

void tst_NewGame::shorterPhraseKeepsLaterSlots()
{
    // 25 characters with a space at position 11, longer than the phrase drawn next.
    const QString longer = QStringLiteral("abcdefghij klmnopqrstuvwx");
    GameState state;
    state.wordList[3] = longer;
    state.wordList[40] = QStringLiteral("a z");
    ScriptedDraws draws(drawForSlot(3));
    startGame(state, draws);
    draws.setDraw(drawForSlot(40));
    startGame(state, draws);

    QCOMPARE(draws.taken(), 2);
    QCOMPARE(state.currentWord, QStringLiteral("a z"));
    QCOMPARE(state.wordLetters[1], QStringLiteral("a"));
    QCOMPARE(state.wordLetters[2], QStringLiteral(" "));
    QCOMPARE(state.wordLetters[3], QStringLiteral("z"));
    for (int p = 4; p <= longer.size(); ++p)
        QCOMPARE(state.wordLetters[size_t(p)], QString(longer.at(p - 1)));
    // Position 26 lies past both phrases and was never written, so it keeps the fresh null string.
    QVERIFY(state.wordLetters[26].isNull());
    // The space of the longer phrase at position 11 is not shown any more.
    for (int s = 0; s < int(state.letterShown.size()); ++s)
        QCOMPARE(state.letterShown[size_t(s)], qint16(s == 2 ? 1 : 0));
}

void tst_NewGame::newGameMidGameResetsAndKeepsLevel()
{
    GameState state;
    state.wordList[0] = QStringLiteral("hello world");
    // A draw of 0.0 selects slot 0.
    ScriptedDraws draws(0.0);
    startGame(state, draws);
    setMissLimit(state, levels[0].missLimit);
    // None of these is in the phrase; 'Z' is a new miss after 'z', and digits and punctuation
    // count as misses too.
    for (const QString &entry : QStringList {"z", "q", "Z", "1", "!"})
        QCOMPARE(evaluateGuess(state, entry).kind, GuessKind::Miss);
    QCOMPARE(evaluateGuess(state, QStringLiteral("o")).kind, GuessKind::Hit);
    QCOMPARE(state.missCount, 5);
    QCOMPARE(state.missedLetters, QStringLiteral("zqZ1!"));
    // The hit shows the 'o' at position 5.
    QCOMPARE(state.letterShown[5], 1);

    startGame(state, draws);

    QCOMPARE(draws.taken(), 2);
    QCOMPARE(state.currentWord, QStringLiteral("hello world"));
    QCOMPARE(state.missCount, 0);
    QCOMPARE(state.missedLetters, QString());
    // Only the space at position 6 stays shown; both o's are hidden again.
    for (int s = 0; s < int(state.letterShown.size()); ++s)
        QCOMPARE(state.letterShown[size_t(s)], qint16(s == 6 ? 1 : 0));
    // The limit set by setMissLimit survives the new game.
    QCOMPARE(state.missLimit, 14);
    QCOMPARE(newGameScene, Scene::frame(0));
}

void tst_NewGame::setMissLimitTouchesNothingElse_data()
{
    QTest::addColumn<int>("missLimit");

    // One row per level, named by its caption.
    for (const Level &level : levels)
        QTest::newRow(level.caption) << int(level.missLimit);
}

void tst_NewGame::setMissLimitTouchesNothingElse()
{
    QFETCH(int, missLimit);

    GameState state = usedState();
    ScriptedDraws draws(drawForSlot(9));
    state.wordList[9] = QStringLiteral("mid game");
    startGame(state, draws);
    // One miss and one hit leave progress that setMissLimit must not touch.
    evaluateGuess(state, QStringLiteral("x"));
    evaluateGuess(state, QStringLiteral("m"));
    GameState expected = state;
    expected.missLimit = qint16(missLimit);

    setMissLimit(state, qint16(missLimit));
    QCOMPARE(state, expected);
    // A second call with the same limit must change nothing more.
    setMissLimit(state, qint16(missLimit));
    QCOMPARE(state, expected);
    // setMissLimit takes no draws; the one counted came from startGame.
    QCOMPARE(draws.taken(), 1);
}

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(tst_NewGame)
#include "tst_newgame.moc"
