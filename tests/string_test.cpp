#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "toolkit/string.h"
#include "toolkit/vector.h"

TEST(String, ComparesExactlyAsTyped) {
    EXPECT_TRUE(String("Wren") == String("Wren"));
    EXPECT_TRUE(String("Wren") != String("wren"));
    EXPECT_TRUE(String("Wren ") != String("Wren"));
    EXPECT_TRUE(String("") == String());
}

TEST(String, OneCharacterAppendsDoubleTheCapacity) {
    String s;
    EXPECT_EQ(s.capacity(), 1);
    const int expected[] = {4, 4, 4, 10, 10, 10, 10, 10, 10, 22};
    for (int i = 0; i < 10; ++i) {
        s += 'x';
        EXPECT_EQ(s.capacity(), expected[i]) << "after " << i + 1 << " characters";
    }
    for (int i = 10; i < 22; ++i) s += 'x';
    EXPECT_EQ(s.capacity(), 46);
    EXPECT_EQ(s.length(), 22);
}

TEST(String, AppendingItselfDoublesTheText) {
    String s("ab");
    s += s;
    EXPECT_STREQ(s.c_str(), "abab");
    EXPECT_EQ(s.capacity(), 5);
}

// A text of n characters, as a name of that length would be typed.
String TextOfLength(size_t n) { return String(std::string(n, 'x').c_str()); }

TEST(String, ATextUpToTheLimitOfAnInt32IsHeldAndOneMoreCharacterIsOutOfMemory) {
    String s = TextOfLength(size_t{1} << 30);
    s += 'x';  // doubling the capacity would pass INT32_MAX
    EXPECT_EQ(s.capacity(), INT32_MAX);
    s += TextOfLength(INT32_MAX - 1 - s.length());
    EXPECT_EQ(s.length(), INT32_MAX - 1);
    EXPECT_EQ(s.capacity(), INT32_MAX);
    EXPECT_EXIT(s += 'x', testing::ExitedWithCode(1), "^thalorian: out of memory\n$");
    EXPECT_EXIT(s += s, testing::ExitedWithCode(1), "^thalorian: out of memory\n$");
}

TEST(String, AssignmentReusesALargeEnoughBuffer) {
    String s("a long name of an immortal");
    const int32_t before = s.capacity();
    s = "Wren";
    EXPECT_EQ(s.capacity(), before);
    EXPECT_EQ(s.length(), 4);
    s = String("a much longer name than the first one ever was");
    EXPECT_EQ(s.capacity(), s.length() + 1);
    s = 'Q';
    EXPECT_STREQ(s.c_str(), "Q");
    s = s;
    EXPECT_STREQ(s.c_str(), "Q");
    const String copy(s);
    EXPECT_EQ(copy.capacity(), 2);
}

TEST(String, WordExtractionLeavesTheEndingWhiteSpace) {
    std::istringstream in("  42\nrest of line\n");
    String word, line;
    in >> word;
    EXPECT_STREQ(word.c_str(), "42");
    getline(in, line);
    EXPECT_STREQ(line.c_str(), "");
    getline(in, line);
    EXPECT_STREQ(line.c_str(), "rest of line");
    in >> word;
    EXPECT_TRUE(in.fail());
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
    EXPECT_EQ(s[4], 'r');
    EXPECT_EXIT(s[5], ::testing::ExitedWithCode(1), "^index out of range: 5 string: Oskar\n$");
    EXPECT_EXIT(s[-1], ::testing::ExitedWithCode(1), "^index out of range: -1 string: Oskar\n$");
}

TEST(StringDeathTest, NullTextIsRefused) {
    const char* nothing = nullptr;
    EXPECT_DEATH(String{nothing}, "s != 0");
    String s;
    EXPECT_DEATH(s = nothing, "s != 0");
}

TEST(VectorDeathTest, BadIndexStopsTheGame) {
    Vector<int> v(50, 0);
    v[49] = 7;
    EXPECT_EQ(v[49], 7);
    EXPECT_EQ(v[0], 0);
    EXPECT_EXIT(v[50], ::testing::ExitedWithCode(1), "^Illegal vector index: 50 max index = 49\n$");
    EXPECT_EXIT(v[-1], ::testing::ExitedWithCode(1), "^Illegal vector index: -1 max index = 49\n$");
}
