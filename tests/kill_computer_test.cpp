#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "immortals/kill_computer.h"
#include "immortals/default_roster.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/rig.h"

namespace {

TEST(Ranking, PowerTruncatesEachShareTowardZero) {
    const struct {
        int32_t maxHealth, health, attack, defense, speed;
        int32_t power;
    } cases[] = {
        {19, 0, 0, 0, 0, 1},     {9, 0, 0, 0, 1, 0},       {0, 0, 0, 0, 3, 1},
        {-19, 0, 0, 0, 0, -1},   {0, 0, 0, 0, -3, -1},     {0, 0, -5, -7, 0, -12},
        {0, 5000, 0, 0, 0, 0},   {1721, 1725, 98, 109, 23, 390},
    };
    for (const auto& c : cases) {
        Immortal x;
        // Health, age and kills never count.
        Fill(x, "Orin Vale", "Orin", {c.maxHealth, c.health, c.attack, c.defense, c.speed, 4000, 5, 999, true});
        EXPECT_EQ(power(x), c.power) << c.maxHealth << " " << c.attack << " " << c.defense << " " << c.speed;
    }
}

// Stats whose power is the attack alone.
Stats Strength(int32_t attack, bool alive) { return {0, 0, attack, 0, 0, 100, 0, 0, alive}; }

TEST(Ranking, CountsOnlyStrongerLivingImmortals) {
    FreshGame();
    Fill(Roster[0], "Ada", "", Strength(50, true));
    Fill(Roster[1], "Bram", "", Strength(80, false));
    Fill(Roster[2], "Cole", "", Strength(50, true));
    Fill(Roster[3], "Dara", "", Strength(30, true));
    Fill(Roster[4], "Eli", "", Strength(60, true));
    const int32_t expected[] = {2, 0, 2, 4, 1};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(ComputeRanking(Roster[i], Roster), expected[i]) << Roster[i].name;

    // Beyond the end of the live list nobody counts.
    Fill(Roster[6], "Finn", "", Strength(90, true));
    Immortal outsider;
    Fill(outsider, "Gil", "", Strength(55, true));
    EXPECT_EQ(ComputeRanking(outsider, Roster), 2);
    // Only the table asked about counts: in an empty one he is the strongest.
    EXPECT_EQ(ComputeRanking(outsider, Player1Roster), 1);
}

const std::string TOBIAS =
    "\n\nTobias Wren\nStatus: Alive\nAge: 409\nRanking: 2\nAlignment: Good\nKills: \n"
    "[pause 300]Computing...\n[pause 1500]Kill Count: 165\n\n";

TEST(Dossier, ShowsTheRecordWithOrWithoutRanking) {
    FreshGame();
    BuildDefaultRoster();
    Fill(Roster[11], "Petra Hask", "Petra", {50, 0, 4, 11, 2, 90, 0, 1, false});
    const struct {
        int32_t slot;
        DossierForm form;
        std::string transcript;
    } cases[] = {
        {0, DossierForm::WITH_RANKING, TOBIAS},
        {0, DossierForm::WITHOUT_RANKING,
         "\n\nTobias Wren\nStatus: Alive\nAge: 409\nAlignment: Good\nKills: \n"
         "[pause 300]Computing...\n[pause 1500]Kill Count: 165\n\n"},
        {5, DossierForm::WITH_RANKING,
         "\n\nSilas Morrow\nStatus: Alive\nAge: 486\nRanking: 1\nAlignment: Evil\nKills: \n"
         "[pause 300]Computing...\n[pause 1500]Kill Count: 668\n\n"},
        {11, DossierForm::WITH_RANKING,
         "\n\nPetra Hask\nStatus: Deceased\nAge: 90\nRanking: 0\nAlignment: Neutral\nKills: \n"
         "[pause 300]Computing...\n[pause 1500]Kill Count: 1\n\n"},
        {11, DossierForm::WITHOUT_RANKING,
         "\n\nPetra Hask\nStatus: Deceased\nAge: 90\nAlignment: Neutral\nKills: \n"
         "[pause 300]Computing...\n[pause 1500]Kill Count: 1\n\n"},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.Run([&] { ShowDossier(Roster[c.slot], c.form); });
        EXPECT_TRANSCRIPT(scene.Transcript(), c.transcript);
    }
    Scene plain;
    plain.Run([] { ShowDossier(Roster[0]); });
    EXPECT_TRANSCRIPT(plain.Transcript(), TOBIAS);
}

const std::string BOOT = "[pause 500]Computer now starting...\n[pause 1000]Kill Computer Activated.\n";
const std::string BUILT_IN_LIST =
    "1. Tobias Wren\n2. Emmet Pryce\n3. Garrow Teague\n4. Oskavar\n5. Liselle\n6. Silas Morrow\n"
    "7. The Varn\n8. Dravik\n9. Anselm\n10. Rupert Ashgrove\n11. Nico Palumbo\n";
const std::string GOODBYE = "\nThankyou for using the Kill Computer.\nGoodbye\n\n";

TEST(KillComputer, LooksUpOneImmortal) {
    FreshGame();
    BuildDefaultRoster();
    Scene scene("1\nn\n");
    scene.Run([] { KillComputer(); });
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      BOOT + BUILT_IN_LIST + "Enter selection: " + TOBIAS + "Continue?(Y/N): " + GOODBYE);
    EXPECT_EQ(scene.RemainingInput(), "\n");
}

