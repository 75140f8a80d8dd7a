/*
 * Checks the toolkit's String and Vector. For String it checks exact comparison, how often
 * appending moves the text, self-appending, the length limit of an int32, reuse of the text's room
 * on assignment, and word and line reading from streams. A bad index, a null text or a String past
 * its limit ends the process with status 1 and a message.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "toolkit/program.h"
#include "toolkit/string.h"
#include "toolkit/vector.h"

TEST(String, ComparesExactlyAsTyped) {
    EXPECT_TRUE(String("Wren") == String("Wren"));
    // Case and trailing blanks count, and a default String equals the empty one.
    EXPECT_TRUE(String("Wren") != String("wren"));
    EXPECT_TRUE(String("Wren ") != String("Wren"));
    EXPECT_TRUE(String("") == String());
}

TEST(String, ATextReadCharacterByCharacterMovesOnlyAFewTimes) {
    String s;
    std::string expected;
    int moves = 0;
    for (int i = 0; i < 1000; ++i) {
        const char* before = s.c_str();
        s += static_cast<char>('a' + i % 26);
        expected += static_cast<char>('a' + i % 26);
        // A change of c_str counts one move. Room that doubles from one character reaches 1024 in
        // ten moves, while growing by one each time would move about a thousand times.
        if (s.c_str() != before) ++moves;
    }
    EXPECT_EQ(s.c_str(), expected);
    EXPECT_EQ(s.length(), 1000);
    EXPECT_LE(moves, 10) << "a name of n characters must not be copied about n times";
}

TEST(String, AppendingItselfDoublesTheText) {
    String s("ab");
    // The source is the destination, so its text must be read before any new room replaces it.
    s += s;
    EXPECT_STREQ(s.c_str(), "abab");
    // Also when the text fits where it is.
    s = "x";
    s += s;
    EXPECT_STREQ(s.c_str(), "xx");
    EXPECT_EQ(s.length(), 2);
}

// A text of n characters, as a name of that length would be typed.
String TextOfLength(size_t n) { return String(std::string(n, 'x').c_str()); }

TEST(String, ATextUpToTheLimitOfAnInt32IsHeldAndOneMoreCharacterIsOutOfMemory) {
    BeginProgram("thalorian");
    // BeginProgram names the program in the out-of-memory message. The text starts at 2^30
    // characters, so one more character would double the room past INT32_MAX.
    String s = TextOfLength(size_t{1} << 30);
    s += 'x';  // doubling the room would pass INT32_MAX
    // This appends INT32_MAX - 1 - (2^30 + 1) characters, bringing the length to INT32_MAX - 1,
    // the most a String holds.
    s += TextOfLength(INT32_MAX - 1 - s.length());
    EXPECT_EQ(s.length(), INT32_MAX - 1);
    EXPECT_EQ(s[INT32_MAX - 2], 'x');
    EXPECT_EXIT(s += 'x', testing::ExitedWithCode(1), "^thalorian: out of memory\n$");
    EXPECT_EXIT(s += s, testing::ExitedWithCode(1), "^thalorian: out of memory\n$");
}

TEST(String, AssignmentKeepsTheTextWhereItIsWhenItFits) {
    String s("a long name of an immortal");
    const char* where = s.c_str();
    s = "Wren";
    // Shortening keeps the same room, so the pointer is unchanged.
    EXPECT_EQ(s.c_str(), where);
    EXPECT_STREQ(s.c_str(), "Wren");
    EXPECT_EQ(s.length(), 4);
    s = String("a much longer name than the first one ever was");
    EXPECT_STREQ(s.c_str(), "a much longer name than the first one ever was");
    s = 'Q';
    EXPECT_STREQ(s.c_str(), "Q");
    s = s;
    EXPECT_STREQ(s.c_str(), "Q");
    const String copy(s);
    EXPECT_STREQ(copy.c_str(), "Q");
    // A copy gets room of its own.
    EXPECT_NE(copy.c_str(), s.c_str());
}

TEST(String, WordExtractionLeavesTheEndingWhiteSpace) {
    std::istringstream in("  42\nrest of line\n");
    String word, line;
    in >> word;
    EXPECT_STREQ(word.c_str(), "42");
    getline(in, line);
    // The word stops before the line break, so the next getline returns an empty line.
    EXPECT_STREQ(line.c_str(), "");
    getline(in, line);
    EXPECT_STREQ(line.c_str(), "rest of line");
    in >> word;
    EXPECT_TRUE(in.fail());
    // A failed extraction at end of input leaves the word empty.
    EXPECT_STREQ(word.c_str(), "");
}

TEST(String, GetlineKeepsBlanksAndConsumesTheLineBreak) {
    std::istringstream in("\n  Rupert Ashgrove  \nlast");
    String line;
    getline(in, line);
    EXPECT_STREQ(line.c_str(), "");
    getline(in, line);
    EXPECT_STREQ(line.c_str(), "  Rupert Ashgrove  ");
    getline(in, line);
    EXPECT_STREQ(line.c_str(), "last");
    // A last line without a line break is still delivered, and the stream is left failed.
    EXPECT_TRUE(in.fail());
    getline(in, line);
    EXPECT_STREQ(line.c_str(), "");
}

TEST(String, StreamInsertionWritesOnlyTheText) {
    std::ostringstream out;
    out << String("Silas") << String();
    EXPECT_EQ(out.str(), "Silas");
}

using StringDeathTest = ::testing::Test;

TEST(StringDeathTest, BadIndexStopsTheGame) {
    const String s("Oskar");
    // Index 4 is the last of five characters, so 5 and -1 each end the game naming the index and
    // the text.
    EXPECT_EQ(s[4], 'r');
    EXPECT_EXIT(s[5], ::testing::ExitedWithCode(1), "^index out of range: 5 string: Oskar\n$");
    EXPECT_EXIT(s[-1], ::testing::ExitedWithCode(1), "^index out of range: -1 string: Oskar\n$");
}

TEST(StringDeathTest, NullTextIsRefused) {
    const char* nothing = nullptr;
    // A null text stops the process on a check whose message contains "s != 0".
    EXPECT_EXIT(String{nothing}, ::testing::ExitedWithCode(1), "s != 0");
    String s;
    EXPECT_EXIT(s = nothing, ::testing::ExitedWithCode(1), "s != 0");
}

TEST(VectorDeathTest, BadIndexStopsTheGame) {
    // The vector holds 50 zeros, so 49 is the highest index.
    Vector<int> v(50, 0);
    v[49] = 7;
    EXPECT_EQ(v[49], 7);
    EXPECT_EQ(v[0], 0);
    EXPECT_EXIT(v[50], ::testing::ExitedWithCode(1), "^Illegal vector index: 50 max index = 49\n$");
    EXPECT_EXIT(v[-1], ::testing::ExitedWithCode(1), "^Illegal vector index: -1 max index = 49\n$");
}
