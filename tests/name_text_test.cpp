#include "toolkit/name_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace std::string_literals;

TEST(NameText, ControlCharactersAreLeftOutOfATypedName) {
    const struct {
        std::string typed, kept;
    } cases[] = {
        {"Tobias Wren", "Tobias Wren"},
        {"Tab\tHero", "Tab\tHero"},
        {"\x1b]52;c;eA==\x07Hero", "]52;c;eA==Hero"},
        {"He\x7fro\r", "Hero"},
        {"R\xc3\xa9mi \xc2\x9b" "1m", "R\xc3\xa9mi 1m"},
        // Leaving out what stood between must not make a control character.
        {"Ne\xc2\x00\x80ro"s, "Nero"},
        {"Ne\xc2\xc2\x9b\x80ro", "Nero"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutControlCharacters(c.typed), c.kept) << c.typed;
        EXPECT_FALSE(HoldsControlCharacter(c.kept)) << c.typed;
    }
}

TEST(NameText, NoTextKeepsAControlCharacter) {
    std::mt19937 dice(7);
    const std::string bytes = "\x00\x07\x09\x0a\x1b\x7f\x80\x9b\x9f\xa0\xc2\xc3 aZ"s;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = dice() % 12; n > 0; --n) text += bytes[dice() % bytes.size()];
        EXPECT_FALSE(HoldsControlCharacter(WithoutControlCharacters(text))) << text;
    }
}

TEST(NameText, ANameIsCutToWholeCharacters) {
    std::string name = "ab\xc3\xa9";
    CutToWholeCharacters(name, 3);
    EXPECT_EQ(name, "ab");
    name = "ab\xc3\xa9";
    CutToWholeCharacters(name, 4);
    EXPECT_EQ(name, "ab\xc3\xa9");
}

}  // namespace