TEST(KillComputer, YesListsEveryoneAgainAndLeavesTheRestTyped) {
    FreshGame();
    BuildDefaultRoster();
    Roster[6].alive = false;  // the dead are listed too, unmarked
    Scene scene("1\nyes\n11\nn\n");
    scene.Run([] { KillComputer(); });
    const std::string nico =
        "\n\nNico Palumbo\nStatus: Alive\nAge: 100\nRanking: 10\nAlignment: Evil\nKills: \n"
        "[pause 300]Computing...\n[pause 1500]Kill Count: 0\n\n";
    // "es" is left for the next question, where it is no number.
    EXPECT_TRANSCRIPT(scene.Transcript(), BOOT + BUILT_IN_LIST + "Enter selection: " + TOBIAS +
                                              "Continue?(Y/N): " + BUILT_IN_LIST +
                                              "Enter selection: Must be between 1 and 11.\n" + nico +
                                              "Continue?(Y/N): " + GOODBYE);
}

TEST(KillComputer, ListWaitsForAKeyAfterEachPageOfTwentyOne) {
    const struct {
        int32_t records;
        std::vector<int32_t> keyBefore;
    } cases[] = {{21, {}}, {22, {22}}, {42, {22}}, {43, {22, 43}}, {50, {22, 43}}};
    for (const auto& c : cases) {
        FreshGame();
        for (int32_t i = 0; i < c.records; ++i) {
            Fill(Roster[i], ("Immortal " + std::to_string(i + 1)).c_str(), "", Strength(i, true));
        }
        Scene scene("1\nn\n");
        scene.Run([] { KillComputer(); });
        const std::string transcript = scene.Transcript();
        size_t keys = 0;
        for (size_t at = transcript.find("[key]"); at != std::string::npos; at = transcript.find("[key]", at + 1)) {
            ++keys;
        }
        EXPECT_EQ(keys, c.keyBefore.size()) << c.records << " records";
        for (int32_t n : c.keyBefore) {
            const std::string line = std::to_string(n) + ". Immortal " + std::to_string(n) + "\n";
            EXPECT_NE(transcript.find("\n[key]" + line), std::string::npos) << line;
        }
        EXPECT_NE(transcript.find(std::to_string(c.records) + ". Immortal " + std::to_string(c.records) +
                                  "\nEnter selection: "),
                  std::string::npos);
    }
}

TEST(KillComputer, EmptyRosterHasNobodyToLookUp) {
    FreshGame();
    Scene scene;
    scene.Run([] { KillComputer(); });
    EXPECT_TRANSCRIPT(scene.Transcript(), BOOT + GOODBYE);
}

}  // namespace
