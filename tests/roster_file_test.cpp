/*
 * Checks the roster file format through LoadRoster, SaveRoster, LoadPlayerFile and
 * SavePlayerFiles. Each test builds file text with its own helpers, writes it, calls FreshGame so
 * the tables are empty again, and then loads. FileLines lays out twelve lines per record and works
 * out the running total on its own, apart from the game. The loaded table is compared, by the
 * Shown text of each live slot, with records built through Fill from the same Rec values. The
 * tests pin down which fields the final total guards, how blank lines, carriage returns and
 * cut-off files are judged, the record limit, and that a refused or failed file is left as it was.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "immortals/roster_file.h"
#include "immortals/default_roster.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/own_files.h"
#include "tests/rig.h"
#include "tests/temp_folder.h"
#include "tests/failing_files.h"
#include "toolkit/program.h"

namespace {

// Each test plays in a fresh folder of its own.
class RosterFile : public ::testing::Test {
protected:
    // Each test starts from FreshGame's tables. The program name given here opens every message
    // the game writes to standard error, as in "thalorian: cannot save immortals.dat: ...".
    void SetUp() override {
        FreshGame();
        BeginProgram("thalorian");
    }

private:
    TempFolder folder_;
};

bool Exists(const char* path) { return std::filesystem::exists(path); }

// LeftOver: what a game left beside the roster files once it is over; a
// game leaves nothing.
std::vector<std::string> LeftOver() {
    // Whatever the game still holds is let go first, so that only what a save really left behind
    // shows up in the listing.
    ReleaseSavedFiles();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        // Any name containing .dat counts, which catches names built on a roster file's name with
        // a suffix added; the three roster files themselves are expected and are skipped.
        if (name.find(".dat") != std::string::npos && name != "immortals.dat" && name != "player1.dat" &&
            name != "player2.dat") {
            left.push_back(name);
        }
    }
    return left;
}

// Short names for the load results, so that expectations read READ, MISSING or REFUSED.
const RosterFileState READ = RosterFileState::READ;
const RosterFileState MISSING = RosterFileState::MISSING;
const RosterFileState REFUSED = RosterFileState::REFUSED;

// A record as the file holds it; alive is a number, since a file may say 2.
struct Rec {
    std::string name, nickname;
    int32_t maxHealth, health, attack, defense, speed, age, alignment, kills, alive;
};

// The line of each field within a record's twelve.
enum Line { NAME, NICKNAME, MAX_HEALTH, HEALTH, ATTACK, DEFENSE, SPEED, AGE, ALIGNMENT, KILLS, ALIVE, TOTAL };
// Name, nickname, the nine numbers in Rec order and the running total; TOTAL, the twelfth entry of
// Line, is index 11.
const int LINES_PER_RECORD = 12;

// FileLines: the lines of a roster file, with running totals worked out
// here on their own, wrapping in 32 bits.
std::vector<std::string> FileLines(const std::vector<Rec>& records) {
    std::vector<std::string> lines;
    // The total is not reset between records, so each record's last line is the sum of the counted
    // fields of that record and of every record before it. Unsigned arithmetic makes the wrap at
    // 32 bits well defined. For the first built-in record, 1721 + 1725 + 98 + 109 + 23 + 165 + 1
    // gives 3842.
    uint32_t total = 0;
    for (const Rec& r : records) {
        // Age and alignment are left out of the sum, and so are the names, which is why changing
        // them passes the tamper check.
        for (int32_t counted : {r.maxHealth, r.health, r.attack, r.defense, r.speed, r.kills, r.alive}) {
            total += static_cast<uint32_t>(counted);
        }
        lines.push_back(r.name);
        lines.push_back(r.nickname);
        for (int32_t n : {r.maxHealth, r.health, r.attack, r.defense, r.speed, r.age, r.alignment, r.kills,
                          r.alive}) {
            lines.push_back(std::to_string(n));
        }
        // Written back as a signed 32-bit number, so a sum past INT_MAX appears negative in the
        // file.
        lines.push_back(std::to_string(static_cast<int32_t>(total)));
    }
    return lines;
}

// Every line gets the ending, the last one included, so the text ends with a line break.
std::string Join(const std::vector<std::string>& lines, const char* end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

std::string FileText(const std::vector<Rec>& records) { return Join(FileLines(records)); }

// Only the first LiveListLength slots are shown, each as the text Shown gives, so comparisons
// cover exactly the records that a load made live.
std::vector<std::string> LiveList(const Vector<Immortal>& table) {
    std::vector<std::string> shown;
    for (int32_t i = 0; i < LiveListLength(table); ++i) shown.push_back(Shown(table[i]));
    return shown;
}

// Builds the expected records through the game's own Fill and turns any nonzero alive into true,
// so a file's 2 is expected to show as alive.
std::vector<std::string> Expected(const std::vector<Rec>& records) {
    std::vector<std::string> shown;
    for (const Rec& r : records) {
        Immortal record;
        Fill(record, r.name.c_str(), r.nickname.c_str(),
             {r.maxHealth, r.health, r.attack, r.defense, r.speed, r.age, r.alignment, r.kills, r.alive != 0});
        shown.push_back(Shown(record));
    }
    return shown;
}

// Fills slots from 0 onward in order; slots past the last record are left as they were.
void FillTable(Vector<Immortal>& table, const std::vector<Rec>& records) {
    for (size_t i = 0; i < records.size(); ++i) {
        const Rec& r = records[i];
        Fill(table[static_cast<int>(i)], r.name.c_str(), r.nickname.c_str(),
             {r.maxHealth, r.health, r.attack, r.defense, r.speed, r.age, r.alignment, r.kills, r.alive != 0});
    }
}

// A small roster with a dead immortal, an empty nickname and negative numbers.
const std::vector<Rec> SMALL = {
    {"Tobias Wren", "Wren", 1721, 1725, 98, 109, 23, 409, 10000, 165, 1},
    {"The Varn", "", 832, 800, 45, -3, 10, 3000, -5000, 215, 0},
    {"Nico Palumbo", "Nico", 15, 15, 1, 10, 2, 100, -500, 0, 1},
};

// Numbered: n immortals named "Immortal 1" onwards.
std::vector<Rec> Numbered(int n) {
    std::vector<Rec> records;
    for (int i = 1; i <= n; ++i) {
        // Record i gets maxHealth and health of 20+i, attack, age and kills of i, defense 10,
        // speed 1, alignment 0 and alive 1, so no two records are alike.
        records.push_back({"Immortal " + std::to_string(i), "No. " + std::to_string(i), 20 + i, 20 + i, i, 10, 1,
                           i, 0, i, 1});
    }
    return records;
}

TEST_F(RosterFile, BuiltInRosterIsSavedByteForByte) {
    const Rec rows[] = {
        {"Tobias Wren", "Wren", 1721, 1725, 98, 109, 23, 409, 10000, 165, 1},
        {"Emmet Pryce", "Emmet", 30, 30, 1, 11, 2, 25, 150, 2, 1},
        {"Garrow Teague", "Garrow", 954, 954, 45, 50, 11, 483, 11000, 265, 1},
        {"Oskavar", "Oskavar", 1231, 1231, 43, 54, 12, 5000, 1500, 452, 1},
        {"Liselle", "Liselle", 243, 243, 21, 32, 26, 1000, 350, 84, 1},
        {"Silas Morrow", "Silas", 2654, 2654, 135, 111, 23, 486, -5500, 668, 1},
        {"The Varn", "Varn", 832, 832, 45, 45, 10, 3000, -5000, 215, 1},
        {"Dravik", "Dravik", 453, 453, 24, 31, 12, 575, -2000, 150, 1},
        {"Anselm", "Anselm", 231, 231, 19, 24, 10, 2000, 1500, 102, 1},
        {"Rupert Ashgrove", "Ashgrove", 80, 80, 8, 15, 5, 800, 1800, 109, 1},
        {"Nico Palumbo", "Nico", 15, 15, 1, 10, 2, 100, -500, 0, 1},
    };
    // The running totals for the eleven records above; each adds that record's counted fields to
    // the total before it, and 3842 is the first record's own sum.
    const int32_t totals[] = {3842, 3919, 6199, 9223, 9873, 16119, 18099, 19223, 19841, 20139, 20183};
    std::string expected;
    for (int i = 0; i < 11; ++i) {
        const Rec& r = rows[i];
        expected += r.name + "\n" + r.nickname + "\n";
        for (int32_t n : {r.maxHealth, r.health, r.attack, r.defense, r.speed, r.age, r.alignment, r.kills, r.alive,
                          totals[i]}) {
            expected += std::to_string(n) + "\n";
        }
    }
    // The first record is spelled out by hand, so a mistake in building expected from rows and
    // totals shows up here and not as a failed save.
    const std::string firstRecord = "Tobias Wren\nWren\n1721\n1725\n98\n109\n23\n409\n10000\n165\n1\n3842\n";
    ASSERT_EQ(expected.substr(0, firstRecord.size()), firstRecord);

    // With no file the built-in roster is loaded; the empty name in slot 11 shows it holds exactly
    // eleven records.
    ASSERT_EQ(LoadRoster(), MISSING);
    EXPECT_EQ(Roster[11].name, "");
    SaveRoster();
    EXPECT_EQ(ReadText("immortals.dat"), expected);
    // A successful save leaves no other .dat file in the folder.
    EXPECT_EQ(LeftOver(), std::vector<std::string>());
}

TEST_F(RosterFile, WithoutAFileTheAdventureStartsWithTheBuiltInRoster) {
    EXPECT_EQ(LoadRoster(), MISSING);
    EXPECT_EQ(LiveListLength(Roster), 11);
    EXPECT_EQ(Roster[10].name, "Nico Palumbo");
    // Loading without a file does not create one.
    EXPECT_FALSE(Exists("immortals.dat"));
}

TEST_F(RosterFile, SavedRosterReadsBackFieldForField) {
    const std::vector<Rec> records = {
        {"Tobias Wren", "Wren", 1721, 1725, 98, 109, 23, 409, 10000, 165, 1},
        {"The Varn", "", -832, -800, -45, -3, -10, -3000, -5000, -215, 0},
        {"Orin Vale", "Orin the Grey", INT_MAX, INT_MAX, INT_MIN, 0, 1, INT_MAX, INT_MIN, 7, 1},
        {"Petra Hask", "Petra", 40, 0, 3, 12, 2, 33, 0, 1, 0},
    };
    // No load comes before this save, so the roster files are held here directly, and then the
    // table is filled by hand.
    HoldRosterFiles();
    FillTable(Roster, records);
    SaveRoster();
    // The totals wrap around 32 bits in the file just as they are worked out here.
    EXPECT_EQ(ReadText("immortals.dat"), FileText(records));

    // The table is emptied again, so the load below can only fill it from the file.
    FreshGame();
    EXPECT_EQ(LoadRoster(), READ);
    EXPECT_EQ(LiveList(Roster), Expected(records));
}

TEST_F(RosterFile, PlayerFilesUseTheSameFormat) {
    HoldRosterFiles();
    FillTable(Player1Roster, SMALL);
    // Player two gets a single record, so the two files differ in length.
    FillTable(Player2Roster, {SMALL[2]});
    EXPECT_TRUE(SavePlayerFiles());
    EXPECT_EQ(ReadText("player1.dat"), FileText(SMALL));
    EXPECT_EQ(ReadText("player2.dat"), FileText({SMALL[2]}));
    // Saving the player files does not write the adventure's roster.
    EXPECT_FALSE(Exists("immortals.dat"));

    FreshGame();
    EXPECT_EQ(LoadPlayerFile(1), READ);
    EXPECT_EQ(LoadPlayerFile(2), READ);
    EXPECT_EQ(LiveList(Player1Roster), Expected(SMALL));
    EXPECT_EQ(LiveList(Player2Roster), Expected({SMALL[2]}));
    // Loading the player files leaves the adventure's table empty.
    EXPECT_EQ(LiveListLength(Roster), 0);
}

struct Edit {
    size_t record;
    Line line;
    int32_t by;  // added to the number, or for the alive line 1 becomes 0
    // Whether the load should still give READ after the edit, instead of REFUSED.
    bool accepted;
};

TEST_F(RosterFile, TamperCheckCoversTheCountedFieldsOnly) {
    // Raising any counted field of any record by one must be refused, while edits to age,
    // alignment, name and nickname must pass. Of the totals only the last record's is checked:
    // changing the first or the second total is accepted, but changing the third is refused.
    std::vector<Edit> edits;
    for (size_t record = 0; record < SMALL.size(); ++record) {
        for (Line counted : {MAX_HEALTH, HEALTH, ATTACK, DEFENSE, SPEED, KILLS, ALIVE}) {
            edits.push_back({record, counted, 1, false});
        }
        edits.push_back({record, AGE, 1, true});
        edits.push_back({record, ALIGNMENT, -7, true});
        edits.push_back({record, NAME, 0, true});
        edits.push_back({record, NICKNAME, 0, true});
    }
    edits.push_back({0, TOTAL, 5, true});
    edits.push_back({1, TOTAL, -5, true});
    edits.push_back({2, TOTAL, 1, false});

    for (const Edit& e : edits) {
        std::vector<std::string> lines = FileLines(SMALL);
        // Record r's field sits at r * 12 + line; for example, the second record's KILLS line is
        // at 12 + 9 = 21.
        std::string& line = lines[e.record * LINES_PER_RECORD + e.line];
        if (e.line == NAME) line = "Someone Else";
        else if (e.line == NICKNAME) line = "Other";
        else if (e.line == ALIVE) line = line == "1" ? "0" : "1";
        else line = std::to_string(std::stoi(line) + e.by);
        // Both files get the same text, so both loaders are judged on the same edit.
        WriteText("immortals.dat", Join(lines));
        WriteText("player1.dat", Join(lines));

        FreshGame();
        const RosterFileState expected = e.accepted ? READ : REFUSED;
        EXPECT_EQ(LoadRoster(), expected) << "record " << e.record << " line " << e.line;
        EXPECT_EQ(LoadPlayerFile(1), expected) << "record " << e.record << " line " << e.line;
        if (e.accepted) {
            EXPECT_EQ(LiveListLength(Roster), 3);
            // An accepted edit really reaches the table; only a NAME edit changes the name that is
            // read.
            EXPECT_EQ(Roster[e.record].name, e.line == NAME ? "Someone Else" : SMALL[e.record].name.c_str());
        }
    }
}

TEST_F(RosterFile, RaisingAFieldAndTheLastTotalAlikeIsAccepted) {
    const struct {
        size_t record;
        Line line;
        int32_t by;
    } raises[] = {{0, MAX_HEALTH, 1000}, {1, KILLS, 3}, {2, ATTACK, -1}, {1, ALIVE, 1}};
    for (const auto& raise : raises) {
        std::vector<std::string> lines = FileLines(SMALL);
        std::string& field = lines[raise.record * LINES_PER_RECORD + raise.line];
        // The file's final line is the last record's total, the only total the check compares.
        std::string& total = lines.back();
        field = std::to_string(std::stoi(field) + raise.by);
        total = std::to_string(std::stoi(total) + raise.by);
        WriteText("immortals.dat", Join(lines));
        FreshGame();
        EXPECT_EQ(LoadRoster(), READ) << "line " << raise.line;
        EXPECT_EQ(LiveListLength(Roster), 3);
    }
    // The last raise brought The Varn back to life.
    EXPECT_TRUE(Roster[1].alive);
}

TEST_F(RosterFile, AliveWrittenAsTwoIsAliveAndCountsTwo) {
    std::vector<Rec> records = SMALL;
    // FileLines counts alive as written, so the total here includes the 2.
    records[1].alive = 2;
    WriteText("immortals.dat", FileText(records));
    EXPECT_EQ(LoadRoster(), READ);
    EXPECT_TRUE(Roster[1].alive);

    // The same file with the total counting it as 1 is refused.
    std::vector<std::string> lines = FileLines(records);
    // One less in the total is what the file would hold if alive were counted as 1. That file is
    // refused, so the reader sums the number as written.
    lines.back() = std::to_string(std::stoi(lines.back()) - 1);
    WriteText("immortals.dat", Join(lines));
    FreshGame();
    EXPECT_EQ(LoadRoster(), REFUSED);
}

TEST_F(RosterFile, BlankLinesBeforeANameAreSkipped) {
    const std::vector<std::string> lines = FileLines(SMALL);
    std::string text = "\n\n";
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line and a line holding only a carriage return go before every record but the
        // first; two empty lines go before the first.
        if (i % LINES_PER_RECORD == 0 && i > 0) text += "\n\r\n";
        text += lines[i] + "\n";
    }
    WriteText("immortals.dat", text);
    EXPECT_EQ(LoadRoster(), READ);
    EXPECT_EQ(LiveList(Roster), Expected(SMALL));
    // The Varn's empty nickname is kept as a field, so blank lines are skipped only where a name
    // is expected.
    EXPECT_EQ(Roster[1].nickname, "");
}

TEST_F(RosterFile, FiftyRecordsAndNoMore) {
    const std::string full = FileText(Numbered(50));
    // Trailing lines of spaces, tabs and carriage returns after the fiftieth record do not count
    // as a record.
    WriteText("immortals.dat", full + "\n \t\r\n\n");
    EXPECT_EQ(LoadRoster(), READ);
    EXPECT_EQ(LiveListLength(Roster), 50);
    EXPECT_EQ(Roster[49].name, "Immortal 50");

    // A 51st record would be lost by the next save, so the file is refused.
    for (const std::string& more : {FileText(Numbered(51)), full + "Immortal 51\n", full + "x"}) {
        WriteText("immortals.dat", more);
        FreshGame();
        EXPECT_EQ(LoadRoster(), REFUSED) << more.substr(full.size());
        // A refused file is not rewritten.
        EXPECT_EQ(ReadText("immortals.dat"), more);
    }
}

TEST_F(RosterFile, CarriageReturnLineEndsReadAsCleanNames) {
    // Every line ends in CRLF, and the names must come out without the carriage return.
    WriteText("immortals.dat", Join(FileLines(SMALL), "\r\n"));
    EXPECT_EQ(LoadRoster(), READ);
    EXPECT_EQ(LiveList(Roster), Expected(SMALL));
}

TEST_F(RosterFile, FileWithoutRecordsIsAnEmptyRoster) {
    for (const char* text : {"", "\n", "\n\n\n", "\r\n\r\n"}) {
        WriteText("immortals.dat", text);
        WriteText("player2.dat", text);
        FreshGame();
        Scene scene;
        // Both start as MISSING, so that READ shows the loads ran and judged the files.
        RosterFileState loaded = MISSING, player = MISSING;
        scene.Run([&] {
            loaded = LoadRoster();
            player = LoadPlayerFile(2);
        });
        EXPECT_EQ(loaded, READ);
        EXPECT_EQ(player, READ);
        EXPECT_EQ(scene.Transcript(), "");
        // An empty file is READ with no records, unlike a missing file, so the built-in roster
        // must not appear.
        EXPECT_EQ(LiveListLength(Roster), 0) << "the built-in roster was used";
        EXPECT_EQ(LiveListLength(Player2Roster), 0);
    }
}

TEST_F(RosterFile, DamagedFileIsRefusedAndLeftAlone) {
    const std::vector<std::string> lines = FileLines(SMALL);
    const std::string first = Join({lines.begin(), lines.begin() + LINES_PER_RECORD});
    std::vector<std::string> cases;
    for (Line line : {HEALTH, AGE, ALIGNMENT, ALIVE, TOTAL}) {
        // A word, one past INT_MAX, one below INT_MIN and an empty line, each placed in the second
        // record.
        for (const char* bad : {"lots", "2147483648", "-2147483649", ""}) {
            std::vector<std::string> damaged = lines;
            // Index LINES_PER_RECORD + line puts the damage into the second record, after an
            // intact first one.
            damaged[LINES_PER_RECORD + line] = bad;
            cases.push_back(Join(damaged));
        }
    }
    // The second record cut short after its name, after its nickname, after three numbers, and
    // just before its total.
    cases.push_back(first + "Nico Palumbo\n");
    cases.push_back(first + "Nico Palumbo\nNico\n");
    cases.push_back(first + "Nico Palumbo\nNico\n15\n15\n1\n");
    cases.push_back(first + "Nico Palumbo\nNico\n15\n15\n1\n10\n2\n100\n-500\n0\n1\n");
    cases.push_back(first + "Nico Palumbo\nNico");  // a nickname without its line break
    // Cut off where a name would begin: a shorter roster would lose the rest.
    cases.push_back(first + "Nico Pal");
    // Blank lines followed by a name that stops before its line break are refused too.
    cases.push_back(first + "\n\nNico Palumbo");
    cases.push_back(FileText(SMALL) + "Someone");
    // A single line with no complete record is refused, not read as an empty roster.
    cases.push_back("Nobody");
    cases.push_back(std::string(4096, '\0'));  // what a power cut may leave
    // NUL bytes after one complete record.
    cases.push_back(first + std::string(3, '\0'));

    for (const std::string& text : cases) {
        WriteText("immortals.dat", text);
        WriteText("player1.dat", text);
        FreshGame();
        EXPECT_EQ(LoadRoster(), REFUSED) << text;
        EXPECT_EQ(LoadPlayerFile(1), REFUSED) << text;
        // Refused files stay byte for byte as they were.
        EXPECT_EQ(ReadText("immortals.dat"), text);
        EXPECT_EQ(ReadText("player1.dat"), text);
    }
}

TEST_F(RosterFile, LastTotalWithoutALineBreakIsAccepted) {
    std::string text = FileText(SMALL);
    // Drops the final line break, so the file ends with the last total's digits. Unlike a
    // nickname, this last line is accepted without its break.
    text.pop_back();
    WriteText("immortals.dat", text);
    EXPECT_EQ(LoadRoster(), READ);
    EXPECT_EQ(LiveList(Roster), Expected(SMALL));
}

TEST_F(RosterFile, UnfinishedLastLineOfBlanksIsNotUsed) {
    // A space, tabs around a space, a lone carriage return, and a space followed by a carriage
    // return, each after the final line break.
    for (const char* blanks : {" ", "\t \t", "\r", " \r"}) {
        const std::string text = FileText(SMALL) + blanks;
        WriteText("immortals.dat", text);
        FreshGame();
        ASSERT_EQ(LoadRoster(), READ) << text;
        EXPECT_EQ(LiveList(Roster), Expected(SMALL));
        // Saved again, the unused line is gone and the file reads the same.
        ASSERT_TRUE(SaveRoster());
        // The rewritten file has no trace of the blanks.
        EXPECT_EQ(ReadText("immortals.dat"), FileText(SMALL));
    }
}

TEST_F(RosterFile, ReadSavedAndReadAgainGivesTheSameTable) {
    const std::vector<std::string> lines = FileLines(SMALL);
    std::vector<std::string> oddNames = lines;
    // Trailing carriage returns on one name, spaces around another, and a nickname made only of
    // carriage returns. The test does not fix what these read as, only that reading, saving and
    // reading again agree.
    oddNames[NAME] = "Tobias Wren\r\r";
    oddNames[LINES_PER_RECORD + NAME] = " The Varn ";
    oddNames[LINES_PER_RECORD + NICKNAME] = "\r\r";
    const std::string files[] = {Join(lines, "\r\n"), Join(oddNames), Join(oddNames, "\r\n")};
    for (const std::string& text : files) {
        WriteText("immortals.dat", text);
        FreshGame();
        ASSERT_EQ(LoadRoster(), READ) << text;
        const std::vector<std::string> first = LiveList(Roster);
        SaveRoster();
        FreshGame();
        ASSERT_EQ(LoadRoster(), READ) << ReadText("immortals.dat");
        EXPECT_EQ(LiveList(Roster), first);
    }
}

TEST_F(RosterFile, FailedSaveKeepsTheOldFile) {
    const std::string old = FileText(SMALL);
    // A save that fails at the WRITE step and one that fails at the PLACE step must both keep the
    // old file.
    for (SaveStep step : {SaveStep::WRITE, SaveStep::PLACE}) {
        WriteText("immortals.dat", old);
        FreshGame();
        ASSERT_EQ(LoadRoster(), READ);
        // Changed so that the failed save would have written different text.
        Roster[0].kills = 1000;
        // Saves fail at the chosen step while this object is in scope; it ends with each turn of
        // the loop.
        FailingSaves failing(step);
        Scene scene;
        bool saved = true;
        testing::internal::CaptureStderr();
        scene.Run([&] { saved = SaveRoster(); });
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(saved);
        EXPECT_EQ(scene.Transcript(), "File could not be opened.") << static_cast<int>(step);
        // rfind from position 0 returns 0 only when said starts with the given text.
        EXPECT_EQ(said.rfind("thalorian: cannot save immortals.dat: ", 0), 0u) << said;
        // Exactly one line: the only line break is the last character.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        EXPECT_EQ(ReadText("immortals.dat"), old) << static_cast<int>(step);
        // The folder is not checked for leftovers after a PLACE failure.
        if (step != SaveStep::PLACE) {
            EXPECT_EQ(LeftOver(), std::vector<std::string>()) << static_cast<int>(step);
        }
    }

    // With no FailingSaves in scope, the same change is saved, nothing is printed and the file is
    // replaced.
    FreshGame();
    ASSERT_EQ(LoadRoster(), READ);
    Roster[0].kills = 1000;
    Scene scene;
    bool saved = false;
    scene.Run([&] { saved = SaveRoster(); });
    EXPECT_TRUE(saved);
    EXPECT_EQ(scene.Transcript(), "");
    EXPECT_EQ(ReadText("immortals.dat"), RosterFileText(Roster));
    EXPECT_NE(ReadText("immortals.dat"), old);
}

// The duel says in its own words which file is missing.
TEST_F(RosterFile, MissingPlayerFileLeavesNoOne) {
    for (const int player : {1, 2}) {
        Scene scene;
        // Starts as READ, so MISSING shows that the load set it.
        RosterFileState result = READ;
        scene.Run([&] { result = LoadPlayerFile(player); });
        EXPECT_EQ(result, MISSING);
        EXPECT_EQ(scene.Transcript(), "");
    }
    EXPECT_EQ(LiveListLength(Player1Roster), 0);
    EXPECT_EQ(LiveListLength(Player2Roster), 0);
    // Missing player files leave both player tables and the adventure's table empty.
    EXPECT_EQ(LiveListLength(Roster), 0);
}

TEST_F(RosterFile, FullTableIsSavedAndReadToTheLastSlot) {
    // One record for every slot, so the last slot is both saved and read back.
    const std::vector<Rec> records = Numbered(ROSTER_SLOTS);
    HoldRosterFiles();
    FillTable(Roster, records);
    EXPECT_EQ(LiveListLength(Roster), ROSTER_SLOTS);
    SaveRoster();
    EXPECT_EQ(ReadText("immortals.dat"), FileText(records));
    FreshGame();
    EXPECT_EQ(LoadRoster(), READ);
    EXPECT_EQ(LiveList(Roster), Expected(records));
}

TEST_F(RosterFile, TableWithAnEmptyFirstSlotSavesNoOne) {
    HoldRosterFiles();
    FillTable(Roster, Numbered(5));
    Roster[0].name = "";
    // LiveListLength stops at the first empty name, so an empty slot 0 hides the four filled slots
    // after it, and the save writes an empty file.
    EXPECT_EQ(LiveListLength(Roster), 0);
    SaveRoster();
    EXPECT_EQ(ReadText("immortals.dat"), "");
}

}  // namespace
