/*
 * Tests the two fighting grounds, the rooftop and the underground parking lot. An arranged fight
 * is met only at its own place and is cleared once fought. Any other visit draws from ten
 * outcomes, and a stranger, Anton Verlaque, ambushes only on 8 or 9 when the player ranks third or
 * lower. A fight that ends the game skips the place's leaving line and also ends RunAdventure.
 * FightingGround bundles each place's visit call and fixed lines so that most tests loop over both
 * places. ParisAtNight resets the roster before every case, because the tests kill immortals and
 * change health.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "adventure/challenge.h"
#include "adventure/encounters.h"
#include "adventure/presence_picture.h"
#include "adventure/travel.h"
#include "immortals/tables.h"
#include "tests/adventure_fixtures.h"
#include "tests/rig.h"

namespace {

// What differs between the two places where immortals fight.
struct FightingGround {
    const char* label;
    // Visits the place with the player's roster entry and returns whether the game is over.
    std::function<bool()> visit;
    Place code;
    std::string arrival;
    std::string empty;
    std::string leaving;
};

const FightingGround ROOFTOP = {"rooftop", [] { return Rooftop(Roster[MARA_SLOT]); }, Place::PLACE_ROOFTOP, "You have reached the rooftop...\n[key]",
                       "No one is here.\n", "You decide to leave the rooftop.\n\n[key]"};
const FightingGround PARKING_LOT = {"parking lot", [] { return ParkingLot(Roster[MARA_SLOT]); }, Place::PLACE_PARKING_LOT,
                           "You have reached the underground parking lot...\n[key]", "Nobody is here.\n",
                           "You decide to leave the underground parking lot.\n\n[key]"};

std::string Appointment(const std::string& opponent) {
    return Presence() + "You hear a voice, \"I have been waiting for you Mara Quill.\"\n[key]\n" +
           "You look towards the voice and see " + opponent + "\n\nHe approaches you to attack.\n\n[key]";
}

// The player has the first turn and runs away at once.
const std::string FIGHT_TYPED = "4\n";
std::string FledFrom(const std::string& opponent) {
    return "It's your turn to attack. What do you do?\n1. Stab\n2. Slash\n3. Targeted Attack\n4. Run Away\n"
           "You get away.\n" +
           opponent + " is in perfect health.\n\n[key]";
}

// Mara Quill (speed 3) wins the initiative, then outruns an opponent of
// speed 5 or less.
const std::vector<Draw> FLIGHT = {{20, 10}, {20, 0}, {20, 15}, {20, 0}};

// The player, Mara Quill, ranks third behind Tobias Wren and Dorian Vell;
// Hesper Lune lives, weak.
void ParisAtNight() { ParisRegulars({20, 20, 1, 10, 1, 200, 50, 3, true}); }

// Takes the place first; ArrangeFightAt takes the opponent first.
void Arrange(Place place, int32_t opponent) { ArrangeFightAt(opponent, place); }

// An ambush by Anton Verlaque, made from Mara Quill's numbers, then her flight.
const std::vector<Draw> ANTON = {{76, 0}, {100, 49}, {4, 1}, {12, 4}, {3, 0}, {500, 10}, {20, 6}, {10, 2}};
// The lines opening Anton Verlaque's ambush, printed after the presence pictures.
const std::string AMBUSH = "You hear a voice.\n\"Hello Mara Quill.  You don't know me,\n"
                           "but I am Anton Verlaque and I must kill you now.\"\n\n[key]";

TEST(AdventureEncounters, PresenceStreamsFourPicturesThenClears) {
    // The picture has 53 lines, each between 72 and 78 characters wide.
    ASSERT_EQ(PRESENCE_PICTURE.height, 53);
    for (int i = 0; i < PRESENCE_PICTURE.height; ++i) {
        const size_t width = std::strlen(PRESENCE_PICTURE.lines[i]);
        EXPECT_TRUE(width >= 72 && width <= 78) << "line " << i + 1 << " has " << width;
    }
    Scene scene;
    scene.Run([] { ShowPresence(); });
    EXPECT_TRANSCRIPT(scene.Transcript(), Presence());
}

TEST(AdventureEncounters, AnArrangedFightIsMetAtItsPlaceAndThenForgotten) {
    for (const FightingGround* place : {&ROOFTOP, &PARKING_LOT}) {
        ParisAtNight();
        Arrange(place->code, 2);
        Scene scene(FIGHT_TYPED, FLIGHT);
        bool gameOver = true;
        scene.Run([&] { gameOver = place->visit(); });
        EXPECT_FALSE(gameOver) << place->label;
        EXPECT_TRANSCRIPT(scene.Transcript(),
                          place->arrival + Appointment("Dorian Vell") + FledFrom("Dorian Vell") + place->leaving);
        // Fleeing still uses up the arranged fight, and the opponent stays alive.
        EXPECT_FALSE(CurrentChallenge().pending) << place->label;
        EXPECT_TRUE(Roster[2].alive);
    }
}

// With slots 0 and 2 dead, the fight arranged with slot 3 is still met at its place.
TEST(AdventureEncounters, AnArrangedFightWaitsEvenForTheStrongest) {
    ParisAtNight();
    Roster[0].alive = false;
    Roster[2].alive = false;
    Arrange(Place::PLACE_ROOFTOP, 3);
    Scene scene(FIGHT_TYPED, FLIGHT);
    scene.Run([] { Rooftop(Roster[MARA_SLOT]); });
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      ROOFTOP.arrival + Appointment("Hesper Lune") + FledFrom("Hesper Lune") + ROOFTOP.leaving);
    EXPECT_FALSE(CurrentChallenge().pending);
}

// A visit to the place that was not arranged rolls {10, n} like any other visit. Draws of 3 and 7
// find no one, while a 9 brings the ambush, with Anton's dice and then the flight chained on by
// Then. In every case the challenge stays pending with opponent 2.
TEST(AdventureEncounters, TheOtherPlaceRollsItsOwnDiceAndTheChallengeWaits) {
    const struct {
        const FightingGround* place;
        Place arrangedAt;
        std::vector<Draw> dice;
        std::string happening;
    } cases[] = {
        {&PARKING_LOT, Place::PLACE_ROOFTOP, {{10, 3}}, PARKING_LOT.empty},
        {&ROOFTOP, Place::PLACE_PARKING_LOT, {{10, 7}}, ROOFTOP.empty},
        {&PARKING_LOT, Place::PLACE_ROOFTOP, Then(Then({{10, 9}}, ANTON), FLIGHT),
         Presence() + AMBUSH + FledFrom("Anton Verlaque")},
    };
    for (const auto& c : cases) {
        ParisAtNight();
        Arrange(c.arrangedAt, 2);
        Scene scene(FIGHT_TYPED, c.dice);
        bool gameOver = true;
        scene.Run([&] { gameOver = c.place->visit(); });
        EXPECT_FALSE(gameOver);
        EXPECT_TRANSCRIPT(scene.Transcript(), c.place->arrival + c.happening + c.place->leaving);
        ExpectChallenge(true, c.arrangedAt, 2);
    }
}

TEST(AdventureEncounters, StrangersComeOnlyOnEightOrNineToAPlayerRankedThirdOrLower) {
    const FightingGround* places[] = {&ROOFTOP, &PARKING_LOT};
    for (const FightingGround* place : places) {
        for (int32_t draw = 0; draw < 10; ++draw) {
            for (int32_t ranking = 1; ranking <= 3; ++ranking) {
                ParisAtNight();
                // Killing Roster[0] and then Roster[2] raises Mara from third to second and then
                // first.
                if (ranking <= 2) Roster[0].alive = false;  // one stronger immortal fewer
                if (ranking == 1) Roster[2].alive = false;
                // An ambush needs both conditions: a draw of 8 or 9 and a ranking of 3.
                const bool ambush = draw >= 8 && ranking == 3;
                Scene scene(FIGHT_TYPED, ambush ? Then(Then({{10, draw}}, ANTON), FLIGHT) : std::vector<Draw>{{10, draw}});
                scene.Run([&] { place->visit(); });
                const std::string happening = ambush ? Presence() + AMBUSH + FledFrom("Anton Verlaque") : place->empty;
                EXPECT_TRANSCRIPT(scene.Transcript(), place->arrival + happening + place->leaving)
                    << place->label << ", draw " << draw << ", ranking " << ranking;
                // Stranger encounters never arrange a challenge.
                ExpectChallenge(false, Place::PLACE_PARKING_LOT, 0);
            }
        }
    }
}

// Dorian Vell strikes first and takes the head of a player on her last
// breath: the place ends the game without its leaving line.
const std::vector<Draw> BEHEADED = {{20, 0}, {20, 19}, {20, 9}, {10, 0}, {4, 0}};
// After "You fall to the ground", the rig marks the pauses and the screen clear between the lines
// that follow.
const std::string DEATH =
    "He attempts to stab you.\nHe hits you with a pathetic attack.  Absolutely pathetic.\n\n\n[key]"
    "You fall to the ground\n[pause 500].\n[pause 500].\n[pause 500].\n[pause 500]" +
    Clear() +
    "[pause 3000]------------------------SLICE!!!-------------------------\n[pause 1500]"
    "\n\nDorian Vell has taken your head.\n\n\n[pause 1500]"
    "There can be only one.\n\n\n[pause 1500]";

TEST(AdventureEncounters, AFightThatEndsTheGameSkipsTheLeavingLine) {
    for (const FightingGround* place : {&ROOFTOP, &PARKING_LOT}) {
        ParisAtNight();
        // Mara's entry at slot 1 is left with 1 health, so the first hit takes her head.
        Roster[1].health = 1;
        Arrange(place->code, 2);
        Scene scene("", BEHEADED);
        bool gameOver = false;
        scene.Run([&] { gameOver = place->visit(); });
        EXPECT_TRUE(gameOver) << place->label;
        EXPECT_TRANSCRIPT(scene.Transcript(), place->arrival + Appointment("Dorian Vell") + DEATH);
        EXPECT_FALSE(Roster[1].alive);
        // The kill is counted on Dorian Vell's entry.
        EXPECT_EQ(Roster[2].kills, 8);
        EXPECT_FALSE(CurrentChallenge().pending);
    }
}

// RunAdventure opens in the morgue and shows the destination menu. "r" goes to the rooftop, where
// the arranged fight ends the game.
TEST(AdventureEncounters, TheTravelsEndWithThePlayersHead) {
    ParisAtNight();
    Roster[1].health = 1;
    Arrange(Place::PLACE_ROOFTOP, 2);
    Scene scene("r\nq\n", BEHEADED);
    scene.Run([] { RunAdventure(Roster[MARA_SLOT]); });
    const std::string morgue =
        "You wake up in the morgue.  How many times has this happened to you?\n"
        "You slip away unoticed, as usual.  They never seem to notice when your\n"
        "body goes missing.\n\n";
    const std::string menu =
        "Where do you wish to go?\n(S)al's\n(B)oathouse\n(C)hurch\n(R)ooftop\n"
        "(U)underground parking lot\n(Q)uit\nDestination: \n\n";
    EXPECT_TRANSCRIPT(scene.Transcript(), morgue + menu + ROOFTOP.arrival + Appointment("Dorian Vell") + DEATH);
    // The game ends before the menu comes back, so the "q" is never read.
    EXPECT_EQ(scene.RemainingInput(), "\nq\n");
}

}  // namespace
