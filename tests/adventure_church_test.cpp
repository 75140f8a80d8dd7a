/*
 * Tests church training. Entry is refused in a fixed order: any answer but yes leaves, an attack
 * above 5 is too strong, and a count of 20 hands played means come back later. Otherwise the
 * player plays a series of blackjack hands against the priest, and the stats are paid out
 * afterwards from the hands won in that series alone. Play builds a series' typed answers and dice
 * from ScriptedHand values, and CountHands seeds the shared tallies so that tests can check when
 * they are reset. A series ends when the player declines another hand or reaches 20 hands. After
 * 20, the church refuses further training.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "adventure/church.h"
#include "adventure/tallies.h"
#include "immortals/tables.h"
#include "tests/adventure_fixtures.h"
#include "tests/fixtures.h"
#include "tests/rig.h"

namespace {

const std::string ENTERING =
    "You enter the church.  This is holy ground, you can not be hurt here.\n\n"
    "Do you wish to get training?(Y/N)\n";
const std::string LEAVING = "You decide to leave the church.\n\n[key]";
const std::string TOO_STRONG = "You are to strong to learn anything from training.\n\n[key]";
const std::string COME_BACK = "Try coming back later.\n\n[key]";
const std::string LESSON =
    "Becoming a skilled immortal comes from power of the mind \n"
    "not power of the body.  To train you must exercise your \n"
    "mind.\n\n[key]"
    "The game of black jack is perfect to accomplish this...\n[key]";
const std::string BACK_ROOM =
    "\nYou enter the back room where training takes place.  You see a priest \n"
    "ready to play blackjack. You walk over and he deals the cards.\n\n[key-echo]";
const std::string AGAIN = "Again?(Y/N) \n";
const std::string TRAINED_OUT =
    "You have trained all that you can for now.  Perhaps you should come \n"
    "back later.\n";

// Two scripted hands: the player stands on K Q against the priest's 10 7,
// or on 10 7 against the priest's K Q.
struct ScriptedHand {
    std::vector<Draw> dice;
    bool won;
};
// WON deals the player K Q (20) and the dealer 10 7 (17), where the dealer stands. LOST swaps the
// two hands. In both, standing raises no question from the priest.
const ScriptedHand WON = {{{13, 12}, {13, 11}, {13, 9}, {13, 6}}, true};
const ScriptedHand LOST = {{{13, 9}, {13, 6}, {13, 12}, {13, 11}}, false};

// A training series of these hands, answering `lastAnswer` after the last.
struct Series {
    std::string typed;
    std::vector<Draw> dice;
};
// For each hand: "n\n" stands, then "y\n" asks for another, except after the last hand, which gets
// lastAnswer. The dice of all hands are laid end to end.
Series Play(const std::vector<ScriptedHand>& hands, const std::string& lastAnswer) {
    Series series;
    for (size_t i = 0; i < hands.size(); ++i) {
        series.typed += "n\n";
        // i + 1 < size picks the last hand without an unsigned underflow when size is small.
        series.typed += i + 1 < hands.size() ? "y\n" : lastAnswer;
        series.dice.insert(series.dice.end(), hands[i].dice.begin(), hands[i].dice.end());
    }
    return series;
}

// Mara Quill comes to the church wounded.
const Stats MARA = {100, 40, 4, 12, 3, 30, 0, 2, true};

// The slot Mara Quill plays, after the built-in immortals.
const int32_t MARA_HERE = 11;

void NewRun() {
    BuiltInRun(MARA_HERE);
    Fill(Roster[MARA_HERE], "Mara Quill", "Mara", MARA);
}

TEST(AdventureChurch, RefusalsComeInTheirOrder) {
    const struct {
        const char* typed;
        int32_t attack;
        int32_t handsPlayed;
        std::string transcript;
    } cases[] = {
        {"n\n", 4, 0, ENTERING + LEAVING},
        {"x\n", 6, 20, ENTERING + LEAVING},
        {"y\n", 6, 0, ENTERING + TOO_STRONG},
        {"Y\n", 6, 20, ENTERING + TOO_STRONG},
        {"y\n", 5, 20, ENTERING + COME_BACK},
        {"y\n", 1, 25, ENTERING + COME_BACK},
    };
    for (const auto& c : cases) {
        NewRun();
        Roster[11].attack = c.attack;
        // Splits the hands played into wins and draws so that HandsPlayed() equals the requested
        // count; for example, 25 is 12 wins and 13 draws.
        CountHands(c.handsPlayed / 2, 0, c.handsPlayed - c.handsPlayed / 2);
        const std::string before = Shown(Roster[11]);
        Scene scene(c.typed);
        bool gameOver = true;
        scene.Run([&] { gameOver = Church(Roster[MARA_HERE]); });
        EXPECT_FALSE(gameOver);
        EXPECT_TRANSCRIPT(scene.Transcript(), c.transcript);
        // No refusal changes Mara's record.
        EXPECT_EQ(Shown(Roster[11]), before) << "typed " << c.typed << ", attack " << c.attack;
        EXPECT_EQ(HandsPlayed(), c.handsPlayed);
    }
}

// A series stopped after 19 hands allows a new one, counted from nothing.
TEST(AdventureChurch, ASeriesStoppedEarlyEndsWithoutTheClosingLines) {
    NewRun();
    Roster[11].attack = 5;
    // 19 hands are already counted here, one short of the cap.
    CountHands(12, 7, 0);
    const Series series = Play({WON}, "n\n");
    Scene scene("y\n" + series.typed, series.dice);
    scene.Run([] { Church(Roster[MARA_HERE]); });
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      ENTERING + LESSON + BACK_ROOM +
                          "Dealer card showing: \n10\n\nYou have: \nK Q\n\n\nHit?(Y/N): "
                          "\nDealer has: \n10 7 \nTotal: 17\n\nYou have: \nK Q \nTotal: 20\n\n[key-echo]"
                          "You Win!\n\nYour Victories: 1\nDealer Victories: 0\nDraws: 0\n" +
                          AGAIN + LEAVING);
    // The seeded 19 hands are discarded: the series counts only its own single hand.
    EXPECT_EQ(HandsPlayed(), 1);
}

// Per series win w: maxHealth rises by 2w and alignment by 5w, and attack, defense and speed each
// rise by w / 3 with integer division. For example, 2 wins give 0, 3 give 1 and 6 give 2. Health
// is set to the new maximum, so even a series with no wins heals her from 40 to 100.
TEST(AdventureChurch, HandsWonBecomeStrengthAndTheHealIsFull) {
    const struct {
        std::vector<ScriptedHand> hands;
        int32_t gain;  // attack, defense and speed
        int32_t maxHealth, alignment;
    } cases[] = {
        {{LOST}, 0, 100, 0},
        {{LOST, WON, LOST, WON}, 0, 104, 10},
        {{WON, WON, LOST, WON}, 1, 106, 15},
        {{WON, WON, WON, WON, WON, WON}, 2, 112, 30},
    };
    for (const auto& c : cases) {
        NewRun();
        const Series series = Play(c.hands, "N\n");
        Scene scene("y\n" + series.typed, series.dice);
        scene.Run([] { Church(Roster[MARA_HERE]); });
        // The series used exactly the input it was given and did not stop for lack of it.
        EXPECT_FALSE(scene.EndedByEndOfInput());
        const Immortal& mara = Roster[11];
        EXPECT_EQ(mara.attack, MARA.attack + c.gain);
        EXPECT_EQ(mara.defense, MARA.defense + c.gain);
        EXPECT_EQ(mara.speed, MARA.speed + c.gain);
        EXPECT_EQ(mara.maxHealth, c.maxHealth);
        EXPECT_EQ(mara.health, c.maxHealth);
        EXPECT_EQ(mara.alignment, c.alignment);
        EXPECT_EQ(mara.age, MARA.age);
        EXPECT_EQ(mara.kills, MARA.kills);
    }
}

TEST(AdventureChurch, TwentyHandsEndTheSeriesAndTheTrainingOfTheRun) {
    NewRun();
    // Another yes after the twentieth hand still ends the series.
    const Series series = Play(std::vector<ScriptedHand>(20, WON), "y\n");
    Scene scene("y\n" + series.typed + "y\n", series.dice);
    scene.Run([] { Church(Roster[MARA_HERE]); });
    const std::string transcript = scene.Transcript();
    const std::string ending = "Your Victories: 20\nDealer Victories: 0\nDraws: 0\n" + AGAIN + TRAINED_OUT + LEAVING;
    ASSERT_GE(transcript.size(), ending.size());
    // Only the tail is compared, since the twenty hands before it repeat the pattern already
    // tested.
    EXPECT_TRANSCRIPT(transcript.substr(transcript.size() - ending.size()), ending);
    Immortal& mara = Roster[11];
    // Twenty wins: 20 / 3 = 6 on each of attack, defense and speed, 100 + 40 = 140 health, and 5 ×
    // 20 = 100 alignment.
    EXPECT_EQ(mara.attack, 10);
    EXPECT_EQ(mara.defense, 18);
    EXPECT_EQ(mara.speed, 9);
    EXPECT_EQ(mara.maxHealth, 140);
    EXPECT_EQ(mara.health, 140);
    EXPECT_EQ(mara.alignment, 100);

    // Weak again, she is still sent away until the program ends.
    mara.attack = 1;
    scene.Run([] { Church(Roster[MARA_HERE]); });
    // The same scene keeps recording, so the new output is whatever follows the earlier
    // transcript.
    EXPECT_TRANSCRIPT(scene.Transcript().substr(transcript.size()), ENTERING + COME_BACK);
}

// A new series is counted from nothing, and pays for its own hands won only.
TEST(AdventureChurch, TrainingPaysTheHandsWonOfItsOwnSeries) {
    NewRun();
    // Seeded tallies of 4/9/2 are replaced by the series' own 2/1/0.
    CountHands(4, 9, 2);
    const Series series = Play({WON, LOST, WON}, "n\n");
    Scene scene("y\n" + series.typed, series.dice);
    scene.Run([] { Church(Roster[MARA_HERE]); });
    EXPECT_EQ(SeriesTallies().playerWins, 2);
    EXPECT_EQ(SeriesTallies().dealerWins, 1);
    EXPECT_EQ(SeriesTallies().draws, 0);
    // rfind at position 0 checks a prefix: the lesson and back room follow the yes directly.
    EXPECT_EQ(scene.Transcript().rfind(ENTERING + LESSON + BACK_ROOM, 0), 0u);
    const std::string ending = "Draws: 0\n" + AGAIN + LEAVING;
    EXPECT_EQ(scene.Transcript().substr(scene.Transcript().size() - ending.size()), ending);
    // Two hands won: 4 more health and 10 more alignment, nothing more.
    EXPECT_EQ(Shown(StatsOf(Roster[MARA_HERE])), Shown(Stats{104, 104, 4, 12, 3, 30, 10, 2, true}));
}

}  // namespace
