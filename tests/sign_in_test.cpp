/*
 * Drives SignIn and SignInPlayer through a Scene that feeds them a typed script and, for a new
 * character, a list of dice. Each run then checks the whole transcript with its [key] and [pause
 * N] markers, the slot returned and the roster left behind. Every case starts from FreshGame and a
 * rebuilt roster, so no case sees another's immortals. Names match only exactly, dead namesakes
 * are reported and passed over, and input running out at any question ends the game instead of
 * returning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "immortals/sign_in.h"
#include "immortals/default_roster.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/rig.h"

namespace {

const std::string ASK = "Enter your name: ";
// A found immortal is announced, and the game waits for a key before SignIn hands back the slot.
const std::string FOUND = "Immortal Found.\n\n[key]";
const std::string UNKNOWN = "Name does not exist. ";
const std::string DEAD = "Player is dead. ";
const std::string OFFER = "Would you like to create a new player?(Y/N): ";

// The built-in roster, then Orin Vale dead and alive, and Petra Hask dead.
void RosterWithNamesakes() {
    FreshGame();
    BuildDefaultRoster();
    // After BuildDefaultRoster, eleven immortals fill slots 0 to 10, so these fill 11 to 13. A
    // false last value makes Fill's record dead, so a dead Orin Vale sits ahead of a living one,
    // and Petra Hask has no living namesake.
    Fill(Roster[11], "Orin Vale", "Orin", {60, 0, 5, 12, 3, 200, 100, 4, false});
    Fill(Roster[12], "Orin Vale", "Orin", {70, 70, 6, 13, 3, 250, 100, 5, true});
    Fill(Roster[13], "Petra Hask", "Petra", {50, 0, 4, 11, 2, 90, -10, 1, false});
}

struct LookUp {
    const char* typed;
    std::string transcript;
    int32_t slot;
};

TEST(SignIn, FindsTheFirstLivingImmortalOfTheExactName) {
    // Orin Vale prints DEAD for slot 11 and goes on to slot 12 without asking again. A different
    // case or a trailing blank makes the name unknown. Any answer not taken as yes declines, such
    // as "n", "no thanks" or "x Tobias Wren". The blank line and blanks before "q" are passed
    // over, since only one offer shows.
    const LookUp cases[] = {
        {"Tobias Wren\n", ASK + FOUND, 0},
        {"Orin Vale\n", ASK + DEAD + FOUND, 12},
        {"Nobody\nn\nNico Palumbo\n", ASK + UNKNOWN + OFFER + ASK + FOUND, 10},
        {"tobias wren\nN\nTobias Wren\n", ASK + UNKNOWN + OFFER + ASK + FOUND, 0},
        {"Tobias Wren \nn\nTobias Wren\n", ASK + UNKNOWN + OFFER + ASK + FOUND, 0},
        {"Petra Hask\nno thanks\nPetra Hask\nn\nOrin Vale\n",
         ASK + DEAD + OFFER + ASK + DEAD + OFFER + ASK + DEAD + FOUND, 12},
        // The rest of the answer's line is thrown away, not taken as a name.
        {"Nobody\nx Tobias Wren\nNico Palumbo\n", ASK + UNKNOWN + OFFER + ASK + FOUND, 10},
        {"Nobody\n\n   q\nTobias Wren\n", ASK + UNKNOWN + OFFER + ASK + FOUND, 0},
    };
    for (const LookUp& c : cases) {
        RosterWithNamesakes();
        Scene scene(c.typed);
        int32_t slot = -1;
        scene.Run([&] { slot = SignIn(); });
        EXPECT_TRANSCRIPT(scene.Transcript(), c.transcript);
        EXPECT_EQ(slot, c.slot) << c.typed;
        // An empty remainder shows that each answer's whole line was consumed, and the count of 14
        // shows that declining adds nobody.
        EXPECT_EQ(scene.RemainingInput(), "") << c.typed;
        EXPECT_EQ(LiveListLength(Roster), 14) << c.typed;
    }
}

const std::string MAKE_NEW = "\n\n------------------Make New Character------------------\n";
const std::string ASK_NAME = "Enter character name: ";
// The scripted clock notes the generating pause as [pause 500] instead of sleeping.
const std::string GENERATING = "Enter nickname: Enter age: \nGenerating Immortal...\n\n[pause 500]";

struct NewCharacter {
    const char* typed;
    int namePrompts;
    std::vector<Draw> dice;
    std::string dossier;
    const char* record;
};

TEST(SignIn, MakesANewCharacterInTheFirstEmptySlot) {
    // Slot 11 is the first empty slot after the eleven built-in immortals, and "yes please" counts
    // as yes. In the second case the two empty lines are refused before " " is taken, giving three
    // name prompts.
    const NewCharacter cases[] = {
        {"Nobody\nyes please\nAlder Voss\nAlder\n120\n", 1,
         {{15, 14}, {3, 2}, {3, 2}, {2, 1}},
         "\n\nAlder Voss\nStatus: Alive\nAge: 120\nRanking: 10\nAlignment: Neutral\nKills: \n"
         "[pause 300]Computing...\n[pause 1500]Kill Count: 0\n\n",
         "\"Alder Voss\" \"Alder\" 34 34 3 12 2 120 0 0 alive"},
        // An empty name is asked again, since it would never be saved; a
        // name of blanks is a name. A word at the age prompt reads as age 0.
        {"Nobody\nY\n\n\n \n\nold\n", 3,
         {{15, 0}, {3, 0}, {3, 0}, {2, 0}},
         "\n\n \nStatus: Alive\nAge: 0\nRanking: 11\nAlignment: Neutral\nKills: \n"
         "[pause 300]Computing...\n[pause 1500]Kill Count: 0\n\n",
         "\" \" \"\" 20 20 1 10 1 0 0 0 alive"},
    };
    for (const NewCharacter& c : cases) {
        FreshGame();
        BuildDefaultRoster();
        // The scene hands these dice out in order while the immortal is generated, and the dossier
        // and record come from them.
        Scene scene(c.typed, c.dice);
        int32_t slot = -1;
        scene.Run([&] { slot = SignIn(); });
        std::string asked;
        // The expected text carries one name prompt for each prompt shown: refused empty names
        // plus the one accepted.
        for (int i = 0; i < c.namePrompts; ++i) asked += ASK_NAME;
        EXPECT_TRANSCRIPT(scene.Transcript(),
                          ASK + UNKNOWN + OFFER + MAKE_NEW + asked + GENERATING + c.dossier + "[key]");
        EXPECT_EQ(slot, 11);
        EXPECT_EQ(Shown(Roster[11]), c.record);
        EXPECT_EQ(Roster[12].name, "");
        // Eleven built-in immortals plus the new one make 12, and slot 12 stays empty.
        EXPECT_EQ(LiveListLength(Roster), 12);
    }
}

TEST(SignIn, InputEndingWhileTheNameIsAskedAgainEndsTheGame) {
    FreshGame();
    BuildDefaultRoster();
    Scene scene("Nobody\ny\n\n");
    scene.Run([] { SignIn(); });
    // The second name prompt meets no input, so the game ends with nothing saved and the live
    // count stays at the built-in 11.
    EXPECT_TRANSCRIPT(scene.Transcript(), ASK + UNKNOWN + OFFER + MAKE_NEW + ASK_NAME + ASK_NAME + "\n[end of input]");
    EXPECT_EQ(LiveListLength(Roster), 11);
}

TEST(SignIn, FullRosterHasNoRoomForANewCharacter) {
    FreshGame();
    for (int32_t i = 0; i < ROSTER_SLOTS; ++i) {
        Fill(Roster[i], ("Immortal " + std::to_string(i + 1)).c_str(), "", {30, 30, 1, 10, 1, 20, 0, 0, true});
    }
    // With every slot alive, the yes gets a no-room notice and the name is asked again. Slot i
    // holds "Immortal i+1", so "Immortal 50" is found at 49.
    Scene scene("Nobody\ny\nImmortal 50\n");
    int32_t slot = -1;
    scene.Run([&] { slot = SignIn(); });
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      ASK + UNKNOWN + OFFER + "There is no room for another immortal.\n\n" + ASK + FOUND);
    EXPECT_EQ(slot, 49);
}

TEST(SignInPlayer, AsksAgainUntilALivingImmortalOfHisOwnFile) {
    FreshGame();
    BuildDefaultRoster();
    Fill(Player1Roster[0], "Petra Hask", "Petra", {50, 0, 4, 11, 2, 90, -10, 1, false});
    Fill(Player1Roster[1], "Orin Vale", "Orin", {70, 70, 6, 13, 3, 250, 100, 5, true});
    Fill(Player2Roster[0], "Alder Voss", "Alder", {34, 34, 3, 12, 2, 120, 0, 0, true});
    Fill(Player2Roster[1], "Petra Hask", "Petra", {50, 50, 4, 11, 2, 90, -10, 1, true});

    const std::string ask1 = "Player 1 enter your name: ";
    const std::string ask2 = "Player 2 enter your name: ";
    const struct {
        int player;
        const char* typed;
        std::string transcript;
        int32_t slot;
    } cases[] = {
        {1, "Nobody\nPetra Hask\nOrin Vale\n", ask1 + UNKNOWN + ask1 + DEAD + ask1 + FOUND, 1},
        {2, "Tobias Wren\nOrin Vale\nPetra Hask\n", ask2 + UNKNOWN + ask2 + UNKNOWN + ask2 + FOUND, 1},
    };
    for (const auto& c : cases) {
        Scene scene(c.typed);
        int32_t slot = -1;
        scene.Run([&] { slot = SignInPlayer(c.player); });
        EXPECT_TRANSCRIPT(scene.Transcript(), c.transcript);
        EXPECT_EQ(slot, c.slot);
    }
}

TEST(SignIn, EndOfInputEndsTheGameAtAnyQuestion) {
    const struct {
        std::function<void()> play;
        const char* typed;
        std::string transcript;
    } cases[] = {
        {[] { SignIn(); }, "", ASK + "\n[end of input]"},
        {[] { SignIn(); }, "Nobody\n", ASK + UNKNOWN + OFFER + "\n[end of input]"},
        {[] { SignIn(); }, "Nobody\ny\nAlder Voss\n",
         ASK + UNKNOWN + OFFER +
             "\n\n------------------Make New Character------------------\n"
             "Enter character name: Enter nickname: \n[end of input]"},
        {[] { SignInPlayer(2); }, "Nobody\n",
         "Player 2 enter your name: " + UNKNOWN + "Player 2 enter your name: \n[end of input]"},
    };
    for (const auto& c : cases) {
        FreshGame();
        BuildDefaultRoster();
        Scene scene(c.typed);
        scene.Run(c.play);
        // End of input at the name, at the offer, at the nickname and at SignInPlayer's repeated
        // prompt stops the game each time.
        EXPECT_TRUE(scene.EndedByEndOfInput()) << c.typed;
        EXPECT_TRANSCRIPT(scene.Transcript(), c.transcript);
    }
}

}  // namespace
