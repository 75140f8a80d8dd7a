/*
 * Checks the combat screens drawn from fixed pictures and the text of the final victory. It covers
 * the picture tables' sizes and characters, the closing words, how the sparks grow over the
 * quickening frames, which frames and trophy QuickeningScreen shows, and the prize and credits
 * FinalVictory prints. Scene transcripts carry pause markers, so the credits test splits them into
 * lines, each with the pause that follows it. It then compares them with a roll built in the same
 * shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "combat/final_victory.h"
#include "combat/quickening.h"
#include "combat/quickening_pictures.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/quickening_text.h"
#include "tests/rig.h"

namespace {

const std::string ONLY_ONE = "\"There can be only one.\"";

// Counts '*' over the picture's height lines, taking each line as a nul-terminated string.
int Sparks(const Picture& p) {
    int count = 0;
    for (int i = 0; i < p.height; ++i) {
        count += static_cast<int>(std::count(p.lines[i], p.lines[i] + std::strlen(p.lines[i]), '*'));
    }
    return count;
}

// True for a line of only spaces, and for an empty one.
bool Blank(const char* line) { return std::string(line).find_first_not_of(' ') == std::string::npos; }

TEST(CombatPictures, EveryPictureHasItsSize) {
    const struct {
        const char* what;
        const Picture& picture;
        size_t narrowest, widest;
    } cases[] = {
        {"walking figure", WALKING_FIGURE, 22, 23}, {"frame 1", QUICKENING_FRAME_1, 77, 77},
        {"frame 2", QUICKENING_FRAME_2, 1, 78},     {"frame 3", QUICKENING_FRAME_3, 77, 77},
        {"frame 4", QUICKENING_FRAME_4, 77, 77},    {"closing", CLOSING_PICTURE, 75, 78},
        {"trophy", TROPHY_PICTURE, 75, 78},
    };
    for (const auto& c : cases) {
        // Every picture has 23 lines; line lengths stay within each case's bounds, and characters
        // stay within printable ASCII, space to tilde, so no tab or control byte gets into a
        // frame.
        ASSERT_EQ(c.picture.height, 23) << c.what;
        for (int i = 0; i < c.picture.height; ++i) {
            const std::string line = c.picture.lines[i];
            EXPECT_GE(line.size(), c.narrowest) << c.what << " line " << i + 1;
            EXPECT_LE(line.size(), c.widest) << c.what << " line " << i + 1;
            for (const char ch : line) EXPECT_TRUE(ch >= ' ' && ch <= '~') << c.what << " line " << i + 1;
        }
    }
}

TEST(CombatPictures, ClosingWordsAndSparks) {
    // The closing picture leaves its top three lines blank with text on the fifth, and the trophy
    // leaves its top two blank; in both, the fourth line ends with the quoted words.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Blank(CLOSING_PICTURE.lines[i])) << "closing line " << i + 1;
    EXPECT_FALSE(Blank(CLOSING_PICTURE.lines[4]));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(Blank(TROPHY_PICTURE.lines[i])) << "trophy line " << i + 1;
    for (const Picture* p : {&CLOSING_PICTURE, &TROPHY_PICTURE}) {
        const std::string fourth = p->lines[3];
        ASSERT_GE(fourth.size(), ONLY_ONE.size());
        EXPECT_EQ(fourth.substr(fourth.size() - ONLY_ONE.size()), ONLY_ONE);
    }
    // The storm grows: no sparks, then a few, then sparks everywhere.
    EXPECT_EQ(Sparks(QUICKENING_FRAME_1), 0);
    EXPECT_EQ(Sparks(QUICKENING_FRAME_2), 0);
    EXPECT_GT(Sparks(QUICKENING_FRAME_3), 0);
    // The fourth frame must hold more than twice the third frame's sparks.
    EXPECT_GT(Sparks(QUICKENING_FRAME_4), 2 * Sparks(QUICKENING_FRAME_3));
}

// Who is the last one standing is for the fight to say: the adventure's
// last immortal alive, or any duel's victor.
TEST(CombatQuickening, StormAndTrophy) {
    const struct {
        int32_t loserKills;
        bool lastOneStanding;
        bool fourthFrame, trophy;
    } cases[] = {
        {150, false, false, false}, {151, false, true, false}, {150, true, false, true},
        {151, true, true, true},    {0, true, false, true},    {INT_MIN, false, false, false},
        {INT_MAX, true, true, true},
    };
    // The fourth frame shows only when the loser's kills pass 150, so 150 misses it and 151 gets
    // it; the trophy follows lastOneStanding alone, as the 0 and INT_MIN cases show.
    for (const auto& c : cases) {
        Scene scene;
        scene.Run([&] { QuickeningScreen(c.loserKills, c.lastOneStanding); });
        EXPECT_TRANSCRIPT(scene.Transcript(), QuickeningText(c.fourthFrame, c.trophy))
            << c.loserKills << (c.lastOneStanding ? ", the last one standing" : "");
    }
}

// One printed line and the pause that follows it (0 for none).
struct Rolled {
    std::string text;
    int pause;
};

// Split a roll into its lines and their pauses.
std::vector<Rolled> Roll(std::string text) {
    std::vector<Rolled> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string::npos) {
            // -1 never equals a pause the roll expects, so stray text after the last newline fails
            // the comparison.
            lines.push_back({text, -1});  // something after the last line
            break;
        }
        Rolled line{text.substr(0, end), 0};
        text.erase(0, end + 1);
        // A pause marker right after a newline belongs to the line before it: a, newline, [pause
        // 400], b, newline gives a with pause 400 and b with 0.
        if (text.compare(0, 7, "[pause ") == 0) {
            const size_t close = text.find(']');
            line.pause = std::stoi(text.substr(7, close - 7));
            text.erase(0, close + 1);
        }
        lines.push_back(line);
    }
    return lines;
}

const std::string TABS = "\t\t\t\t";

// The credits as they must roll, line by line; a name line is "" here, since
// the people are the game's own.
std::vector<Rolled> CreditsRoll() {
    // Sixty-eight lines in all: the heading, three empty lines, then four roles, each with a name
    // line under it and two empty lines between roles. After them come 24 empty lines and 1 more,
    // THE END, 8 empty lines, the single 4000 pause, 14 empty lines and a last pause-free one.
    std::vector<Rolled> roll = {{"\t" + std::string(22, '-') + "CREDITS" + std::string(21, '-'), 0}};
    auto empty = [&](int count, int pause) { roll.insert(roll.end(), count, Rolled{"", pause}); };
    empty(3, 400);
    bool first = true;
    for (const char* role : {"PROGRAM DESIGN", "PROGRAMMER", "ARTWORK", "RESEARCH"}) {
        if (!first) empty(2, 400);
        first = false;
        roll.push_back({TABS + role, 400});
        // This line stands for the role's name and is checked apart from the others.
        roll.push_back({"", 400});
    }
    empty(24, 400);
    empty(1, 0);
    roll.push_back({TABS + "THE END", 400});
    empty(8, 400);
    empty(1, 4000);
    empty(14, 400);
    empty(1, 0);
    return roll;
}

// The prize, told before the credits roll.
const std::string PRIZE =
    "You are the final one... You have won the prize.\n\n[key]What is the prize?\n[pause 700]"
    "It is the knowledge of all others that surround you...\n"
    "You know what all others are thinking and feeling.\n[pause 2000]"
    "\nCongratulations Thalorian.\n\n[key]";

// Credits: the credits as the final victory rolls them, after the prize.
std::string Credits() {
    Scene scene;
    scene.Run(FinalVictory);
    const std::string transcript = scene.Transcript();
    // When the prize is missing, the whole transcript comes back, so RollLineByLine fails on its
    // start check rather than on a shortened string.
    return transcript.compare(0, PRIZE.size(), PRIZE) == 0 ? transcript.substr(PRIZE.size()) : transcript;
}

TEST(CombatCredits, RollLineByLine) {
    const std::string transcript = Credits();
    // The roll begins with a cleared screen and a 400 pause before the heading.
    const std::string start = Clear() + "[pause 400]";
    ASSERT_EQ(transcript.compare(0, start.size(), start), 0);
    const std::vector<Rolled> got = Roll(transcript.substr(start.size()));
    const std::vector<Rolled> want = CreditsRoll();
    // Checked first, since the loop indexes got by want's 68 entries.
    ASSERT_EQ(got.size(), 68u);
    for (size_t i = 0; i < want.size(); ++i) {
        const size_t line = i + 1;
        EXPECT_EQ(got[i].pause, want[i].pause) << "line " << line;
        if (line == 6 || line == 10 || line == 14 || line == 18) {
            // A name line: four tabs and somebody's name.
            EXPECT_EQ(got[i].text.compare(0, 4, TABS), 0) << "line " << line;
            EXPECT_GT(got[i].text.size(), 5u) << "line " << line;
            EXPECT_EQ(got[i].text.find('\t', 4), std::string::npos) << "line " << line;
        } else {
            EXPECT_EQ(got[i].text, want[i].text) << "line " << line;
        }
    }
}

TEST(CombatCredits, FinalVictoryLeadsIntoTheCredits) {
    Scene scene;
    scene.Run(FinalVictory);
    // The prize, then the screen cleared for the credits' heading.
    const std::string opening = PRIZE + Clear() + "[pause 400]\t" + std::string(22, '-') + "CREDITS";
    // Only the opening is compared, so this test leaves the rest of the credits to RollLineByLine.
    EXPECT_TRANSCRIPT(scene.Transcript().substr(0, opening.size()), opening);
}

}  // namespace
