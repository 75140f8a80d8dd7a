#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "adventure/opening.h"
#include "adventure/title_picture.h"
#include "adventure/travel.h"
#include "tests/adventure_fixtures.h"
#include "tests/rig.h"

namespace {

const std::string MENU =
    "Where do you wish to go?\n(S)al's\n(B)oathouse\n(C)hurch\n(R)ooftop\n"
    "(U)underground parking lot\n(Q)uit\nDestination: ";
const std::string NOT_UNDERSTOOD = "Do not undertand. Try again.\n";
const std::string CHOSEN = "\n\n";
const std::string MORGUE =
    "You wake up in the morgue.  How many times has this happened to you?\n"
    "You slip away unoticed, as usual.  They never seem to notice when your\n"
    "body goes missing.\n\n";

// A new run: the built-in roster, the player in Nico Palumbo's slot.
const int32_t NICO = 10;
void NewRun() { BuiltInRun(NICO); }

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

TEST(AdventureTravel, EveryMenuKeyIsTakenInEitherCase) {
    const struct {
        const char* typed;
        char letter;
    } cases[] = {
        {"s\n", 'S'}, {"S\n", 'S'}, {"b\n", 'B'}, {"B\n", 'B'}, {"c\n", 'C'}, {"C\n", 'C'},
        {"r\n", 'R'}, {"R\n", 'R'}, {"u\n", 'U'}, {"U\n", 'U'}, {"q\n", 'Q'}, {"Q\n", 'Q'},
        {"\n  \n  r\n", 'R'},
    };
    for (const auto& c : cases) {
        Scene scene(c.typed);
        char letter = 0;
        scene.Run([&] { letter = ChooseDestination(); });
        EXPECT_EQ(letter, c.letter) << "typed " << c.typed;
        EXPECT_TRANSCRIPT(scene.Transcript(), MENU + CHOSEN);
        EXPECT_EQ(scene.RemainingInput(), "\n") << "typed " << c.typed;
    }
}

TEST(AdventureTravel, EachWrongKeyOfALineGetsTheErrorAndTheWholeMenu) {
    Scene scene("xq!\nb\n");
    char letter = 0;
    scene.Run([&] { letter = ChooseDestination(); });
    // x is wrong, q is taken; the rest of the line waits for the next menu.
    EXPECT_EQ(letter, 'Q');
    EXPECT_TRANSCRIPT(scene.Transcript(), MENU + NOT_UNDERSTOOD + MENU + CHOSEN);
    EXPECT_EQ(scene.RemainingInput(), "!\nb\n");

    Scene threeWrong("x7?\nb\n");
    threeWrong.Run([&] { letter = ChooseDestination(); });
    EXPECT_EQ(letter, 'B');
    EXPECT_TRANSCRIPT(threeWrong.Transcript(), MENU + NOT_UNDERSTOOD + MENU + NOT_UNDERSTOOD + MENU +
                                                   NOT_UNDERSTOOD + MENU + CHOSEN);
}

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
        Scene scene(c.typed);
        char letter = 0;
        scene.Run([&] { letter = ChooseDestination(); });
        EXPECT_EQ(letter, 'Q') << "typed \"" << c.typed << "\"";
        EXPECT_FALSE(scene.EndedByEndOfInput());
        EXPECT_TRANSCRIPT(scene.Transcript(), c.transcript);
    }
}

TEST(AdventureTravel, QuittingAtTheFirstMenuEndsTheAdventureAtOnce) {
    NewRun();
    Scene scene("q\nS\n");
    scene.Run([] { RunAdventure(NICO); });
    EXPECT_TRANSCRIPT(scene.Transcript(), MORGUE + MENU + CHOSEN);
    EXPECT_EQ(scene.RemainingInput(), "\nS\n");
}

TEST(AdventureTravel, TheMenuComesBackAfterEachPlaceUntilQuit) {
    NewRun();
    Scene scene("S\n3\nu\n", {{10, 2}});
    scene.Run([] { RunAdventure(NICO); });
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

TEST(AdventureTravel, GoToSendsEachLetterToItsPlace) {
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
        NewRun();
        Scene scene(c.typed, c.dice);
        bool gameOver = true;
        scene.Run([&] { gameOver = GoTo(c.letter, NICO); });
        EXPECT_FALSE(gameOver) << c.letter;
        EXPECT_FALSE(scene.EndedByEndOfInput()) << c.letter;
        EXPECT_EQ(scene.Transcript().rfind(c.firstLine, 0), 0u) << c.letter << ": " << scene.Transcript();
    }
}

}  // namespace
