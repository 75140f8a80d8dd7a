/*
 * Plays duels between two fixed immortals, Anna in slot 0 of player 1's roster and Bruno in slot 0
 * of player 2's. A Scene scripts the typed choices, and each dice throw is scripted as a range
 * paired with the value it gives. The battle tests pin the exact transcript of initiative, the
 * attack menu, a killing blow and the question of taking the head, as well as the stats each side
 * keeps afterwards. The start-up tests write player1.dat and player2.dat, run the whole RunDuel
 * program, and check both what it prints and what the files hold afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "duel/battle.h"
#include "duel/startup.h"
#include "immortals/roster_file.h"
#include "tests/fixtures.h"
#include "tests/own_files.h"
#include "tests/quickening_text.h"
#include "tests/rig.h"
#include "tests/temp_folder.h"

namespace {

// The four choices printed at the start of every turn; the typed number picks one.
const char* const MENU = "What do you do?\n1. Stab\n2. Slash\n3. Targeted Attack\n4. Run Away\n";

class DuelBattle : public ::testing::Test {
protected:
    // FreshGame first empties every table and releases any held file, so each test starts from the
    // same two fighters. Stats follow the Stats order: max health, health, attack, defense, speed,
    // age, alignment, kills, alive. The two fighters differ only in age, alignment and kills.
    void SetUp() override {
        FreshGame();
        Fill(Player1Roster[0], "Anna Vey", "Anna", {100, 100, 10, 12, 5, 300, 5, 3, true});
        Fill(Player2Roster[0], "Bruno Kade", "Bruno", {100, 100, 10, 12, 5, 200, -4, 7, true});
    }
    // These refer to the table slots themselves, so any change the battle makes shows up through
    // them.
    Immortal& anna = Player1Roster[0];
    Immortal& bruno = Player2Roster[0];
    // TheBattle: the two of them fight it out.
    std::function<void()> TheBattle() {
        return [this] { Battle(anna, bruno); };
    }
};

TEST_F(DuelBattle, TiedInitiativeGoesToPlayerOneWhoRunsAway) {
    anna.health = 50;
    // The first two throws decide initiative. Both show 4 here, and the tie goes to player 1.
    // Running away refills Anna's health from 50 to her maximum of 100 and leaves both fighters
    // alive with their kills unchanged.
    Scene scene("4\n", {{20, 4}, {20, 4}, {20, 10}, {20, 2}});
    scene.Run(TheBattle());
    EXPECT_TRANSCRIPT(scene.Transcript(), std::string("It's player 1's turn. (Anna Vey)\n") + MENU +
                                              "You get away.\nBruno Kade is in perfect health.\n\n[key]");
    EXPECT_EQ(anna.health, 100);
    EXPECT_TRUE(anna.alive && bruno.alive);
    EXPECT_EQ(anna.kills, 3);
    EXPECT_EQ(bruno.kills, 7);
}

TEST_F(DuelBattle, MercyHealsBothFighters) {
    anna.health = 30;
    // Bruno wins initiative, 10 against 0, and his stab kills Anna at 30 health. Answering n to
    // the question spares her, and both are healed to 100 and stay alive.
    Scene scene("1\nn\n", {{20, 0}, {20, 10}, {20, 9}, {10, 9}});
    scene.Run(TheBattle());
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      std::string("It's player 2's turn. (Bruno Kade)\n") + MENU +
                          "You stab him with a well placed attack.\n[key]\n"
                          "Anna is dead.  Do you wish to take his head?(Y/N): "
                          "You have decided to spare your opponents life. Perhaps you will \n"
                          "fight another day.\n\n\n[key]");
    EXPECT_EQ(anna.health, 100);
    EXPECT_EQ(bruno.health, 100);
    EXPECT_TRUE(anna.alive && bruno.alive);
}

TEST_F(DuelBattle, PlayerOneTakesTheHeadAfterTheQuestion) {
    bruno.health = 40;
    // Anna wins initiative and her slash kills Bruno at 40 health. Answering y takes his head,
    // leaving him dead at 0 health with his kills unchanged, while Anna's kills rise from 3 to 4.
    Scene scene("2\ny\n", {{20, 10}, {20, 0}, {20, 5}, {10, 9}, {4, 3}});
    scene.Run(TheBattle());
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      std::string("It's player 1's turn. (Anna Vey)\n") + MENU +
                          "You slash him with a well placed attack.\n[key]\n"
                          "Bruno is dead.  Do you wish to take his head?(Y/N): "
                          "You cut off Bruno's head.\nYou feel the quickening coming...\n"
                          "Bruno Kade is almost dead.\n\n[key]" +
                          QuickeningText(false, true));
    EXPECT_FALSE(bruno.alive);
    EXPECT_EQ(bruno.health, 0);
    EXPECT_EQ(bruno.kills, 7);
    // The victor's share: a quarter of each stat, a lucky extra point of attack.
    EXPECT_EQ(anna.attack, 13);
    EXPECT_EQ(anna.defense, 12);
    // Max health 100 plus a quarter of 100 gives 125, and health is refilled to that new maximum.
    // Speed 5 plus 5/4 gives 6.
    EXPECT_EQ(anna.maxHealth, 125);
    EXPECT_EQ(anna.health, 125);
    EXPECT_EQ(anna.speed, 6);
    EXPECT_EQ(anna.alignment, 6);
    EXPECT_EQ(anna.kills, 4);
    EXPECT_TRUE(anna.alive);
}

TEST_F(DuelBattle, PlayerTwoTakesTheHeadByTheNeck) {
    anna.kills = 151;
    // Bruno wins initiative and picks the targeted attack on the neck. It takes Anna's head at
    // once without the question, so no y or n is typed, and she is left dead at -1 health.
    Scene scene("3\n1\n", {{20, 0}, {20, 10}, {50, 49}, {4, 0}});
    scene.Run(TheBattle());
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      std::string("It's player 2's turn. (Bruno Kade)\n") + MENU +
                          "Targeted Attack\n1. Neck\n2. Groin\n"
                          "You cut his head clean off.\nYou feel the power of the quickening starting...\n"
                          "[pause 1500]\n[key]" +
                          QuickeningText(true, true));
    EXPECT_FALSE(anna.alive);
    EXPECT_EQ(anna.health, -1);
    // Bruno's attack goes to 10 + 10/4 = 12 and his max health to 125, his kills go from 7 to 8,
    // and his alignment falls from -4 to -5.
    EXPECT_EQ(bruno.attack, 12);
    EXPECT_EQ(bruno.maxHealth, 125);
    EXPECT_EQ(bruno.alignment, -5);
    EXPECT_EQ(bruno.kills, 8);
}

TEST_F(DuelBattle, TurnsAlternateWithAReportAndAKeyAfterEach) {
    // Anna wins initiative and misses completely, and then Bruno takes his turn. Each turn ends
    // with a health report on the opponent and a key wait, and the battle ends when Bruno runs
    // away.
    Scene scene("1\n4\n", {{20, 10}, {20, 0}, {20, 0}, {20, 19}, {20, 0}});
    scene.Run(TheBattle());
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      std::string("It's player 1's turn. (Anna Vey)\n") + MENU +
                          "You completely missed Bruno.\n\nBruno Kade is in perfect health.\n\n[key]"
                          "It's player 2's turn. (Bruno Kade)\n" +
                          MENU + "You get away.\nAnna Vey is in perfect health.\n\n[key]");
}

// RunDuel prints this before any message about the files, so every start-up transcript begins with
// it.
const char* const BANNER =
    "Thalorian: Morvantide 2 player battle edition.\n"
    "Call player 1's data file player1.dat and player 2's data file player2.dat\n"
    "Prepare to battle.\n\n[key]";

// The dossier printed for each player after sign-in, including the pauses of its Computing step,
// with the age, the alignment word and the kill count filled in.
std::string DuelDossier(const char* name, const char* age, const char* alignment, const char* kills) {
    return std::string("\n\n") + name + "\nStatus: Alive\nAge: " + age + "\nAlignment: " + alignment +
           "\nKills: \n[pause 300]Computing...\n[pause 1500]Kill Count: " + kills + "\n\n";
}

// DuelStartUp: both players' files on disk, as they bring them to the duel.
class DuelStartUp : public DuelBattle {
protected:
    // The base SetUp fills both rosters, and each one is turned into file text. Bruno is then
    // marked dead to produce a file whose only immortal is dead. FreshGame then empties the tables
    // again, so RunDuel must take everything from the files.
    void SetUp() override {
        DuelBattle::SetUp();
        annaFile = RosterFileText(Player1Roster);
        brunoFile = RosterFileText(Player2Roster);
        bruno.alive = false;
        deadBrunoFile = RosterFileText(Player2Roster);
        FreshGame();
    }
    TempFolder folder;
    std::string annaFile, brunoFile, deadBrunoFile;
    // Empty text: a roster file with no record in it.
    const std::string noRecord;
};

TEST_F(DuelStartUp, SignsInPresentsFightsAndSavesBoth) {
    WriteText("player1.dat", annaFile);
    WriteText("player2.dat", brunoFile);
    // After sign-in, both dossiers and initiative, Anna runs away at once. The status is 0, and
    // both files still hold exactly the text that was written.
    Scene scene("\nAnna Vey\n\nBruno Kade\n4\n", {{20, 10}, {20, 0}, {20, 19}, {20, 0}});
    int status = -1;
    scene.Run([&] { status = RunDuel(); });
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      std::string(BANNER) + "Player 1 enter your name: Immortal Found.\n\n[key]" +
                          "Player 2 enter your name: Immortal Found.\n\n[key]" + "Player 1: \n" +
                          DuelDossier("Anna Vey", "300", "Good", "3") + "\n\nPlayer 2: \n" +
                          DuelDossier("Bruno Kade", "200", "Evil", "7") + "[key]" +
                          "It's player 1's turn. (Anna Vey)\n" + MENU +
                          "You get away.\nBruno Kade is in perfect health.\n\n[key]");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadText("player1.dat"), annaFile);
    EXPECT_EQ(ReadText("player2.dat"), brunoFile);
}

TEST_F(DuelStartUp, EndsBeforeTheSignInWhenNoBattleCanBeFought) {
    std::string tamperedAnna = annaFile;
    // Tampering changes the first 100 in each file to 900, which RunDuel reports as cheating.
    tamperedAnna.replace(tamperedAnna.find("\n100\n"), 5, "\n900\n");
    std::string tamperedBruno = brunoFile;
    tamperedBruno.replace(tamperedBruno.find("\n100\n"), 5, "\n900\n");
    // The messages come in a fixed order: a missing file is reported first, then player 1's
    // cheating or lack of a living immortal, then player 2's. Every case ends with "Exiting
    // program."
    const struct {
        const char* what;
        const std::string* player1;  // nullptr: no file at all
        const std::string* player2;
        const char* said;
    } cases[] = {
        {"both tampered", &tamperedAnna, &tamperedBruno,
         "Player 1 cheated.\nPlayer 2 cheated.\nExiting program.\n"},
        {"player 2 tampered", &annaFile, &tamperedBruno, "Player 2 cheated.\nExiting program.\n"},
        {"player 1 tampered, player 2 missing", &tamperedAnna, nullptr,
         "Player2.dat is missing\nPlayer 1 cheated.\nExiting program.\n"},
        {"player 1 missing", nullptr, &brunoFile, "Player1.dat is missing.\nExiting program.\n"},
        {"player 2 missing", &annaFile, nullptr, "Player2.dat is missing\nExiting program.\n"},
        {"player 2 all dead", &annaFile, &deadBrunoFile, "Player 2 has no living immortal.\nExiting program.\n"},
        {"player 1 empty, player 2 missing", &noRecord, nullptr,
         "Player2.dat is missing\nPlayer 1 has no living immortal.\nExiting program.\n"},
        {"neither has a living immortal", &noRecord, &deadBrunoFile,
         "Player 1 has no living immortal.\nPlayer 2 has no living immortal.\nExiting program.\n"},
        {"player 1 missing, player 2 all dead", nullptr, &deadBrunoFile,
         "Player1.dat is missing.\nPlayer 2 has no living immortal.\nExiting program.\n"},
    };
    for (const auto& c : cases) {
        // Each case starts with no files and fresh tables, so nothing carries over from the case
        // before.
        std::filesystem::remove("player1.dat");
        std::filesystem::remove("player2.dat");
        if (c.player1) WriteText("player1.dat", *c.player1);
        if (c.player2) WriteText("player2.dat", *c.player2);
        FreshGame();
        // The sign-in typing is offered, but the expected transcript shows RunDuel ending before
        // any name prompt.
        Scene scene("\nAnna Vey\n\nBruno Kade\n");
        int status = -1;
        scene.Run([&] { status = RunDuel(); });
        EXPECT_TRANSCRIPT(scene.Transcript(), std::string(BANNER) + c.said) << c.what;
        EXPECT_EQ(status, 0) << c.what;
        // The run must not create a missing player1.dat, and any file that was given must be left
        // as written.
        EXPECT_EQ(std::filesystem::exists("player1.dat"), c.player1 != nullptr) << c.what;
        if (c.player1) {
            EXPECT_EQ(ReadText("player1.dat"), *c.player1) << c.what;
        }
        if (c.player2) {
            EXPECT_EQ(ReadText("player2.dat"), *c.player2) << c.what;
        }
    }
}

}  // namespace
