/*
 * Checks the words the combat narration chooses from numbers. DamageWords picks a phrase by the
 * damage's share of the victim's maximum health. The health reports speak by the share of health
 * left, in the adventure player's own voice, about someone else, and in the duel's form. Each case
 * fills an Immortal record, runs the routine inside a Scene where output is printed, and compares
 * the text exactly; the tables run from ordinary records to ones only a hostile roster file holds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "combat/narration.h"
#include "immortals/default_roster.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/rig.h"

namespace {

// Compared byte for byte, so the spacing, including the double spaces, must match the game's text.
const char* const AWESOME = "with a awsomely powerful hit! Much damage is inflicted";
const char* const EXCELLENT = "with an excellent hit.  Much pain has been inflicted";
const char* const WELL_PLACED = "with a well placed attack";
const char* const AVERAGE = "with an average attack";
const char* const MEAGER = "with a meager attack.  Almost no damage is inflicted";
const char* const PATHETIC = "with a pathetic attack.  Absolutely pathetic";

TEST(CombatNarration, DamageWordsFollowTheShareOfMaximumHealth) {
    const struct {
        int32_t damage, maxHealth;
        const char* phrase;
    } cases[] = {
        {1000, 100, AWESOME},   {100, 100, AWESOME},    {70, 100, AWESOME},       {69, 100, EXCELLENT},
        {50, 100, EXCELLENT},   {49, 100, WELL_PLACED}, {30, 100, WELL_PLACED},   {29, 100, AVERAGE},
        {15, 100, AVERAGE},     {14, 100, MEAGER},      {6, 100, MEAGER},         {5, 100, PATHETIC},
        {0, 100, PATHETIC},     {-50, 100, PATHETIC},
        // Shares are truncated, never rounded: 69.5 is still 69.
        {139, 200, EXCELLENT},  {140, 200, AWESOME},    {1, 3, WELL_PLACED},      {2, 3, EXCELLENT},
        {1, 7, MEAGER},         {1, 17, PATHETIC},
        // Numbers no immortal of this game is born with.
        {50, 0, PATHETIC},      {0, 0, PATHETIC},       {INT_MAX, 1, AWESOME},    {INT_MIN, 1, PATHETIC},
        {INT_MAX, INT_MAX, AWESOME}, {INT_MIN, INT_MIN, AWESOME}, {INT_MIN, INT_MAX, PATHETIC},
        {INT_MAX, INT_MIN, PATHETIC}, {100, -100, PATHETIC}, {-100, -100, AWESOME}, {1, INT_MAX, PATHETIC},
    };
    // Bands of the share damage * 100 / maxHealth: 70 and up is awesome, 50 to 69 excellent, 30 to
    // 49 well placed, 15 to 29 average, 6 to 14 meager and 5 or below pathetic; 1 of 7 is 14.28,
    // truncated to 14, so meager.
    for (const auto& c : cases) {
        Immortal victim;
        // Only maximum health matters to the phrase, so health is set to 1.
        Fill(victim, "Garrow Teague", "Garrow", {c.maxHealth, 1, 10, 20, 5, 483, 0, 0, true});
        EXPECT_STREQ(DamageWords(c.damage, victim).c_str(), c.phrase) << c.damage << " of " << c.maxHealth;
    }
}

// One row of the health table: the words expected from both speakers at a given health and
// maximum.
struct Report {
    int32_t health, maxHealth;
    const char* aboutYou;  // the adventure's player about himself; "" prints nothing
    const char* aboutHim;  // anyone else; nullptr prints nothing
};

// Shares of health left, truncated: 99 and up is perfect, 76 to 98 good, 51 to 75 injured, 26 to
// 50 severely injured and 1 to 25 almost dead. At 0 only others are spoken of, and below 0 nobody
// is; so 197 of 199 is 98, good, and -5 of -10 is 50.
const Report REPORTS[] = {
    {100, 100, "You are in perfect health.", " is in perfect health."},
    {99, 100, "You are in perfect health.", " is in perfect health."},
    {98, 100, "You are in good health.", " is in good health."},
    {76, 100, "You are in good health.", " is in good health."},
    {75, 100, "You are injured.", " is injured."},
    {51, 100, "You are injured.", " is injured."},
    {50, 100, "You are severily injured.", " is severily injured."},
    {26, 100, "You are severily injured.", " is severily injured."},
    {25, 100, "You are almost dead.", " is almost dead."},
    {1, 100, "You are almost dead.", " is almost dead."},
    {0, 100, "", " is almost dead."},
    // The beheaded: a share between -1 and 0 is 0.
    {-1, 100, "", nullptr},
    {-1, 101, "", " is almost dead."},
    {-1, 1725, "", " is almost dead."},
    {-2, 100, "", nullptr},
    {1, 150, "", " is almost dead."},
    {1725, 1721, "You are in perfect health.", " is in perfect health."},
    {197, 199, "You are in good health.", " is in good health."},
    // Records no game makes, only a hostile roster file.
    {50, 0, "", " is almost dead."},
    {0, 0, "", " is almost dead."},
    {INT_MAX, 1, "You are in perfect health.", " is in perfect health."},
    {INT_MIN, 1, "", nullptr},
    {INT_MIN, INT_MIN, "You are in perfect health.", " is in perfect health."},
    {INT_MAX, INT_MIN, "", nullptr},
    {-5, -10, "You are severily injured.", " is severily injured."},
    {5, -10, "", nullptr},
};

// With nothing to say, the report still ends a line, so the expected text is a single newline;
// otherwise the line is followed by an empty line.
std::string Told(const char* line) { return line && *line ? std::string(line) + "\n\n" : "\n"; }
// Same shape for reports about a named immortal, where only nullptr means silence and an empty
// string would still print the name.
std::string Named(const char* name, const char* line) { return line ? name + std::string(line) + "\n\n" : "\n"; }

TEST(CombatNarration, HealthReportInEveryForm) {
    for (const Report& r : REPORTS) {
        FreshGame();
        // Roster[3] plays the adventure's player and Roster[4] the one he looks at; both share the
        // row's numbers.
        Fill(Roster[3], "Tobias Wren", "Wren", {r.maxHealth, r.health, 10, 20, 5, 409, 10, 3, true});
        Fill(Roster[4], "Garrow Teague", "Garrow", {r.maxHealth, r.health, 10, 20, 5, 483, -40, 265, true});
        const std::string shown = std::to_string(r.health) + " of " + std::to_string(r.maxHealth);

        Scene you;
        you.Run([] { HealthReportAboutYou(Roster[3]); });
        EXPECT_TRANSCRIPT(you.Transcript(), Told(r.aboutYou)) << shown;

        Scene him;
        him.Run([] { HealthReport(Roster[4], Roster[3]); });
        EXPECT_TRANSCRIPT(him.Transcript(), Named("Garrow Teague", r.aboutHim)) << shown;

        // The duel speaks about both players alike.
        Scene duel;
        duel.Run([] { HealthReport(Roster[3]); });
        EXPECT_TRANSCRIPT(duel.Transcript(), Named("Tobias Wren", r.aboutHim)) << shown;
    }
}

TEST(CombatNarration, PlayerIsKnownByHisExactName) {
    FreshGame();
    BuildDefaultRoster();
    const Immortal& rupert = Roster[9];
    const struct {
        const char* name;
        std::string told;
    } cases[] = {
        {"Rupert Ashgrove", "You are injured.\n\n"},
        {"rupert ashgrove", "rupert ashgrove is injured.\n\n"},
        {"Rupert Ashgrove ", "Rupert Ashgrove  is injured.\n\n"},
        {"Ashgrove", "Ashgrove is injured.\n\n"},
    };
    // The cases expect Roster[9] of the default roster to carry the first case's name. The report
    // turns to the player's own voice only for that exact string, so a change of case, a trailing
    // space or the short name alone prints the full name instead.
    for (const auto& c : cases) {
        Immortal namesake;
        // 60 of 80 is a share of 75, so every case reports injured.
        Fill(namesake, c.name, "Ashgrove", {80, 60, 8, 15, 5, 800, 1800, 109, true});
        Scene scene;
        scene.Run([&] { HealthReport(namesake, rupert); });
        EXPECT_TRANSCRIPT(scene.Transcript(), c.told) << c.name;
    }
}

}  // namespace
