/*
 * Drives the adventure's opening screens and its destination menu through a scripted Scene, which
 * feeds typed text and fixed dice and records everything printed, with markers such as [key] and
 * [pause n] for waits. Travel starts every case from a new run with the player in Nico Palumbo's
 * slot. It hands back the transcript, the unread input and whether the typing ran out. The menu
 * tests pin down how a key is read: one character per prompt, in either case, with blank lines and
 * spaces skipped. Each wrong key gets the error and the full menu, and once a key is taken the
 * rest of its line is left unread.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "adventure/opening.h"
#include "adventure/title_picture.h"
#include "adventure/travel.h"
#include "tests/adventure_fixtures.h"
#include "tests/rig.h"

namespace {

// Printed in full before every key is read, so an expected transcript repeats it once per prompt,
// wrong keys included.
const std::string MENU =
    "Where do you wish to go?\n(S)al's\n(B)oathouse\n(C)hurch\n(R)ooftop\n"
    "(U)underground parking lot\n(Q)uit\nDestination: ";
const std::string NOT_UNDERSTOOD = "Do not undertand. Try again.\n";
// Printed once a key is taken, before the place's text or the end of the adventure.
const std::string CHOSEN = "\n\n";
// Printed once at the start of every RunAdventure, ahead of the first menu.
const std::string MORGUE =
    "You wake up in the morgue.  How many times has this happened to you?\n"
    "You slip away unoticed, as usual.  They never seem to notice when your\n"
    "body goes missing.\n\n";

// A new run: the built-in roster, the player in Nico Palumbo's slot.
const int32_t NICO = 10;
// Called by each Travel, so no case sees the roster or the challenge left by another.
void NewRun() { BuiltInRun(NICO); }

// Each [key] in the transcript is a wait for a key; the screen is cleared between the two waits.
TEST(AdventureOpening, TitleWaitsClearsAndShowsTheNameAndSubtitle) {
    Scene scene;
    scene.Run([] { ShowTitle(); });
    EXPECT_TRANSCRIPT(scene.Transcript(), "Please change to full screen mode.\n[key]" + Clear() +
                                              PictureText(TITLE_PICTURE) + "\n\n[key]");
}

TEST(AdventureOpening, TitlePictureHasItsFixedShape) {
    ASSERT_EQ(TITLE_PICTURE.height, 21);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(std::strlen(TITLE_PICTURE.lines[i]), 67u) << "line " << i + 1;
    EXPECT_EQ(std::string(TITLE_PICTURE.lines[19]), std::string(67, ' '));
    EXPECT_EQ(std::string(TITLE_PICTURE.lines[20]), std::string(24, ' ') + "Morvantide");
}

// The timed words pause 1500, 500, 400, 1000 and 400 milliseconds, 3.8 seconds in all, before the
// closing system pause.
TEST(AdventureOpening, IntroductionEndsWithTheTimedWordsAndThePause) {
    Scene scene;
    scene.Run([] { ShowIntroduction(); });
    EXPECT_TRANSCRIPT(
        scene.Transcript(),
        "Welcome to Thalorian the Console Adventure.  Prepare yourself for an adventure of epic "
        "proportions...\n\n[key]"
        "Your quest begins in Paris, France.  The time of the Gathering has come, and\n"
        "only the most powerful immortals remain.  You are one of these immortals.\n"
        "You will need to summon every ounce of energy and courage that you have within\n"
        "you to emerge victorious...\n\n[key]"
        "Remember Thalorian... \n[pause 1500]"
        "There \n[pause 500]"
        "can \n[pause 400]"
        "be \n[pause 1000]"
        "only \n[pause 400]"
        "one.\n\n\n[system pause]");
}

// Travels: the adventure as typed, from the morgue on.
struct Travels {
    std::string transcript;
    // The typing the run left unread, which shows how much of a line a menu consumed.
    std::string remaining;
    // The menu cases below expect this to stay false, because the menu takes the end of input as a
    // quit.
    bool endedByEndOfInput;
};
// The dice default to none, for runs that never throw.
Travels Travel(const std::string& typed, const std::vector<Draw>& dice = {}) {
    NewRun();
    Scene scene(typed, dice);
    scene.Run([] { RunAdventure(Roster[NICO]); });
    return {scene.Transcript(), scene.RemainingInput(), scene.EndedByEndOfInput()};
}

TEST(AdventureTravel, QuitIsTakenInEitherCaseAfterBlankLines) {
    // The third input shows blank lines and leading spaces being skipped before the q is read.
    for (const char* typed : {"q\n", "Q\n", "\n  \n  q\n"}) {
        const Travels travels = Travel(typed);
        EXPECT_TRANSCRIPT(travels.transcript, MORGUE + MENU + CHOSEN);
        // The rest of the line waits for whatever reads next.
        EXPECT_EQ(travels.remaining, "\n") << "typed " << typed;
    }
}

TEST(AdventureTravel, EachWrongKeyOfALineGetsTheErrorAndTheWholeMenu) {
    // x is wrong, q is taken; the rest of the line waits for the next menu.
    const Travels quit = Travel("xq!\nb\n");
    // x draws the error and a second menu, and q then quits at once, leaving "!" and the whole
    // next line unread, so b is never reached.
    EXPECT_TRANSCRIPT(quit.transcript, MORGUE + MENU + NOT_UNDERSTOOD + MENU + CHOSEN);
    EXPECT_EQ(quit.remaining, "!\nb\n");

    // Each of the three wrong keys on one line gets its own error and menu; the newline after them
    // is skipped, b on the next line goes to the boathouse, and "2" leaves it.
    const Travels threeWrong = Travel("x7?\nb\n2\n");
    const std::string chosen = MORGUE + MENU + NOT_UNDERSTOOD + MENU + NOT_UNDERSTOOD + MENU + NOT_UNDERSTOOD +
                               MENU + CHOSEN + "You go to the boathouse. \n";
    // Only the start is compared, since what the boathouse prints after its first line is not
    // under test here.
    EXPECT_EQ(threeWrong.transcript.rfind(chosen, 0), 0u) << threeWrong.transcript;
}

// With empty input, only blank lines, or a wrong key followed by nothing, the menu acts as if q
// were typed, and the scene does not end by running out of input.
TEST(AdventureTravel, EndOfInputAtTheMenuCountsAsQuit) {
    const struct {
        const char* typed;
        std::string transcript;
    } cases[] = {
        {"", MENU + CHOSEN},
        {"\n\n", MENU + CHOSEN},
        {"z", MENU + NOT_UNDERSTOOD + MENU + CHOSEN},
    };
    for (const auto& c : cases) {
        const Travels travels = Travel(c.typed);
        EXPECT_FALSE(travels.endedByEndOfInput) << "typed \"" << c.typed << "\"";
        EXPECT_TRANSCRIPT(travels.transcript, MORGUE + c.transcript);
    }
}

TEST(AdventureTravel, QuittingAtTheFirstMenuEndsTheAdventureAtOnce) {
    NewRun();
    Scene scene("q\nS\n");
    scene.Run([] { RunAdventure(Roster[NICO]); });
    EXPECT_TRANSCRIPT(scene.Transcript(), MORGUE + MENU + CHOSEN);
    // q is taken from its line alone; the newline and the S line stay unread, so Sal's is never
    // visited.
    EXPECT_EQ(scene.RemainingInput(), "\nS\n");
}

TEST(AdventureTravel, TheMenuComesBackAfterEachPlaceUntilQuit) {
    NewRun();
    // S goes to Sal's and 3 leaves the bar; u goes to the parking lot, whose single throw out of
    // 10 comes up 2 and finds nobody; the input then runs out and the menu quits.
    Scene scene("S\n3\nu\n", {{10, 2}});
    scene.Run([] { RunAdventure(Roster[NICO]); });
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      MORGUE + MENU + CHOSEN +
                          "As you approach Sal's, you hear the sounds of a blues band. You walk\n"
                          "in and the place is crowded.  This new guitar player is rippin'.  You see\n"
                          "Sal behind the bar and you go over to talk to him...\n\n[key]"
                          "\"Hey Nico, how's it going?  So what do you need?\"\n"
                          "1. Info on immortals.\n2. Use the phone.\n3. Leave bar.\nEnter selection: "
                          "\"Alright, see you later.\"\n\n" +
                          MENU + CHOSEN + "You have reached the underground parking lot...\n[key]" +
                          "Nobody is here.\nYou decide to leave the underground parking lot.\n\n[key]" +
                          MENU + CHOSEN);
}

TEST(AdventureTravel, EachLetterInEitherCaseLeadsToItsPlaceAndBack) {
    // What the player reads first at each place, and how he leaves it at
    // once: what he types there and what the dice throw.
    const struct {
        char letter;
        const char* typed;
        std::vector<Draw> dice;
        const char* firstLine;
    } cases[] = {
        {'S', "3\n", {}, "As you approach Sal's, you hear the sounds of a blues band. You walk\n"},
        {'B', "2\n", {}, "You go to the boathouse. \n"},
        {'C', "n\n", {}, "You enter the church.  This is holy ground, you can not be hurt here.\n"},
        {'R', "", {{10, 0}}, "You have reached the rooftop...\n"},
        {'U', "", {{10, 7}}, "You have reached the underground parking lot...\n"},
    };
    for (const auto& c : cases) {
        for (const char letter : {c.letter, static_cast<char>(std::tolower(c.letter))}) {
            // The letter and a newline, then the typing that leaves that place at once; the places
            // that need no typing rely on the dice alone.
            const Travels travels = Travel(std::string(1, letter) + "\n" + c.typed, c.dice);
            EXPECT_FALSE(travels.endedByEndOfInput) << letter;
            // rfind at position 0 checks that the transcript begins with this text.
            EXPECT_EQ(travels.transcript.rfind(MORGUE + MENU + CHOSEN + c.firstLine, 0), 0u)
                << letter << ": " << travels.transcript;
            // Once the place is left, the menu comes back; the end of the
            // typing there quits.
            const std::string back = MENU + CHOSEN;
            // Guards the substr below, which would throw if the transcript were shorter than the
            // tail.
            ASSERT_GT(travels.transcript.size(), back.size());
            EXPECT_EQ(travels.transcript.substr(travels.transcript.size() - back.size()), back) << letter;
        }
    }
}

}  // namespace
