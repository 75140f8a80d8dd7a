/*
 * Checks Fight from initiative to its end, along with what it uses: FightItOut for the turn order,
 * IsLastAlive for the roster count and ApplyQuickening for a victor's gains. A fight here ends in
 * one of three ways. The two may part, by escape or mercy, which heals both to maxHealth and makes
 * Fight return false. The player may take a head and gain from the loser, with Fight returning
 * true only if he is then the last one alive. Or the player may lose his head, and Fight returns
 * true. Expected transcripts splice in the closing screens by playing them separately.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "combat/fight.h"
#include "combat/final_victory.h"
#include "combat/quickening.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/rig.h"

namespace {

const std::string OPENING =
    "It's your turn to attack. What do you do?\n1. Stab\n2. Slash\n3. Targeted Attack\n4. Run Away\n";
// Asked when the player's blow leaves Garrow at 0 or below.
const std::string QUESTION = "Garrow is dead.  Do you wish to take his head?(Y/N): ";
// 40 damage, from the damage draw of 9 with no critical.
const std::string WELL_PLACED_STAB = "You stab him with a well placed attack.\n[key]\n";

// Initiative: Wren and Garrow both have speed 5, so equal draws give Wren
// the first turn and a higher draw for Garrow gives it to him.
const std::vector<Draw> WREN_FIRST = {{20, 0}, {20, 0}};
// Garrow's draw of 1 makes 6 against Wren's 5.
const std::vector<Draw> GARROW_FIRST = {{20, 0}, {20, 1}};

// Wren, the player; Garrow, whom he meets; Anselm, elsewhere in Paris,
// decides whether a victory is the last one.
void MeetInParis(int32_t wrensHealth, int32_t garrowsHealth, bool anselmLives) {
    // FreshGame leaves the other slots empty, so the live list ends after Anselm.
    FreshGame();
    Fill(Roster[0], "Tobias Wren", "Wren", {100, wrensHealth, 10, 20, 5, 409, 10, 3, true});
    Fill(Roster[1], "Garrow Teague", "Garrow", {100, garrowsHealth, 10, 20, 5, 483, -40, 151, true});
    // Once Garrow falls, Anselm's alive flag decides whether the player is the last one alive.
    Fill(Roster[2], "Anselm", "Anselm", {231, 231, 19, 24, 10, 2000, 1500, 102, anselmLives});
}

// What the closing screens print, as played on their own with the roster as
// the fight left it.
std::string Played(void (*screens)()) {
    // A Scene with no typing and no dice. Played is called inside the expectation, after the fight
    // has run, so the screens see the roster as the fight left it.
    Scene scene;
    scene.Run(screens);
    return scene.Transcript();
}
// 151 is Garrow's kills; IsLastAlive is read when the screen is played.
void QuickeningFor151Heads() { QuickeningScreen(151, IsLastAlive(Roster)); }
// The challenger has no kills.
void QuickeningForNoHeads() { QuickeningScreen(0, IsLastAlive(Roster)); }

// Comparing the printed forms shows every field of both records when they differ.
void ExpectStats(const Immortal& r, const Stats& s) { EXPECT_EQ(Shown(StatsOf(r)), Shown(s)) << r.name; }

TEST(CombatFight, EscapeOnTheFirstTurnHealsBoth) {
    // Wren at 50 and Garrow at 70 are both healed to 100 after the escape; the draws of 10 and 9
    // are the escape throws.
    MeetInParis(50, 70, true);
    Scene scene("4\n", Then(WREN_FIRST, {{20, 10}, {20, 9}}));
    bool over = true;
    scene.Run([&] { over = Fight(Roster[0], Roster[1], Roster); });
    EXPECT_TRANSCRIPT(scene.Transcript(), OPENING + "You get away.\nGarrow Teague is injured.\n\n[key]");
    EXPECT_FALSE(over);
    ExpectStats(Roster[0], {100, 100, 10, 20, 5, 409, 10, 3, true});
    ExpectStats(Roster[1], {100, 100, 10, 20, 5, 483, -40, 151, true});
}

TEST(CombatFight, MercyEndsTheFightWithoutGains) {
    MeetInParis(60, 40, true);
    // Garrow goes first and misses with a throw of 1. Wren's stab, a throw of 10, deals 40 and
    // leaves Garrow at 0, and answering n spares him: both are healed and nobody gains.
    Scene scene("1\nn\n", Then(GARROW_FIRST, {{20, 0}, {20, 9}, {10, 9}}));
    bool over = true;
    scene.Run([&] { over = Fight(Roster[0], Roster[1], Roster); });
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      "He attempts to stab you.\nHe completely missed you.\n\n[key]You are injured.\n\n[key]" +
                          OPENING + WELL_PLACED_STAB + QUESTION +
                          "You have decided to spare your opponents life. Perhaps you will \n"
                          "fight another day.\n\nGarrow Teague is almost dead.\n\n[key]");
    EXPECT_FALSE(over);
    ExpectStats(Roster[0], {100, 100, 10, 20, 5, 409, 10, 3, true});
    ExpectStats(Roster[1], {100, 100, 10, 20, 5, 483, -40, 151, true});
}

TEST(CombatFight, HeadTakenAfterTheQuestion) {
    for (const bool anselmLives : {true, false}) {
        MeetInParis(100, 40, anselmLives);
        // A stab throw of 10 deals 40, leaving Garrow at 0; y takes his head, and the draw of 3
        // out of 4 is the quickening's luck.
        Scene scene("1\ny\n", Then(WREN_FIRST, {{20, 9}, {10, 9}, {4, 3}}));
        bool over = anselmLives;
        scene.Run([&] { over = Fight(Roster[0], Roster[1], Roster); });
        EXPECT_TRANSCRIPT(scene.Transcript(),
                          OPENING + WELL_PLACED_STAB + QUESTION +
                              "You cut off Garrow's head.\nYou feel the quickening coming...\n"
                              "Garrow Teague is almost dead.\n\n[key]" +
                              Played(QuickeningFor151Heads) + (anselmLives ? "" : Played(FinalVictory)));
        // The fight ends the game only when no other immortal on the list is alive.
        EXPECT_EQ(over, !anselmLives);
        // Garrow's numbers: attack 10, defense 20, maxHealth 100, speed 5,
        // alignment -40; the lucky draw of 3 adds one to the attack.
        ExpectStats(Roster[0], {125, 125, 13, 22, 6, 409, 20, 4, true});
        // The loser keeps his numbers; only health 0 and alive false mark him.
        ExpectStats(Roster[1], {100, 0, 10, 20, 5, 483, -40, 151, false});
    }
}

TEST(CombatFight, NeckBlowBeheadsAChallenger) {
    for (const bool anselmLives : {true, false}) {
        MeetInParis(100, 100, anselmLives);
        // Garrow is taken off the living, so only Anselm decides the count; the challenger is not
        // in the roster.
        Roster[1].alive = false;
        Immortal challenger;
        Fill(challenger, "Mattias Oberg", "Mattias Oberg", {200, 150, 8, 14, 3, 90, -12, 0, true});
        // Equal draws give Wren the first turn; 49 out of 50 is the neck blow and 2 out of 4 the
        // luck.
        Scene scene("3\n1\n", {{20, 0}, {20, 0}, {50, 49}, {4, 2}});
        bool over = anselmLives;
        scene.Run([&] { over = Fight(Roster[0], challenger, Roster); });
        // A beheaded man of more than 100 health still has a share of 0.
        EXPECT_TRANSCRIPT(scene.Transcript(),
                          OPENING + "Targeted Attack\n1. Neck\n2. Groin\nYou cut his head clean off.\n"
                                    "You feel the power of the quickening starting...\n[pause 1500]"
                                    "Mattias Oberg is almost dead.\n\n[key]" +
                              Played(QuickeningForNoHeads) + (anselmLives ? "" : Played(FinalVictory)));
        EXPECT_EQ(over, !anselmLives);
        EXPECT_EQ(IsLastAlive(Roster), !anselmLives);
        // Gains from the challenger: maxHealth 100 + 200/4 = 150, attack 10 + 8/4 = 12, defense 20
        // + (14 - 10)/4 = 21, speed 5 + 3/4 = 5, alignment 10 - (-12)/4 = 13, and kills 3 + 1.
        ExpectStats(Roster[0], {150, 150, 12, 21, 5, 409, 13, 4, true});
        // The neck blow left his health at -1.
        ExpectStats(challenger, {200, -1, 8, 14, 3, 90, -12, 0, false});
    }
}

TEST(CombatFight, PlayerLosesHisHead) {
    FreshGame();
    Fill(Roster[0], "Garrow Teague", "Garrow", {100, 100, 10, 20, 5, 483, -40, 151, true});
    Fill(Roster[1], "Tobias Wren", "Wren", {100, 12, 10, 20, 5, 409, 10, 3, true});
    // Garrow goes first: throw 10 plus attack 10 reaches Wren's defense 20, and the damage throw
    // of 3 deals 12, leaving Wren at exactly 0, so no key follows the blow; the draw of 0 out of 4
    // is Garrow's luck.
    Scene scene("", Then(GARROW_FIRST, {{20, 9}, {10, 2}, {4, 0}}));
    bool over = false;
    scene.Run([&] { over = Fight(Roster[1], Roster[0], Roster); });
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      "He attempts to stab you.\nHe hits you with a meager attack.  Almost no damage is inflicted.\n\n"
                      "\n[key]You fall to the ground\n[pause 500].\n[pause 500].\n[pause 500].\n[pause 500]" +
                          Clear() +
                          "[pause 3000]------------------------SLICE!!!-------------------------\n[pause 1500]"
                          "\n\nGarrow Teague has taken your head.\n\n\n[pause 1500]"
                          "There can be only one.\n\n\n[pause 1500]");
    // Losing his head ends the game.
    EXPECT_TRUE(over);
    ExpectStats(Roster[1], {100, 0, 10, 20, 5, 409, 10, 3, false});
    // Garrow gains from Wren as any victor does: maxHealth 100 + 25, alignment -40 - 10/4 = -42,
    // kills 151 + 1.
    ExpectStats(Roster[0], {125, 125, 12, 22, 6, 483, -42, 152, true});
}

// Each side's total is speed plus a draw of 20, and a tie goes to the first side: 5 + 19 against
// 10 + 14 is his turn. The cases expect the sum to wrap in 32 bits, so INT_MAX + 19 turns negative
// and loses to 0 + 0.
TEST(CombatFight, InitiativeGoesToTheFasterThrow) {
    const struct {
        int32_t mySpeed, hisSpeed, myDraw, hisDraw;
        bool mine;
    } cases[] = {
        {5, 5, 0, 0, true},     {5, 5, 0, 1, false},        {5, 10, 19, 14, true}, {5, 10, 18, 14, false},
        {0, 0, 19, 0, true},    {INT_MAX, 0, 19, 0, false}, {-5, INT_MIN, 0, 0, true},
    };
    for (const auto& c : cases) {
        Immortal me, him;
        Fill(me, "Tobias Wren", "Wren", {100, 100, 10, 20, c.mySpeed, 409, 10, 3, true});
        Fill(him, "Garrow Teague", "Garrow", {100, 100, 10, 20, c.hisSpeed, 483, -40, 151, true});
        // Whoever has the first turn ends the fight there.
        bool mine = !c.mine;
        // A FightSide pairs a record with the turn it plays; returning PARTED ends the fight after
        // that first turn.
        const FightSide first = {me, [&] { mine = true; return TurnEnd::PARTED; }};
        const FightSide second = {him, [&] { mine = false; return TurnEnd::PARTED; }};
        Scene scene("", {{20, c.myDraw}, {20, c.hisDraw}});
        scene.Run([&] { FightItOut(first, second); });
        // The only output is the key wait after the parting.
        EXPECT_EQ(scene.Transcript(), "[key]");
        EXPECT_EQ(mine, c.mine) << c.mySpeed << "+" << c.myDraw << " against " << c.hisSpeed << "+" << c.hisDraw;
    }
}

// IsLastAlive walks the names up to the first empty one and is true only when exactly one of them
// is alive, whichever slot that is.
TEST(CombatFight, LastAliveCountsTheLiveListOnly) {
    const struct {
        const char* what;
        std::vector<bool> alive;  // the live list, slot by slot
        bool last;
    } cases[] = {
        {"nobody", {}, false},
        {"the player alone", {true}, true},
        {"two alive", {true, true}, false},
        {"the others dead", {false, true, false}, true},
        {"all dead", {false, false}, false},
    };
    for (const auto& c : cases) {
        FreshGame();
        for (size_t i = 0; i < c.alive.size(); ++i) {
            Fill(Roster[static_cast<int32_t>(i)], "Orin Vale", "Orin", {60, 60, 5, 12, 3, 200, 0, 0, c.alive[i]});
        }
        // Beyond the first empty name nobody counts.
        Fill(Roster[static_cast<int32_t>(c.alive.size()) + 1], "Petra Hask", "Petra",
             {50, 50, 4, 11, 2, 90, 0, 1, true});
        EXPECT_EQ(IsLastAlive(Roster), c.last) << c.what;
    }
    // A full roster is walked to its last slot and no further.
    for (const int32_t living : {1, 2}) {
        FreshGame();
        for (int32_t i = 0; i < ROSTER_SLOTS; ++i) {
            // Only the last `living` slots are alive.
            Fill(Roster[i], "Orin Vale", "Orin", {60, 60, 5, 12, 3, 200, 0, 0, i >= ROSTER_SLOTS - living});
        }
        EXPECT_EQ(IsLastAlive(Roster), living == 1) << living << " living of 50";
    }
}

struct Gain {
    const char* what;
    Stats loser;
    int32_t luck;  // the draw of random(4)
    // The victor's attack, defense, maxHealth, speed and alignment after.
    int32_t attack, defense, maxHealth, speed, alignment;
};

// Each gain is a quarter of the loser's value, truncated toward zero: maxHealth, attack and speed
// add it, and alignment subtracts it. Defense adds a quarter of the loser's defense minus 10, so a
// loser at 2 lowers it by 2. Attack gets one more on a luck of 3. Health becomes the new
// maxHealth, and kills rise by 1.
TEST(CombatGains, VictorTakesAQuarterOfTheLoser) {
    // Loser numbers in record order: maxHealth, health, attack, defense,
    // speed, age, alignment, kills, alive. The victor starts at attack 10,
    // defense 20, maxHealth 100, speed 5, alignment 0.
    const Gain cases[] = {
        {"luck 0", {100, 0, 10, 20, 5, 400, 0, 9, false}, 0, 12, 22, 125, 6, 0},
        {"luck 1", {100, 0, 10, 20, 5, 400, 0, 9, false}, 1, 12, 22, 125, 6, 0},
        {"luck 2", {100, 0, 10, 20, 5, 400, 0, 9, false}, 2, 12, 22, 125, 6, 0},
        {"luck 3", {100, 0, 10, 20, 5, 400, 0, 9, false}, 3, 13, 22, 125, 6, 0},
        {"defense 14", {4, 0, 3, 14, 3, 20, 0, 0, false}, 0, 10, 21, 101, 5, 0},
        {"defense 13", {4, 0, 3, 13, 3, 20, 0, 0, false}, 0, 10, 20, 101, 5, 0},
        {"defense 10", {4, 0, 3, 10, 3, 20, 0, 0, false}, 0, 10, 20, 101, 5, 0},
        {"defense 9", {4, 0, 3, 9, 3, 20, 0, 0, false}, 0, 10, 20, 101, 5, 0},
        {"defense 8", {4, 0, 3, 8, 3, 20, 0, 0, false}, 0, 10, 20, 101, 5, 0},
        {"defense 7", {4, 0, 3, 7, 3, 20, 0, 0, false}, 0, 10, 20, 101, 5, 0},
        {"defense 6", {4, 0, 3, 6, 3, 20, 0, 0, false}, 0, 10, 19, 101, 5, 0},
        {"defense 5", {4, 0, 3, 5, 3, 20, 0, 0, false}, 0, 10, 19, 101, 5, 0},
        {"defense 2", {4, 0, 3, 2, 3, 20, 0, 0, false}, 0, 10, 18, 101, 5, 0},
        {"good loser", {4, 0, 3, 10, 3, 20, 40, 0, false}, 0, 10, 20, 101, 5, -10},
        {"evil loser", {4, 0, 3, 10, 3, 20, -40, 0, false}, 0, 10, 20, 101, 5, 10},
        {"alignment 7", {4, 0, 3, 10, 3, 20, 7, 0, false}, 0, 10, 20, 101, 5, -1},
        {"alignment 3", {4, 0, 3, 10, 3, 20, 3, 0, false}, 0, 10, 20, 101, 5, 0},
        {"alignment -7", {4, 0, 3, 10, 3, 20, -7, 0, false}, 0, 10, 20, 101, 5, 1},
        {"alignment -20", {4, 0, 3, 10, 3, 20, -20, 0, false}, 0, 10, 20, 101, 5, 5},
        {"shares of 7", {7, 0, 7, 10, 7, 20, 0, 0, false}, 3, 12, 20, 101, 6, 0},
        {"negative shares", {-7, 0, -7, 10, -7, 20, 0, 0, false}, 3, 10, 20, 99, 4, 0},
        {"zero everywhere", {0, 0, 0, 0, 0, 0, 0, 0, false}, 0, 10, 18, 100, 5, 0},
    };
    for (const Gain& g : cases) {
        Immortal victor, loser;
        Fill(victor, "Tobias Wren", "Wren", {100, 7, 10, 20, 5, 409, 0, 3, true});
        Stats living = g.loser;
        living.alive = true;
        Fill(loser, "Garrow Teague", "Garrow", living);
        Scene scene("", {{4, g.luck}});
        scene.Run([&] { ApplyQuickening(victor, loser); });
        // ApplyQuickening prints nothing.
        EXPECT_EQ(scene.Transcript(), "") << g.what;
        ExpectStats(victor, {g.maxHealth, g.maxHealth, g.attack, g.defense, g.speed, 409, g.alignment, 4, true});
        // The loser is dead, his numbers untouched.
        ExpectStats(loser, g.loser);
    }
}

// In the first case the attack is 2147483647 + 536870911 + 1, which wraps to -1610612737, and the
// kills INT_MAX + 1 wrap to INT_MIN.
TEST(CombatGains, ExtremeNumbersWrapInThirtyTwoBits) {
    const struct {
        const char* what;
        int32_t victorsEvery, losersEvery, luck;
        Stats after;
    } cases[] = {
        {"INT_MAX takes from INT_MAX",
         INT_MAX, INT_MAX, 3,
         {-1610612738, -1610612738, -1610612737, -1610612740, -1610612738, INT_MAX, 1610612736, INT_MIN, true}},
        {"INT_MIN takes from INT_MIN",
         INT_MIN, INT_MIN, 0,
         {1610612736, 1610612736, 1610612736, -1610612739, 1610612736, INT_MIN, 1610612736, -2147483647, true}},
        {"INT_MAX takes from INT_MIN",
         INT_MAX, INT_MIN, 0,
         {1610612735, 1610612735, 1610612735, -1610612740, 1610612735, INT_MAX, 1610612735, INT_MIN, true}},
    };
    for (const auto& c : cases) {
        const int32_t v = c.victorsEvery, l = c.losersEvery;
        Immortal victor, loser;
        // Every field gets the same value, age included, and the age comes out unchanged.
        Fill(victor, "Tobias Wren", "Wren", {v, v, v, v, v, v, v, v, true});
        // The loser is already marked dead.
        Fill(loser, "Garrow Teague", "Garrow", {l, l, l, l, l, l, l, l, false});
        Scene scene("", {{4, c.luck}});
        scene.Run([&] { ApplyQuickening(victor, loser); });
        ExpectStats(victor, c.after);
    }
}

}  // namespace
