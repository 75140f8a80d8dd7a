/*
 * Tests a visit to the boathouse, which takes one of three paths. A player who counts as its owner
 * eats a meal and nothing changes. Otherwise, if Roster[0] is alive, Tobias Wren comes out and the
 * player either challenges him, which arranges a fight at a place chosen by a dice draw, or is
 * turned away. If Roster[0] is dead, the house is empty. BuiltInRun sets up the roster with the
 * player in a chosen slot, and ExpectChallenge checks the shared challenge state after each visit.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "adventure/challenge.h"
#include "adventure/boathouse.h"
#include "immortals/tables.h"
#include "tests/adventure_fixtures.h"
#include "tests/fixtures.h"
#include "tests/rig.h"

namespace {

const std::string ARRIVAL = "You go to the boathouse. \n[key]";
const std::string LEAVING = "You leave the area.\n\n[key]";
const std::string MEAL =
    "You walk inside your house and decide to get some eats.\n[key]"
    "You walk over to the cupboard and eat some croissants.\n[key]"
    "They are delicious... You feel yourself gaining power.\n";
const std::string CHOICES =
    "1. Say, \"I have come to take your head.\"\n"
    "2. Say, \"Nothing much, I just wanted to meet the infamous Tobias Wren.\"\n"
    "Selection: ";
const std::string BUSY =
    "\"Well I'd like to talk but I'm a little bit busy right now...\"\n"
    "He walks back into his boathouse.\n\n";
const std::string EMPTY_HOUSE =
    "You enter the previous home of the legendary Tobias Wren.\n"
    "There is nothing much to see here.\n\n";

// Tobias greets the player by the player's nickname, not the full name.
std::string Greeting(const std::string& nickname) {
    return "Tobias Wren walks out of the boathouse, \"What do you want " + nickname + "?\"\n";
}

// A printed snapshot of every live roster entry, compared before and after a visit to prove that
// no entry changed.
std::vector<std::string> RosterShown() {
    std::vector<std::string> all;
    for (int32_t i = 0; i < LiveListLength(Roster); ++i) all.push_back(Shown(Roster[i]));
    return all;
}

TEST(AdventureBoathouse, TobiasWrenEatsAtHomeAndGainsNothing) {
    // Wherever his record stands, and even when the roster's first immortal
    // is dead, the player named Tobias Wren is at home.
    const struct {
        int32_t playerSlot;
        bool firstAlive;
    } cases[] = {{0, true}, {11, false}};
    // The owner is recognised both when the player is in slot 0 and when the player is in slot 11
    // with Roster[0] dead.
    for (const auto& c : cases) {
        const int32_t player = BuiltInRun(c.playerSlot);
        // Slot 0 keeps its built-in record; any other slot is renamed to exactly "Tobias Wren".
        if (player != 0) Fill(Roster[player], "Tobias Wren", "Toby", {60, 20, 3, 11, 2, 40, 5, 1, true});
        Roster[0].alive = c.firstAlive;
        const std::vector<std::string> before = RosterShown();
        Scene scene("1\n");
        bool gameOver = true;
        scene.Run([&] { gameOver = Boathouse(Roster[player]); });
        EXPECT_FALSE(gameOver);
        EXPECT_TRANSCRIPT(scene.Transcript(), ARRIVAL + MEAL + LEAVING);
        // Despite the line about gaining power, the meal leaves every stat unchanged.
        EXPECT_EQ(RosterShown(), before);
        // The cleared challenge state: nothing pending, with the default place and opponent 0.
        ExpectChallenge(false, Place::PLACE_PARKING_LOT, 0);
        // The owner path reads no selection, so the "1\n" is never consumed.
        EXPECT_EQ(scene.RemainingInput(), "1\n");
    }
}

// The name comparison is case-sensitive: each variant is treated as a visitor, answers 2 and is
// turned away.
TEST(AdventureBoathouse, ANameDifferingOnlyInCaseIsNotAtHome) {
    for (const char* name : {"tobias wren", "TOBIAS WREN", "Tobias wren"}) {
        const int32_t player = BuiltInRun(11);
        Fill(Roster[player], name, "Namesake", {60, 60, 3, 11, 2, 40, 5, 1, true});
        Scene scene("2\n");
        scene.Run([&] { Boathouse(Roster[player]); });
        EXPECT_TRANSCRIPT(scene.Transcript(), ARRIVAL + Presence() + Greeting("Namesake") + CHOICES + BUSY + LEAVING);
    }
}

TEST(AdventureBoathouse, ThePlayerWhoOwnsItUnderAnotherNameIsAtHome) {
    // A roster begun from an empty file puts the player's new immortal in
    // the first slot: the boathouse is his, and he never meets himself.
    const int32_t player = BuiltInRun(0);
    Fill(Roster[player], "Mira Solane", "Mira", {60, 20, 3, 11, 2, 40, 5, 1, true});
    Scene scene("1\n");
    scene.Run([&] { Boathouse(Roster[player]); });
    EXPECT_TRANSCRIPT(scene.Transcript(), ARRIVAL + MEAL + LEAVING);
    ExpectChallenge(false, Place::PLACE_PARKING_LOT, 0);
    // The meal does not heal either: health stays at the 20 it was filled with.
    EXPECT_EQ(Roster[0].health, 20);
}

// An out-of-range selection ("3") prints the range message and is asked again, after which "1"
// takes the challenge. Draw {2, draw} picks the place: 1 gives the rooftop and 0 the underground
// parking lot.
TEST(AdventureBoathouse, TakingHisHeadArrangesAFightWhereTheDiceSay) {
    // An earlier telephone challenge is replaced by the one made here.
    const struct {
        int32_t draw;
        const char* place;
        Place code;
        Place phonedPlace;
    } cases[] = {
        {1, "the rooftop.", Place::PLACE_ROOFTOP, Place::PLACE_PARKING_LOT},
        {0, "the underground parking lot.", Place::PLACE_PARKING_LOT, Place::PLACE_ROOFTOP},
    };
    for (const auto& c : cases) {
        const int32_t player = BuiltInRun(10);
        ArrangeFightAt(5, c.phonedPlace);
        Scene scene("3\n1\n", {{2, c.draw}});
        bool gameOver = true;
        scene.Run([&] { gameOver = Boathouse(Roster[player]); });
        EXPECT_FALSE(gameOver);
        EXPECT_TRANSCRIPT(scene.Transcript(), ARRIVAL + Presence() + Greeting("Nico") + CHOICES +
                                                  "Must be between 1 and 2.\n"
                                                  "Tobias says, \"Fine with me but we can't fight here...\n"
                                                  "Meet me at " +
                                                  c.place + "\"\n\n" + LEAVING);
        // The new challenge names opponent 0 and overwrites the earlier one against slot 5,
        // whichever place that one used.
        ExpectChallenge(true, c.code, 0);
    }
}

TEST(AdventureBoathouse, JustMeetingHimKeepsTheChallengeAsItWas) {
    const int32_t player = BuiltInRun(10);
    ArrangeFightAt(5, Place::PLACE_ROOFTOP);
    Scene scene("2\n");
    scene.Run([&] { Boathouse(Roster[player]); });
    EXPECT_TRANSCRIPT(scene.Transcript(), ARRIVAL + Presence() + Greeting("Nico") + CHOICES + BUSY + LEAVING);
    // Choosing 2 leaves the earlier challenge, against slot 5 at the rooftop, untouched.
    ExpectChallenge(true, Place::PLACE_ROOFTOP, 5);
}

TEST(AdventureBoathouse, AfterHisDeathTheHouseIsEmpty) {
    const int32_t player = BuiltInRun(10);
    // The boathouse's state follows Roster[0].alive alone.
    Roster[0].alive = false;
    Scene scene("1\n");
    scene.Run([&] { Boathouse(Roster[player]); });
    EXPECT_TRANSCRIPT(scene.Transcript(), ARRIVAL + EMPTY_HOUSE + LEAVING);
    ExpectChallenge(false, Place::PLACE_PARKING_LOT, 0);
}

}  // namespace
