/*
 * Checks MakeChallenger, which fills a stranger's record from dice bounded by the signed-in
 * player's numbers and prints nothing. The draws come in a fixed order: the name out of 76, then
 * maxHealth, attack, defense, speed, the age out of 500, alignment and kills. A bound of 0 takes
 * no draw at all. Names collects the name for every index, so the other tests refer to a
 * stranger's name by the draw that picked it.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "combat/challengers.h"
#include "immortals/default_roster.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/rig.h"

namespace {

// Names: every name a stranger may bear, as the dice pick them from 76.
// Against a player of no numbers at all, only the name, the age, the
// alignment and the kills take a throw.
std::vector<std::string> Names() {
    Immortal nobody;
    std::vector<std::string> all;
    for (int32_t i = 0; i < 76; ++i) {
        Immortal stranger;
        // All draws after the name are the lowest possible; only the name matters here.
        Scene scene("", {{76, i}, {500, 0}, {20, 0}, {10, 0}});
        scene.Run([&] { MakeChallenger(stranger, nobody); });
        all.emplace_back(stranger.name.c_str());
    }
    return all;
}

// Splits on runs of whitespace, so doubled spaces or spaces at the ends vanish, and the rejoined
// text below no longer matches the name.
std::vector<std::string> Words(const std::string& name) {
    std::istringstream in(name);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST(CombatChallenger, SeventySixDistinctStrangers) {
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 76u);
    FreshGame();
    BuildDefaultRoster();
    std::set<std::string> known;
    for (int32_t i = 0; i < LiveListLength(Roster); ++i) {
        known.insert(Roster[i].name.c_str());
        known.insert(Roster[i].nickname.c_str());
    }
    int single = 0, epithet = 0, full = 0;
    for (const std::string& name : names) {
        EXPECT_GE(name.size(), 4u) << name;
        EXPECT_LE(name.size(), 23u) << name;
        // A stranger must share no name or nickname with any immortal on the built-in live list.
        EXPECT_EQ(known.count(name), 0u) << name << " is a known immortal";
        const std::vector<std::string> words = Words(name);
        // Words are single-spaced, with no space at either end.
        std::string joined;
        for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
        EXPECT_EQ(joined, name) << name;
        if (words.size() == 1) {
            ++single;
        } else if (words.size() == 3 && words[1] == "the") {
            ++epithet;
        } else {
            EXPECT_EQ(words.size(), 2u) << name;
            ++full;
        }
    }
    // All 76 draws give distinct names: 16 single words, 4 epithets and 56 two-word names.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 76u);
    EXPECT_EQ(single, 16);
    EXPECT_EQ(epithet, 4);
    EXPECT_EQ(full, 56);
}

// The player's numbers that a stranger is measured against.
struct Measure {
    int32_t maxHealth, attack, defense, speed, alignment, kills;
};

// What the stranger comes out with; his health is his maxHealth.
struct Stranger {
    // nameIndex is the draw out of 76 and indexes Names().
    int32_t nameIndex, maxHealth, attack, defense, speed, age, alignment, kills;
};

struct Ambush {
    const char* what;
    Measure player;
    std::vector<Draw> dice;
    Stranger made;
};

// SignInWren: the player, Tobias Wren, whom strangers are measured against.
Immortal& SignInWren(const Measure& m) {
    Fill(Roster[2], "Tobias Wren", "Wren",
         {m.maxHealth, 1, m.attack, m.defense, m.speed, 409, m.alignment, m.kills, true});
    return Roster[2];
}

void ExpectStranger(const Immortal& challenger, const Stranger& s, const std::vector<std::string>& names,
                    const char* what) {
    EXPECT_STREQ(challenger.name.c_str(), names[s.nameIndex].c_str()) << what;
    // The nickname is the full name as well.
    EXPECT_STREQ(challenger.nickname.c_str(), names[s.nameIndex].c_str()) << what;
    EXPECT_EQ(challenger.maxHealth, s.maxHealth) << what;
    EXPECT_EQ(challenger.health, s.maxHealth) << what;
    EXPECT_EQ(challenger.attack, s.attack) << what;
    EXPECT_EQ(challenger.defense, s.defense) << what;
    EXPECT_EQ(challenger.speed, s.speed) << what;
    EXPECT_EQ(challenger.age, s.age) << what;
    EXPECT_EQ(challenger.alignment, s.alignment) << what;
    EXPECT_EQ(challenger.kills, s.kills) << what;
    EXPECT_TRUE(challenger.alive) << what;
}

TEST(CombatChallenger, NeverStrongerThanThePlayer) {
    const std::vector<std::string> names = Names();
    // maxHealth, attack and speed are the draw plus one, under the player's own value. Defense is
    // 10 plus half the draw under the player's defense, so draw 20 gives 20 and draw 9 gives 14.
    // The age is 20 plus the draw. The alignment draws under the player's alignment plus 20 and
    // becomes minus half the draw, so 119 gives -59. Kills is the draw under the player's kills
    // plus 10.
    const Ambush cases[] = {
        {"a weakling, lowest draws", {1, 1, 10, 1, -19, 0},
         {{76, 0}, {1, 0}, {1, 0}, {10, 0}, {1, 0}, {500, 0}, {1, 0}, {10, 0}},
         {0, 1, 1, 10, 1, 20, 0, 0}},
        {"a weakling, highest draws", {1, 1, 10, 1, -19, 0},
         {{76, 75}, {1, 0}, {1, 0}, {10, 9}, {1, 0}, {500, 499}, {1, 0}, {10, 9}},
         {75, 1, 1, 14, 1, 519, 0, 9}},
        {"defense 21, highest", {1721, 98, 21, 23, 100, 165},
         {{76, 40}, {1721, 1720}, {98, 97}, {21, 20}, {23, 22}, {500, 88}, {120, 119}, {175, 174}},
         {40, 1721, 98, 20, 23, 108, -59, 174}},
        {"defense 21, lowest", {1721, 98, 21, 23, 100, 165},
         {{76, 7}, {1721, 0}, {98, 0}, {21, 0}, {23, 0}, {500, 0}, {120, 0}, {175, 0}},
         {7, 1, 1, 10, 1, 20, 0, 0}},
        {"alignment 100, draw 1 halves to 0", {30, 2, 11, 2, 100, 2},
         {{76, 1}, {30, 29}, {2, 1}, {11, 1}, {2, 1}, {500, 1}, {120, 1}, {12, 11}},
         {1, 30, 2, 10, 2, 21, 0, 11}},
        {"alignment -20: nothing to draw", {30, 2, 11, 2, -20, 2},
         {{76, 2}, {30, 3}, {2, 0}, {11, 10}, {2, 0}, {500, 5}, {12, 3}},
         {2, 4, 1, 15, 1, 25, 0, 3}},
        {"alignment -30: the bound is -10", {30, 2, 11, 2, -30, 2},
         {{76, 2}, {30, 3}, {2, 0}, {11, 10}, {2, 0}, {500, 5}, {-10, 9}, {12, 3}},
         {2, 4, 1, 15, 1, 25, -4, 3}},
    };
    // At alignment -20 the bound would be 0, so no draw is taken and the alignment is 0; at -30
    // the bound of -10 still yields a draw, and 9 gives -4.
    for (const Ambush& a : cases) {
        FreshGame();
        const Immortal& wren = SignInWren(a.player);
        Immortal challenger;
        Scene scene("", a.dice);
        scene.Run([&] { MakeChallenger(challenger, wren); });
        // MakeChallenger prints nothing.
        EXPECT_EQ(scene.Transcript(), "") << a.what;
        ExpectStranger(challenger, a.made, names, a.what);
    }
}

TEST(CombatChallenger, EachAmbushIsANewStranger) {
    const std::vector<std::string> names = Names();
    FreshGame();
    const Immortal& wren = SignInWren({243, 21, 32, 26, 350, 84});
    Immortal challenger;
    // The bounds come from the player: maxHealth 243, attack 21, defense 32, speed 26, alignment
    // 350 plus 20 and kills 84 plus 10.
    Scene first("", {{76, 3}, {243, 200}, {21, 20}, {32, 31}, {26, 25}, {500, 400}, {370, 369}, {94, 93}});
    first.Run([&] { MakeChallenger(challenger, wren); });
    ExpectStranger(challenger, {3, 201, 21, 25, 26, 420, -184, 93}, names, "first");
    // The fight left him beheaded; a record made again holds nothing of it.
    challenger.health = -1;
    challenger.alive = false;

    Scene second("", {{76, 60}, {243, 9}, {21, 0}, {32, 0}, {26, 4}, {500, 1}, {370, 0}, {94, 0}});
    second.Run([&] { MakeChallenger(challenger, wren); });
    // Reused, the record has every field set afresh, health and alive included.
    ExpectStranger(challenger, {60, 10, 1, 10, 5, 21, 0, 0}, names, "second");
}

}  // namespace
