/*
 * Feeds hostile 32-bit numbers through the combat code and checks that every path finishes. Each
 * test fills immortal records with one value from HOSTILE, or with a pair of them. It scripts the
 * typed keys and the dice draws a Scene hands out, runs one combat routine inside the scene, and
 * then inspects the transcript, the end-of-input flag or the wrapped results. Expected values are
 * computed in 64 bits and cut back with Wrap32, so they match code whose sums wrap in 32 bits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "combat/challengers.h"
#include "combat/fight.h"
#include "combat/narration.h"
#include "combat/quickening.h"
#include "combat/turns.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/rig.h"
#include "toolkit/numbers.h"

// A roster file may carry any 32-bit number in any field. Whatever it holds,
// a fight must go on without a crash: the numbers wrap in 32 bits, random(0)
// is 0 without a throw and random(n) of a negative n throws with that bound.

namespace {

// Both extremes, zero, minus one and a moderate negative; the tests cross these in pairs, giving
// 25 attacker and defender combinations.
const int32_t HOSTILE[] = {INT_MIN, -20, -1, 0, INT_MAX};

// Every number of the record the same.
Stats All(int32_t v) { return {v, v, v, v, v, v, v, v, true}; }

// The largest throw random(bound) can give; no throw at all for bound 0.
std::vector<Draw> Largest(int32_t bound) {
    // A zero bound scripts no draw, because random(0) consumes none.
    if (bound == 0) return {};
    // For a positive bound the largest value is bound - 1; for a negative bound it is -(bound +
    // 1), written so that INT_MIN gives INT_MAX without overflowing and -20 gives 19.
    return {{bound, bound > 0 ? bound - 1 : -(bound + 1)}};
}

// Labels each failure with the attacker's and defender's numbers.
std::string Pair(int32_t a, int32_t d) { return std::to_string(a) + " against " + std::to_string(d); }

TEST(CombatHostile, PlayersBlowsAtAnyNumbers) {
    for (const int32_t a : HOSTILE) {
        for (const int32_t d : HOSTILE) {
            // Whether the first blow's throw of 10 reaches the defense: with a = INT_MAX the sum
            // wraps to INT_MIN + 9, which reaches only d = INT_MIN. That blow scripts its damage
            // draw only when this holds.
            const bool throwTenReaches = Wrap32(int64_t{10} + a) >= d;
            const struct {
                const char* typed;
                std::vector<Draw> dice;
            } blows[] = {
                {"1\nn\n", Then({{20, 9}}, throwTenReaches ? Largest(a) : std::vector<Draw>{})},
                {"1\nn\n", Then({{20, 19}, {20, 0}}, Largest(a))},
                {"2\ny\n", Then({{20, 19}, {20, 19}}, Largest(a))},
                {"3\n2\nn\n", Then({{50, 49}}, Largest(a))},
                {"3\n1\n", {{50, 49}}},
                {"4\nn\n", {{20, 19}, {20, 0}}},
            };
            // Each blow is played twice with the same keys and draws, once in the adventure on
            // Roster and once in the duel on the two player rosters; in both, the attack must
            // finish before the typed keys run out.
            for (const auto& blow : blows) {
                FreshGame();
                Fill(Roster[0], "Tobias Wren", "Wren", All(a));
                Fill(Roster[1], "Garrow Teague", "Garrow", All(d));
                Scene scene(blow.typed, blow.dice);
                scene.Run([] { PlayerAttack(Roster[1], Roster[0], Edition::ADVENTURE); });
                EXPECT_FALSE(scene.EndedByEndOfInput()) << Pair(a, d);

                Fill(Player1Roster[0], "Tobias Wren", "Wren", All(a));
                Fill(Player2Roster[0], "Garrow Teague", "Garrow", All(d));
                Scene duel(blow.typed, blow.dice);
                duel.Run([] { PlayerAttack(Player2Roster[0], Player1Roster[0], Edition::DUEL); });
                EXPECT_FALSE(duel.EndedByEndOfInput()) << Pair(a, d);
            }
        }
    }
}

TEST(CombatHostile, OpponentsBlowsAtAnyNumbers) {
    for (const int32_t a : HOSTILE) {
        for (const int32_t d : HOSTILE) {
            // Same rule as in the player's test, with the opponent now holding a and the defender
            // d.
            const bool throwTenReaches = Wrap32(int64_t{10} + a) >= d;
            const std::vector<Draw> blows[] = {
                Then({{20, 9}}, throwTenReaches ? Largest(a) : std::vector<Draw>{}),
                Then({{20, 19}, {20, 0}}, Largest(a)),
                Then({{20, 19}, {20, 19}}, Largest(a)),
            };
            // No keys are typed; whatever the numbers, the opponent's turn must open with the stab
            // line, which rfind at position 0 checks as a prefix.
            for (const std::vector<Draw>& dice : blows) {
                FreshGame();
                Fill(Roster[0], "Tobias Wren", "Wren", All(d));
                Immortal garrow;
                Fill(garrow, "Garrow Teague", "Garrow", All(a));
                Scene scene("", dice);
                scene.Run([&] { OpponentAttack(Roster[0], garrow); });
                EXPECT_EQ(scene.Transcript().rfind("He attempts to stab you.\n", 0), 0u) << Pair(a, d);
            }
        }
    }
}

TEST(CombatHostile, GainsReportsAndStrangersAtAnyNumbers) {
    for (const int32_t a : HOSTILE) {
        for (const int32_t d : HOSTILE) {
            FreshGame();
            Fill(Roster[0], "Tobias Wren", "Wren", All(a));
            Fill(Roster[1], "Garrow Teague", "Garrow", All(d));
            Scene scene("", {{20, 19}, {20, 19}, {4, 3}, {4, 3}});
            scene.Run([a] {
                // Both turn callbacks return PARTED at once; then each immortal takes the other's
                // quickening, and every report form is printed with the hostile values.
                FightItOut({Roster[0], [] { return TurnEnd::PARTED; }}, {Roster[1], [] { return TurnEnd::PARTED; }});
                ApplyQuickening(Roster[0], Roster[1]);
                ApplyQuickening(Roster[1], Roster[0]);
                HealthReportAboutYou(Roster[0]);
                HealthReport(Roster[1], Roster[0]);
                HealthReport(Roster[1]);
                DamageWords(a, Roster[1]);
            });
            // Each record must end with exactly one more kill, wrapped, so a = INT_MAX expects
            // INT_MIN.
            EXPECT_EQ(Roster[0].kills, Wrap32(int64_t{a} + 1)) << Pair(a, d);
            EXPECT_EQ(Roster[1].kills, Wrap32(int64_t{d} + 1)) << Pair(a, d);
        }
        FreshGame();
        Fill(Roster[0], "Tobias Wren", "Wren", All(a));
        std::vector<Draw> dice = {{76, 75}};
        // Draws for the challenger: one of bound 76, four at bound a, one of bound 500, then one
        // at a + 20 and one at a + 10, each wrapped; for a = -20 the a + 20 draw vanishes because
        // its bound is 0.
        for (const int32_t bound : {a, a, a, a}) dice = Then(dice, Largest(bound));
        dice = Then(Then(dice, {{500, 499}}), Largest(Wrap32(int64_t{a} + 20)));
        dice = Then(dice, Largest(Wrap32(int64_t{a} + 10)));
        Scene scene("", dice);
        Immortal challenger;
        scene.Run([&] { MakeChallenger(challenger, Roster[0]); });
        // Whatever a is, MakeChallenger must leave the challenger alive.
        EXPECT_TRUE(challenger.alive) << a;
    }
}

TEST(CombatHostile, BlowsWrapExactly) {
    const struct {
        const char* what;
        int32_t attack, defense;
        std::vector<Draw> dice;
        std::string told;
        int32_t healthAfter;
    } cases[] = {
        // 19 + INT_MAX + 1 wraps below Garrow's defense; the damage
        // (INT_MAX - 1) x 4 + 4 wraps to -4 and heals him.
        {"attack INT_MAX", INT_MAX, 20, {{20, 19}, {20, 19}, {INT_MAX, INT_MAX - 1}},
         "You hit him with a pathetic attack.  Absolutely pathetic.\n[key]\n", 104},
        // random(0) throws nothing and gives 0: a critical of 12.
        {"attack 0", 0, 0, {{20, 19}, {20, 19}},
         "Critical Hit.\nYou hit him with a meager attack.  Almost no damage is inflicted.\n[key]\n", 88},
        // 18 - 20 + 1 falls short of 0; random(-20) gives up to 19.
        {"attack -20", -20, 0, {{20, 19}, {20, 18}, {-20, 19}},
         "You hit him with a awsomely powerful hit! Much damage is inflicted.\n[key]\n", 20},
    };
    for (const auto& c : cases) {
        FreshGame();
        // Stats are ordered maximum health, health, attack, defense, then four more numbers and a
        // flag.
        Fill(Roster[0], "Tobias Wren", "Wren", {100, 100, c.attack, 20, 5, 409, 10, 3, true});
        Immortal garrow;
        Fill(garrow, "Garrow Teague", "Garrow", {100, 100, 10, c.defense, 5, 483, -40, 265, true});
        Scene scene("1\ny\n", c.dice);
        scene.Run([&] { PlayerAttack(garrow, Roster[0], Edition::ADVENTURE); });
        EXPECT_TRANSCRIPT(scene.Transcript(),
                          "It's your turn to attack. What do you do?\n"
                          "1. Stab\n2. Slash\n3. Targeted Attack\n4. Run Away\n" +
                              c.told)
            << c.what;
        // Garrow starts at 100 health, so healthAfter shows the damage dealt: 104 means -4, 88
        // means 12 and 20 means 80.
        EXPECT_EQ(garrow.health, c.healthAfter) << c.what;
    }
}

TEST(CombatHostile, WholeFightsAtAnyNumbers) {
    std::string typed;
    // Twenty copies of an eight-key pattern give 160 typed lines, enough for a fight driven by
    // real dice.
    for (int i = 0; i < 20; ++i) typed += "1\n2\n3\n1\n3\n2\nn\n2\n";
    unsigned seed = 1;
    for (const int32_t a : HOSTILE) {
        for (const int32_t d : HOSTILE) {
            FreshGame();
            Fill(Roster[0], "Tobias Wren", "Wren", All(a));
            Fill(Roster[1], "Garrow Teague", "Garrow", All(d));
            // A third record with the defender's numbers sits in the roster handed to Fight.
            Fill(Roster[2], "Anselm", "Anselm", All(d));
            Scene scene(typed);
            // Each of the 25 pairs gets its own seed, 1 to 25, so the same throws come back on
            // every run.
            scene.UseRealDice(seed++);
            scene.Run([] { Fight(Roster[0], Roster[1], Roster); });
            // Only a non-empty transcript is required; what matters is that the fight returns at
            // all.
            EXPECT_FALSE(scene.Transcript().empty()) << Pair(a, d);
        }
    }
}

}  // namespace
