/*
 * Checks the player's turn, PlayerAttack, and the computer's stab, OpponentAttack, through tables
 * of typed answers and scripted dice. A Draw pairs a bound with the value it yields, and the case
 * names count a throw as that value plus one, so {20, 8} is a throw of 9. The TURNS table runs
 * twice. Once it runs in the adventure edition, with the signed-in Roster[0] striking. Once it
 * runs in the duel, with Player1Roster[0] striking while Roster[0] holds different numbers; both
 * runs must print the same text after the menu and leave the same health.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/turns.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/rig.h"

namespace {

// Only this opening line differs between the editions; the menu and everything after it are
// shared.
const std::string ADVENTURE_OPENING = "It's your turn to attack. What do you do?\n";
const std::string DUEL_OPENING = "What do you do?\n";
const std::string MENU = "1. Stab\n2. Slash\n3. Targeted Attack\n4. Run Away\n";
const std::string TARGETS = "Targeted Attack\n1. Neck\n2. Groin\n";
// Asked whenever a stab, a slash, a groin hit or a failed escape finds the opponent at 0 or below;
// the neck beheading skips it.
const std::string QUESTION = "Garrow is dead.  Do you wish to take his head?(Y/N): ";
// Printed for a spared opponent, after which PlayerAttack returns true.
const std::string SPARED =
    "You have decided to spare your opponents life. Perhaps you will \nfight another day.\n\n";
const std::string TAKEN = "You cut off Garrow's head.\nYou feel the quickening coming...\n";
// Damage is 4 times the damage throw: throw 1 deals 4 (pathetic), throw 3 deals 12 (this meager
// blow), throw 5 deals 20 (average) and throw 10 deals 40 (well placed). A critical or a groin hit
// triples it, so a critical throw 5 deals 60 and a critical throw 10 deals 120.
const std::string MEAGER = "with a meager attack.  Almost no damage is inflicted.\n";

// Wren strikes with attack 10 and speed 5 at Garrow, defense 20 and speed 5,
// so a throw of 10 is the least that gets past Garrow's guard.
const Stats WREN = {100, 100, 10, 15, 5, 409, 10, 3, true};
// In the duel the signed-in adventure player must play no part at all.
const Stats BYSTANDER = {100, 100, 7, 15, 50, 409, 10, 3, true};

// Defense 20 and speed 5 are what the dice in TURNS are set against; only the health varies by
// case.
void MeetGarrow(Immortal& garrow, int32_t health) {
    Fill(garrow, "Garrow Teague", "Garrow", {100, health, 10, 20, 5, 483, -40, 265, true});
}

struct Turn {
    const char* what;
    // The answers in the order they are read, the menu choice first.
    const char* typed;
    std::vector<Draw> dice;
    // Garrow's health before the turn.
    int32_t healthBefore;
    std::string told;  // everything after the menu
    // PlayerAttack's expected result: true only for an escape or a spared opponent.
    bool ended;
    int32_t healthAfter;
};

// A throw of 1 always misses. Otherwise the throw plus Wren's attack of 10 must reach Garrow's
// defense of 20, so 9 + 10 is blocked and 10 + 10 hits. A throw of 20 hits and takes a check
// throw, and a check plus the attack that reaches the defense makes the hit critical. A menu
// answer out of range repeats the error until a valid one is typed.
const Turn TURNS[] = {
    {"stab, throw 1", "1\n", {{20, 0}}, 100, "You completely missed Garrow.\n\n", false, 100},
    {"slash, throw 1", "2\n", {{20, 0}}, 100, "You completely missed Garrow.\n\n", false, 100},
    {"stab, 9 + 10 falls short of 20", "1\n", {{20, 8}}, 100, "He blocks your stab.\n[key]\n", false, 100},
    {"slash, 9 + 10 falls short of 20", "2\n", {{20, 8}}, 100, "He blocks your blow.\n[key]\n", false, 100},
    {"stab, 10 + 10 reaches 20", "1\n", {{20, 9}, {10, 2}}, 100, "You stab him " + MEAGER + "[key]\n", false, 88},
    {"slash, throw 19", "2\n", {{20, 18}, {10, 9}}, 100,
     "You slash him with a well placed attack.\n[key]\n", false, 60},
    {"stab, throw 20, check 19 short of 20", "1\n", {{20, 19}, {20, 8}, {10, 4}}, 100,
     "You hit him with an average attack.\n[key]\n", false, 80},
    {"stab, throw 20, check 20 critical", "1\n", {{20, 19}, {20, 9}, {10, 4}}, 100,
     "Critical Hit.\nYou hit him with an excellent hit.  Much pain has been inflicted.\n[key]\n", false, 40},
    {"slash, throw 20, critical", "2\n", {{20, 19}, {20, 19}, {10, 0}}, 100,
     "Critical Hit.\nYou hit him " + MEAGER + "[key]\n", false, 88},
    {"slash, throw 20, ordinary", "2\n", {{20, 19}, {20, 0}, {10, 0}}, 100,
     "You hit him with a pathetic attack.  Absolutely pathetic.\n[key]\n", false, 96},
    {"stab to exactly 0, spared", "1\nn\n", {{20, 9}, {10, 2}}, 12,
     "You stab him " + MEAGER + "[key]\n" + QUESTION + SPARED, true, 0},
    {"critical far below 0, head taken", "1\ny\n", {{20, 19}, {20, 19}, {10, 9}}, 50,
     "Critical Hit.\nYou hit him with a awsomely powerful hit! Much damage is inflicted.\n[key]\n" + QUESTION +
         TAKEN,
     false, -70},
    {"neck, draw 49", "3\n1\n", {{50, 49}}, 100,
     TARGETS + "You cut his head clean off.\nYou feel the power of the quickening starting...\n[pause 1500]", false,
     -1},
    {"neck, draw 48", "3\n1\n", {{50, 48}}, 100, TARGETS + "He blocks your attempted beheading.\n\n", false, 100},
    {"neck, draw 0", "3\n1\n", {{50, 0}}, 100, TARGETS + "He blocks your attempted beheading.\n\n", false, 100},
    {"groin, draw 45", "3\n2\n", {{50, 45}}, 100,
     TARGETS + "He blocks your attempted groin hit...\nHe protects the area well.\n\n", false, 100},
    {"groin, draw 0", "3\n2\n", {{50, 0}}, 100,
     TARGETS + "He blocks your attempted groin hit...\nHe protects the area well.\n\n", false, 100},
    {"groin, draw 46", "3\n2\n", {{50, 46}, {10, 0}}, 100,
     TARGETS + "You strike a powerful hit to the groin.\nYou hit him " + MEAGER + "\n", false, 88},
    {"groin, draw 49, head taken", "3\n2\ny\n", {{50, 49}, {10, 9}}, 100,
     TARGETS + "You strike a powerful hit to the groin.\n"
               "You hit him with a awsomely powerful hit! Much damage is inflicted.\n\n" +
         QUESTION + TAKEN,
     false, -20},
    {"escape, 10 + 5 beats 9 + 5", "4\n", {{20, 10}, {20, 9}}, 100, "You get away.\n", true, 100},
    {"escape from a beaten man", "4\n", {{20, 1}, {20, 0}}, 0, "You get away.\n", true, 0},
    {"escape fails on a tie", "4\n", {{20, 5}, {20, 5}}, 100, "You don't get away.  He catches up to you.\n\n",
     false, 100},
    {"failed escape from a beaten man", "4\nn\n", {{20, 0}, {20, 19}}, -3,
     "You don't get away.  He catches up to you.\n\n" + QUESTION + SPARED, true, -3},
    {"menu answers out of range", "5\n0\nfour\n1\n", {{20, 0}}, 100,
     "Must be between 1 and 4.\nMust be between 1 and 4.\nMust be between 1 and 4.\n"
     "You completely missed Garrow.\n\n",
     false, 100},
    {"target answers out of range", "3\n3\n0\n1\n", {{50, 0}}, 100,
     TARGETS + "Must be between 1 and 2.\nMust be between 1 and 2.\nHe blocks your attempted beheading.\n\n", false,
     100},
};

// A targeted attack throws once out of 50: at the neck only 49 beheads, leaving health -1 with no
// question, and at the groin 46 to 49 hit. An escape succeeds only when Wren's draw plus speed
// beats Garrow's, and a tie fails.
TEST(CombatAttack, AdventurePlayerTakesEveryBranch) {
    for (const Turn& t : TURNS) {
        FreshGame();
        Fill(Roster[0], "Tobias Wren", "Wren", WREN);
        Immortal garrow;
        MeetGarrow(garrow, t.healthBefore);
        Scene scene(t.typed, t.dice);
        // Starts opposite to the expected value, so a PlayerAttack that never assigned it would
        // fail.
        bool ended = !t.ended;
        scene.Run([&] { ended = PlayerAttack(garrow, Roster[0], Edition::ADVENTURE); });
        EXPECT_TRANSCRIPT(scene.Transcript(), ADVENTURE_OPENING + MENU + t.told) << t.what;
        EXPECT_EQ(ended, t.ended) << t.what;
        EXPECT_EQ(garrow.health, t.healthAfter) << t.what;
        // PlayerAttack leaves Garrow's alive flag set in every row, even where his head is taken.
        EXPECT_TRUE(garrow.alive) << t.what;
    }
}

TEST(CombatAttack, DuelPlayerStrikesWithHisOwnNumbers) {
    for (const Turn& t : TURNS) {
        FreshGame();
        // Roster[0] gets attack 7 and speed 50; had the duel read these instead of
        // Player1Roster[0]'s numbers, hits, blocks and escapes would come out differently.
        Fill(Roster[0], "Tobias Wren", "Wren", BYSTANDER);
        Fill(Player1Roster[0], "Tobias Wren", "Wren", WREN);
        MeetGarrow(Player2Roster[0], t.healthBefore);
        Scene scene(t.typed, t.dice);
        bool ended = !t.ended;
        scene.Run([&] { ended = PlayerAttack(Player2Roster[0], Player1Roster[0], Edition::DUEL); });
        EXPECT_TRANSCRIPT(scene.Transcript(), DUEL_OPENING + MENU + t.told) << t.what;
        EXPECT_EQ(ended, t.ended) << t.what;
        EXPECT_EQ(Player2Roster[0].health, t.healthAfter) << t.what;
        // The striker's own health is untouched by his turn, even when an escape fails.
        EXPECT_EQ(Player1Roster[0].health, 100) << t.what;
    }
}

// With Garrow at 4, throw 10 plus attack 10 reaches defense 20, and the damage throw of 1 deals 4,
// leaving exactly 0, so the question is always asked.
TEST(CombatAttack, OnlyNSparesTheBeatenMan) {
    const struct {
        const char* typed;
        bool spared;
        const char* left;
    } answers[] = {
        {"n\n", true, "\n"},      {"N\n", true, "\n"},   {"no\n", true, "o\n"}, {"\n\n  y\n", false, "\n"},
        {"Y\n", false, "\n"},     {"yes\n", false, "es\n"}, {"x\n", false, "\n"}, {"4\n", false, "\n"},
    };
    // Only an answer starting with n or N spares; y, x and 4 all take the head. Blank lines and
    // spaces before the answer are skipped, and one character is read, so "no" leaves "o" and the
    // newline.
    for (const auto& a : answers) {
        FreshGame();
        Fill(Roster[0], "Tobias Wren", "Wren", WREN);
        Immortal garrow;
        MeetGarrow(garrow, 4);
        Scene scene(std::string("1\n") + a.typed, {{20, 9}, {10, 0}});
        bool ended = false;
        scene.Run([&] { ended = PlayerAttack(garrow, Roster[0], Edition::ADVENTURE); });
        const std::string blow = "You stab him with a pathetic attack.  Absolutely pathetic.\n[key]\n";
        EXPECT_TRANSCRIPT(scene.Transcript(), ADVENTURE_OPENING + MENU + blow + QUESTION + (a.spared ? SPARED : TAKEN))
            << a.typed;
        EXPECT_EQ(ended, a.spared) << a.typed;
        EXPECT_EQ(garrow.health, 0) << a.typed;
        EXPECT_EQ(scene.RemainingInput(), a.left) << a.typed;
    }
}

struct Riposte {
    const char* what;
    // Wren's defense and health; Garrow always strikes with attack 10.
    int32_t defense, healthBefore;
    std::vector<Draw> dice;
    std::string told;  // everything after "He attempts to stab you."
    int32_t healthAfter;
};

// The computer's stab follows the player's hit rules, with Garrow's attack 10 against Wren's
// defense. A throw of 1 misses even where 1 + 10 would beat defense 5, and a throw of 20 hits even
// where no check can make it critical. The key wait after a blow comes only while Wren keeps
// health above 0: 13 - 12 leaves 1 and waits, and 12 - 12 leaves 0 and does not.
TEST(CombatOpponent, ComputerStabsAtThePlayer) {
    const Riposte cases[] = {
        {"throw 1 misses though 1 + 10 beats defense 5", 5, 100, {{20, 0}}, "He completely missed you.\n\n[key]", 100},
        {"9 + 10 falls short of 20", 20, 100, {{20, 8}}, "You block his sword.\n\n[key]", 100},
        {"10 + 10 reaches 20", 20, 100, {{20, 9}, {10, 2}}, "He hits you " + MEAGER + "\n[key]", 88},
        {"throw 19", 20, 100, {{20, 18}, {10, 6}}, "He hits you with an average attack.\n\n[key]", 72},
        {"throw 20 against a defense no check reaches", 100, 100, {{20, 19}, {20, 19}, {10, 0}},
         "He hit you with a pathetic attack.  Absolutely pathetic.\n\n[key]", 96},
        {"throw 20, check 20 critical", 20, 100, {{20, 19}, {20, 9}, {10, 4}},
         "Critical Hit.\nHe hit you with an excellent hit.  Much pain has been inflicted.\n\n[key]", 40},
        {"throw 20, check 19 ordinary", 20, 100, {{20, 19}, {20, 8}, {10, 4}},
         "He hit you with an average attack.\n\n[key]", 80},
        {"a hit that leaves 1", 20, 13, {{20, 9}, {10, 2}}, "He hits you " + MEAGER + "\n[key]", 1},
        {"a hit to exactly 0: no key", 20, 12, {{20, 9}, {10, 2}}, "He hits you " + MEAGER + "\n", 0},
        {"a critical far below 0: no key", 20, 10, {{20, 19}, {20, 19}, {10, 9}},
         "Critical Hit.\nHe hit you with a awsomely powerful hit! Much damage is inflicted.\n\n", -110},
    };
    for (const Riposte& c : cases) {
        FreshGame();
        Fill(Roster[1], "Tobias Wren", "Wren", {100, c.healthBefore, 10, c.defense, 5, 409, 10, 3, true});
        Immortal garrow;
        MeetGarrow(garrow, 100);
        Scene scene("", c.dice);
        // The record attacked comes first and the striker second.
        scene.Run([&] { OpponentAttack(Roster[1], garrow); });
        EXPECT_TRANSCRIPT(scene.Transcript(), "He attempts to stab you.\n" + c.told) << c.what;
        EXPECT_EQ(Roster[1].health, c.healthAfter) << c.what;
        // Garrow's own health does not change on his turn.
        EXPECT_EQ(garrow.health, 100) << c.what;
    }
}

}  // namespace
