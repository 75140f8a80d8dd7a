/*
 * Checks the console toolkit inside a Scene, which supplies scripted typing and dice to the code
 * it runs and records what that code prints. Seam calls such as key waits and pauses appear in the
 * record as bracketed markers. GetInt reads one word, turns it into a number with ToNumber and
 * asks again with a range message until the number fits. ReadLine, ReadLetter and DiscardLine
 * consume typed lines, and random draws through the seam's dice. When the typing runs out where an
 * answer is needed, the game ends, and the Scene reports this through EndedByEndOfInput.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <iostream>

#include "tests/rig.h"
#include "toolkit/console.h"
#include "toolkit/console_seam.h"
#include "toolkit/dice.h"

TEST(Console, ClearScreenIsTwentyFiveLineBreaks) {
    Scene scene;
    scene.Run([] { ClearScreen(); });
    EXPECT_EQ(scene.Transcript(), std::string(25, '\n'));
}

// Each call appears only as the marker the scripted seam prints for it, so none of them waits on a
// real keyboard or clock.
TEST(Console, WaitsAndPausesGoThroughTheSeam) {
    Scene scene;
    scene.Run([] {
        WaitForKey();
        WaitForKeyEcho();
        Delay(300);
        SystemPause();
    });
    EXPECT_EQ(scene.Transcript(), "[key][key-echo][pause 300][system pause]");
}

// One GetInt trial: what is typed, the accepted range, the number expected back, what is printed
// along the way and the typing left unread.
struct GetIntCase {
    const char* typed;
    int low, high;
    int result;
    const char* printed;
    const char* left;
};

TEST(Console, GetIntReadsOneWordLikeAtoi) {
    // A word that is out of range, non-numeric or overflowing is rejected with the message, and
    // the next word is read. Because "abc" counts as 0, a range starting at 0 accepts it. Only one
    // word is taken: "2 1" leaves " 1\n" unread, while "3abc" is consumed whole and still yields
    // 3.
    const GetIntCase cases[] = {
        {"3\n", 1, 4, 3, "", "\n"},
        {"7\n2\n", 1, 4, 2, "Must be between 1 and 4.\n", "\n"},
        {"abc\n1\n", 1, 4, 1, "Must be between 1 and 4.\n", "\n"},
        {"3abc\n", 1, 4, 3, "", "\n"},
        {"abc\n", 0, 4000, 0, "", "\n"},
        {"2 1\n", 1, 2, 2, "", " 1\n"},
        {"\n\n  4\n", 1, 4, 4, "", "\n"},
        {"-3\n+2\n", 1, 4, 2, "Must be between 1 and 4.\n", "\n"},
        {"0004\n", 1, 4, 4, "", "\n"},
        {"4294967297\n1\n", 1, 4, 1, "Must be between 1 and 4.\n", "\n"},
        {"-4294967295\n2\n", 1, 4, 2, "Must be between 1 and 4.\n", "\n"},
        {"99999999999999999999999\n3\n", 1, 4, 3, "Must be between 1 and 4.\n", "\n"},
        {"4", 1, 4, 4, "", ""},
    };
    for (const GetIntCase& c : cases) {
        Scene scene(c.typed);
        // -99 lies outside every range, so a result that was never assigned cannot pass.
        int result = -99;
        scene.Run([&] { result = GetInt(c.low, c.high); });
        EXPECT_EQ(result, c.result) << "typed " << c.typed;
        EXPECT_EQ(scene.Transcript(), c.printed) << "typed " << c.typed;
        EXPECT_EQ(scene.RemainingInput(), c.left) << "typed " << c.typed;
    }
}

TEST(Console, ToNumberHoldsHugeNumbersToTheirSign) {
    // Values beyond int clamp to INT_MAX or INT_MIN by their sign, so 4294967297 cannot wrap round
    // to 1 and slip into a 1 to 4 range. Parsing stops at the first non-digit, and a lone sign or
    // empty text gives 0.
    EXPECT_EQ(ToNumber("2147483647"), INT_MAX);
    EXPECT_EQ(ToNumber("2147483648"), INT_MAX);
    EXPECT_EQ(ToNumber("-2147483648"), INT_MIN);
    EXPECT_EQ(ToNumber("-2147483649"), INT_MIN);
    EXPECT_EQ(ToNumber("12x9"), 12);
    EXPECT_EQ(ToNumber("-"), 0);
    EXPECT_EQ(ToNumber(""), 0);
}

TEST(Console, GetIntAtEndOfInputEndsTheGame) {
    // The only answer, 9, is rejected, and the prompt that follows meets the end of input, which
    // prints a line break before its marker.
    Scene scene("9\n");
    scene.Run([] { GetInt(1, 4); });
    EXPECT_TRUE(scene.EndedByEndOfInput());
    EXPECT_EQ(scene.Transcript(), "Must be between 1 and 4.\n\n[end of input]");
}

TEST(Console, NulBytesAreAnAnswerNotTheEndOfInput) {
    // The length is passed because a string literal would stop at its NUL. The NUL word reads as a
    // non-number and is rejected, and 2 is accepted next.
    Scene number(std::string("\0\n2\n", 5));
    int32_t result = 0;
    number.Run([&] { result = GetInt(1, 4); });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(number.Transcript(), "Must be between 1 and 4.\n");

    // Two NUL bytes count as a line rather than the end of input, and the old text is replaced.
    Scene line(std::string("\0\0", 2));
    String typed("old");
    line.Run([&] { ReadLine(typed); });
    EXPECT_FALSE(line.EndedByEndOfInput());
    EXPECT_STREQ(typed.c_str(), "");
}

TEST(Console, DiscardLineStopsAfterAHundredCharacters) {
    // A line longer than 100 characters is only partly thrown away: 150 x's leave 50 of them plus
    // everything after. A short line is consumed through its line break, and with no typing at all
    // DiscardLine returns without ending the game.
    Scene scene(std::string(150, 'x') + "\nnext\n");
    scene.Run([] { DiscardLine(); });
    EXPECT_EQ(scene.RemainingInput(), std::string(50, 'x') + "\nnext\n");

    Scene shortLine("yes\nnext\n");
    shortLine.Run([] { DiscardLine(); });
    EXPECT_EQ(shortLine.RemainingInput(), "next\n");

    Scene nothing("");
    nothing.Run([] { DiscardLine(); });
    EXPECT_FALSE(nothing.EndedByEndOfInput());
}

TEST(Console, LettersSkipBlankLinesAndLeaveTheRest) {
    // ReadLetter skips line breaks and spaces, takes the first letter and leaves the rest of the
    // word. Input holding only blanks ends the game, while TryReadLetter returns false on empty
    // typing and lets the caller go on.
    Scene scene("\n\n  yes\n");
    char letter = 0;
    scene.Run([&] { letter = ReadLetter(); });
    EXPECT_EQ(letter, 'y');
    EXPECT_EQ(scene.RemainingInput(), "es\n");

    Scene empty("\n \n");
    empty.Run([&] { ReadLetter(); });
    EXPECT_TRUE(empty.EndedByEndOfInput());
    EXPECT_EQ(empty.Transcript(), "\n[end of input]");

    Scene menu("");
    bool got = true;
    menu.Run([&] { got = TryReadLetter(letter); });
    EXPECT_FALSE(got);
    EXPECT_FALSE(menu.EndedByEndOfInput());
}

TEST(Console, ReadLineTakesALastLineWithoutLineBreak) {
    // A final line without a line break is still read whole, and only the read after it ends the
    // game.
    Scene scene("Tobias Wren\nNico");
    String first, second;
    scene.Run([&] {
        ReadLine(first);
        ReadLine(second);
    });
    EXPECT_STREQ(first.c_str(), "Tobias Wren");
    EXPECT_STREQ(second.c_str(), "Nico");
    EXPECT_FALSE(scene.EndedByEndOfInput());
    scene.Run([&] { ReadLine(first); });
    EXPECT_TRUE(scene.EndedByEndOfInput());
}

TEST(Console, ReadLineKeepsAnEmptyLineButNotTheEnd) {
    Scene scene("\n");
    String line("old");
    scene.Run([&] { ReadLine(line); });
    EXPECT_STREQ(line.c_str(), "");
    EXPECT_FALSE(scene.EndedByEndOfInput());
}

TEST(Console, RandomFollowsTheDiceRules) {
    // Each scripted throw pairs the range asked for with the value it returns. Only two throws are
    // scripted for three calls, so random(0) must answer 0 without drawing, and random(-7) draws
    // with -7 exactly as asked.
    Scene scene("", {{20, 19}, {-7, 3}});
    int32_t none = -1, roll = -1, negative = -1;
    scene.Run([&] {
        none = random(0);
        roll = random(20);
        negative = random(-7);
    });
    EXPECT_EQ(none, 0);
    EXPECT_EQ(roll, 19);
    EXPECT_EQ(negative, 3);
}

// The dice a game plays with: random through the real console seam.
TEST(Console, RealDiceStayInRange) {
    // The scripted seam is saved and put back afterwards, so later tests still use scripted dice.
    // The fixed seed makes the 400 rounds repeat the same way on every run.
    const ConsoleSeam scripted = TheConsoleSeam();
    TheConsoleSeam() = RealConsoleSeam();
    std::srand(12345);
    bool seen[4] = {};
    int32_t outOfRange = 0;
    for (int i = 0; i < 400; ++i) {
        if (random(1) != 0) ++outOfRange;
        const int32_t r = random(4);
        if (r >= 0 && r < 4) seen[r] = true;
        else ++outOfRange;
        // A negative range must still land in 0 to 4 here.
        const int32_t n = random(-5);
        if (n < 0 || n > 4) ++outOfRange;
    }
    TheConsoleSeam() = scripted;
    EXPECT_EQ(outOfRange, 0);
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
}

TEST(ConsoleDeathTest, EndOfInputEndsWithALineBreakAndStatusZero) {
    // EXPECT_EXIT runs the block in a child process, so neither the real seam nor the set eofbit
    // reaches other tests. ReadLetter then meets the end of input, and the program must exit with
    // status 0.
    EXPECT_EXIT(
        {
            TheConsoleSeam() = RealConsoleSeam();
            std::cin.setstate(std::ios::eofbit);
            ReadLetter();
        },
        ::testing::ExitedWithCode(0), "");
}
