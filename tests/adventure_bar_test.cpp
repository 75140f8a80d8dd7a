/*
 * Drives Sal's bar and the phone through typed input and checks what the player sees. Each test
 * resets the roster with BarRegulars and gives a Scene the lines to type, plus draws where a roll
 * is needed. It runs SalsBar or UsePhone inside that Scene and compares the transcript, where
 * [key] and [pause n] record the waits, with the expected text. ExpectChallenge then checks
 * whether a fight was left arranged, and where.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adventure/challenge.h"
#include "adventure/sals_bar.h"
#include "adventure/telephone.h"
#include "immortals/tables.h"
#include "tests/adventure_fixtures.h"
#include "tests/fixtures.h"
#include "tests/rig.h"

namespace {

// Always shown first on entering the bar; it ends in a key wait before Sal speaks.
const std::string ARRIVAL =
    "As you approach Sal's, you hear the sounds of a blues band. You walk\n"
    "in and the place is crowded.  This new guitar player is rippin'.  You see\n"
    "Sal behind the bar and you go over to talk to him...\n\n[key]";
const std::string GREETING =
    "\"Hey Mara, how's it going?  So what do you need?\"\n"
    "1. Info on immortals.\n2. Use the phone.\n3. Leave bar.\nEnter selection: ";
const std::string GOODBYE = "\"Alright, see you later.\"\n\n";
const std::string REFUSAL = "\nYou have already challenged someone to a fight.\n\n[key]";

// Lists BarRegulars' four immortals, numbered from 1; Hesper Lune carries the deceased mark, and
// its trailing spaces belong to the expected text.
const std::string PHONE_BOOK =
    "\n\nWho do you wish to call?\n"
    "1. Tobias Wren\n2. Mara Quill\n3. Dorian Vell\n4. Hesper Lune  -Deceased-  \n"
    "Enter selection: ";
// Three rings, each after a one-second pause and with a bell character, then half a second before
// the answer or the silence.
const std::string RINGING = "[pause 1000]Ring\a\n[pause 1000]Ring\a\n[pause 1000]Ring\a\n\n[pause 500]";
const std::string NOBODY = "Nobody answers.\n\n[key]";
const std::string DORIAN_ANSWERS =
    "\"Hello, Dorian speaking.\"\n\n"
    "1. Say, \"I, Mara Quill challenge you to a fight.\"\n"
    "2. Say, \"How's it going?\"\n"
    "Selection: ";

// Expected after choosing 1 at the greeting, 3 (Dorian Vell) in the computer's list and n at
// Continue; his record reads ranking 2 and 7 kills.
const std::string KILL_COMPUTER_ON_DORIAN =
    "Sal gives you the kill computer.  You boot it up...\n\n\n[pause 500]"
    "Computer now starting...\n[pause 1000]Kill Computer Activated.\n"
    "1. Tobias Wren\n2. Mara Quill\n3. Dorian Vell\n4. Hesper Lune\n"
    "Enter selection: \n\nDorian Vell\nStatus: Alive\nAge: 300\nRanking: 2\nAlignment: Evil\nKills: \n"
    "[pause 300]Computing...\n[pause 1500]Kill Count: 7\n\n"
    "Continue?(Y/N): \nThankyou for using the Kill Computer.\nGoodbye\n\n";

// Sal's regulars: the boathouse owner, the player Mara Quill, Dorian Vell
// and the late Hesper Lune.
void BarRegulars() { ParisRegulars({150, 0, 8, 15, 4, 200, 50, 3, false}); }

TEST(AdventureBar, LeavingAtOnce) {
    BarRegulars();
    Scene scene("3\n");
    // Starts true, so the check shows SalsBar itself returned false when the player just leaves
    // with 3.
    bool gameOver = true;
    scene.Run([&] { gameOver = SalsBar(Roster[MARA_SLOT]); });
    EXPECT_FALSE(gameOver);
    EXPECT_TRANSCRIPT(scene.Transcript(), ARRIVAL + GREETING + GOODBYE);
}

TEST(AdventureBar, KillComputerThenTheGreetingAgain) {
    BarRegulars();
    // 1 opens the kill computer, 3 picks Dorian, n ends it, and the greeting returns until 3
    // leaves.
    Scene scene("1\n3\nn\n3\n");
    scene.Run([] { SalsBar(Roster[MARA_SLOT]); });
    EXPECT_TRANSCRIPT(scene.Transcript(), ARRIVAL + GREETING + KILL_COMPUTER_ON_DORIAN + GREETING + GOODBYE);
}

TEST(AdventureBar, PhoneArrangesAFightThenRefusesASecondWhileKillComputerStillWorks) {
    BarRegulars();
    // Typed: 2 phone, 3 Dorian, 1 challenge; then 2 again is refused, 1 with 3 and n runs the kill
    // computer, and 3 leaves. The draw 1 sends the fight to the rooftop.
    Scene scene("2\n3\n1\n2\n1\n3\nn\n3\n", {{2, 1}});
    scene.Run([] { SalsBar(Roster[MARA_SLOT]); });
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      ARRIVAL + GREETING + PHONE_BOOK + "You decide to phone Dorian Vell.\n\n" + RINGING +
                          DORIAN_ANSWERS + "Dorian says, \"Oh really, well then meet me at the rooftop.\"\n\n[key]" +
                          GREETING + REFUSAL + GREETING + KILL_COMPUTER_ON_DORIAN + GREETING + GOODBYE);
    ExpectChallenge(true, Place::PLACE_ROOFTOP, 2);
}

TEST(AdventureBar, PendingChallengeOnANewVisitKeepsThePhoneAway) {
    BarRegulars();
    // A fight is already pending before the visit, so each 2 is refused without showing the phone
    // book, and the fight stays as it was.
    ArrangeFightAt(3, Place::PLACE_PARKING_LOT);
    Scene scene("2\n2\n3\n");
    scene.Run([] { SalsBar(Roster[MARA_SLOT]); });
    EXPECT_TRANSCRIPT(scene.Transcript(), ARRIVAL + GREETING + REFUSAL + GREETING + REFUSAL + GREETING + GOODBYE);
    ExpectChallenge(true, Place::PLACE_PARKING_LOT, 3);
}

TEST(AdventureBar, EndOfInputAtTheBarMenuEndsTheGame) {
    BarRegulars();
    // With no input at all, the greeting's prompt ends the game and the transcript closes with the
    // end-of-input mark.
    Scene scene("");
    scene.Run([] { SalsBar(Roster[MARA_SLOT]); });
    EXPECT_TRUE(scene.EndedByEndOfInput());
    EXPECT_TRANSCRIPT(scene.Transcript(), ARRIVAL + GREETING + "\n[end of input]");
}

TEST(AdventurePhone, TheDeadThePlayerAndTheBoathouseOwnerNeverAnswer) {
    const struct {
        const char* typed;
        const char* called;
    } cases[] = {
        {"4\n", "Hesper Lune"},
        {"2\n", "Mara Quill"},
        {"1\n", "Tobias Wren"},
    };
    for (const auto& c : cases) {
        // Reset on each pass so every case starts from the same roster.
        BarRegulars();
        Scene scene(c.typed);
        scene.Run([] { UsePhone(Roster[MARA_SLOT]); });
        EXPECT_TRANSCRIPT(scene.Transcript(),
                          PHONE_BOOK + "You decide to phone " + c.called + ".\n\n" + RINGING + NOBODY);
        ExpectChallenge(false, Place::PLACE_PARKING_LOT, 0);
    }
}

TEST(AdventurePhone, SelectionsOutsideTheBookAreAskedAgain) {
    BarRegulars();
    // 0 and 5 fall outside the four-entry book and are asked again; 4 is then taken.
    Scene scene("0\n5\n4\n");
    scene.Run([] { UsePhone(Roster[MARA_SLOT]); });
    EXPECT_TRANSCRIPT(scene.Transcript(), PHONE_BOOK + "Must be between 1 and 4.\nMust be between 1 and 4.\n" +
                                              "You decide to phone Hesper Lune.\n\n" + RINGING + NOBODY);
}

TEST(AdventurePhone, AChallengeNamesTheMeetingPlaceByTheDice) {
    const struct {
        int32_t draw;
        const char* place;
        Place code;
    } cases[] = {
        {0, "the underground parking lot.", Place::PLACE_PARKING_LOT},
        {1, "the rooftop.", Place::PLACE_ROOFTOP},
    };
    for (const auto& c : cases) {
        BarRegulars();
        // The draw alone picks the place: 0 gives the parking lot, 1 the rooftop.
        Scene scene("3\n1\n", {{2, c.draw}});
        scene.Run([] { UsePhone(Roster[MARA_SLOT]); });
        EXPECT_TRANSCRIPT(scene.Transcript(),
                          PHONE_BOOK + "You decide to phone Dorian Vell.\n\n" + RINGING + DORIAN_ANSWERS +
                              "Dorian says, \"Oh really, well then meet me at " + c.place + "\"\n\n[key]");
        ExpectChallenge(true, c.code, 2);
    }
}

TEST(AdventurePhone, SmallTalkArrangesNothing) {
    BarRegulars();
    // 3 reaches Dorian, 3 again is outside his two choices, and 2 is small talk.
    Scene scene("3\n3\n2\n");
    scene.Run([] { UsePhone(Roster[MARA_SLOT]); });
    EXPECT_TRANSCRIPT(scene.Transcript(), PHONE_BOOK + "You decide to phone Dorian Vell.\n\n" + RINGING +
                                              DORIAN_ANSWERS + "Must be between 1 and 2.\n" +
                                              "\"Good, how about you? OK then, then talk to you later.\"\n\n[key]");
    ExpectChallenge(false, Place::PLACE_PARKING_LOT, 0);
}

// The phone book of a crowded Paris: it stops for a key after every 23 names.
TEST(AdventurePhone, TheBookPagesByTwentyThree) {
    // Pages run 1-23, 24-46 and on from 47, so a stop comes before 24 and 47 only when those
    // entries exist: 46 immortals end the second page with one stop, 47 need two.
    const struct {
        int32_t immortals;
        std::vector<int32_t> stopsBefore;
    } cases[] = {
        {23, {}},
        {24, {24}},
        {46, {24}},
        {47, {24, 47}},
        {50, {24, 47}},
    };
    for (const auto& c : cases) {
        BarRegulars();
        // Slots 0 to 3 hold the regulars; each added stranger is named after its book number, i +
        // 1.
        for (int32_t i = 4; i < c.immortals; ++i) {
            const std::string name = "Stranger " + std::to_string(i + 1);
            Fill(Roster[i], name.c_str(), "Stranger", {10, 10, 1, 10, 1, 20, 0, 0, true});
        }
        const std::string last = std::to_string(c.immortals);
        Scene scene(std::to_string(c.immortals + 1) + "\n2\n");  // one past the end, then the player himself
        scene.Run([] { UsePhone(Roster[MARA_SLOT]); });
        const std::string transcript = scene.Transcript();
        const size_t from = transcript.find("Who do you wish to call?\n");
        const size_t to = transcript.find("Enter selection: ");
        ASSERT_NE(to, std::string::npos);
        const std::string book = transcript.substr(from, to - from);

        std::vector<int32_t> stops;
        // Each stop must begin a line, and the digits between [key] and the next ". " are the
        // entry after it: "[key]24. Stranger 24" yields 24.
        for (size_t at = book.find("[key]"); at != std::string::npos; at = book.find("[key]", at + 1)) {
            const std::string entry = book.substr(at + 5, book.find(". ", at) - at - 5);
            EXPECT_EQ(book[at - 1], '\n');
            stops.push_back(std::stoi(entry));
        }
        EXPECT_EQ(stops, c.stopsBefore) << c.immortals << " immortals";
        EXPECT_NE(book.find(last + ". Stranger " + last + "\n"), std::string::npos) << book;
        // The range in the refusal proves the book held exactly as many entries as there are
        // immortals.
        EXPECT_NE(transcript.find("Must be between 1 and " + last + ".\nYou decide to phone Mara Quill."),
                  std::string::npos);
    }
}

}  // namespace
