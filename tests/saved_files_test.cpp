// Saves that nothing can destroy: files that exist but cannot be used,
// locks against a second game, saves through links, and the duel's two
// files saved together or not at all.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "immortals/roster_file.h"
#include "immortals/default_roster.h"
#include "immortals/tables.h"
#include "tests/failing_files.h"
#include "tests/fixtures.h"
#include "tests/own_files.h"
#include "tests/rig.h"
#include "tests/temp_folder.h"
#include "toolkit/program.h"

namespace {

// One record whose total is its own counted fields: 15 + 15 + 1 + 10 + 2 + 0 + 1 = 44.
const char* const ROSTER = "Nico Palumbo\nNico\n15\n15\n1\n10\n2\n100\n-500\n0\n1\n44\n";

// Same setup as the roster file tests: fresh tables, the thalorian program name and a folder of
// its own.
class SavedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        FreshGame();
        BeginProgram("thalorian");
    }

private:
    TempFolder folder_;
};

// Names are sorted, so listings compare with sorted expected vectors whatever order the directory
// gives.
std::vector<std::string> FolderEntries(const char* folder = ".") {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Loading: what the load returned, what it printed and what it said on
// standard error.
struct Loaded {
    RosterFileState state;
    std::string printed;
    std::string said;
};

// Standard error is captured only around the scene's run, so what the load says is kept apart from
// what it prints.
Loaded Load(const std::function<RosterFileState()>& load) {
    Scene scene;
    RosterFileState state = RosterFileState::READ;
    testing::internal::CaptureStderr();
    scene.Run([&] { state = load(); });
    return {state, scene.Transcript(), testing::internal::GetCapturedStderr()};
}

TEST_F(SavedFiles, AFileThatExistsButCannotBeReadIsAnErrorNotAMissingFile) {
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a folder", [] { std::filesystem::create_directory("immortals.dat"); }, "Is a directory"},
        {"a FIFO", [] { mkfifo("immortals.dat", 0644); }, "not a regular file"},
        {"a device", [] { std::filesystem::create_symlink("/dev/zero", "immortals.dat"); }, "not a regular file"},
        {"a loop of links", [] { std::filesystem::create_symlink("immortals.dat", "immortals.dat"); },
         "Too many levels of symbolic links"},
    };
    // Each case makes a different kind of non-regular file named immortals.dat: a directory, a
    // FIFO, a link to /dev/zero, and a link to itself.
    for (const auto& c : cases) {
        FreshGame();
        c.make();
        const Loaded loaded = Load([] { return LoadRoster(); });
        // Each one is UNREADABLE, not MISSING. Nothing is printed, the reason goes to standard
        // error, and the built-in roster is not loaded.
        EXPECT_EQ(loaded.state, RosterFileState::UNREADABLE) << c.what;
        EXPECT_EQ(loaded.printed, "") << c.what;
        EXPECT_EQ(loaded.said, std::string("thalorian: cannot read immortals.dat: ") + c.reason + "\n") << c.what;
        EXPECT_EQ(LiveListLength(Roster), 0) << c.what << ": the built-in roster was used";
        // Removed so that the next case can make its own kind of file under the same name.
        std::filesystem::remove("immortals.dat");
    }
}

TEST_F(SavedFiles, APlayerFileThatCannotBeReadIsAnErrorNotAMissingFile) {
    // The program name changes how the message begins.
    BeginProgram("thalorian_duel");
    mkfifo("player2.dat", 0644);
    const Loaded loaded = Load([] { return LoadPlayerFile(2); });
    EXPECT_EQ(loaded.state, RosterFileState::UNREADABLE);
    EXPECT_EQ(loaded.printed, "");
    EXPECT_EQ(loaded.said, "thalorian_duel: cannot read player2.dat: not a regular file\n");
}

TEST_F(SavedFiles, ASaveThatCannotBeMadeStopsTheGameBeforeItBegins) {
    WriteText("immortals.dat", ROSTER);
    // While saves fail at the PREPARE step, a load is refused whether or not the file exists.
    FailingSaves failing(SaveStep::PREPARE);
    for (const bool withFile : {true, false}) {
        FreshGame();
        if (!withFile) std::filesystem::remove("immortals.dat");
        const Loaded loaded = Load([] { return LoadRoster(); });
        EXPECT_EQ(loaded.state, RosterFileState::UNREADABLE);
        EXPECT_EQ(loaded.said, "thalorian: cannot save immortals.dat: Input/output error\n");
    }
    // The second turn removed immortals.dat, so an empty folder shows that the failed loads left
    // nothing of their own.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{});
}

TEST_F(SavedFiles, ARosterHeldByAnotherGameIsNotTouched) {
    WriteText("immortals.dat", ROSTER);
    // Another open descriptor takes an exclusive flock, as another running game would hold the
    // roster.
    const int otherGame = open("immortals.dat", O_RDONLY);
    ASSERT_EQ(flock(otherGame, LOCK_EX | LOCK_NB), 0);
    const Loaded loaded = Load([] { return LoadRoster(); });
    EXPECT_EQ(loaded.state, RosterFileState::UNREADABLE);
    EXPECT_EQ(loaded.said, "thalorian: immortals.dat is in use by another game\n");
    // Closing the descriptor releases its lock.
    close(otherGame);

    // Once the other game is over, the roster is this game's, and held.
    FreshGame();
    EXPECT_EQ(Load([] { return LoadRoster(); }).state, RosterFileState::READ);
    const int laterGame = open("immortals.dat", O_RDONLY);
    // After a successful load this game holds the lock, so a non-blocking exclusive flock from
    // another descriptor fails.
    EXPECT_NE(flock(laterGame, LOCK_EX | LOCK_NB), 0);
    close(laterGame);
    // Loading and holding the file leave its contents unchanged.
    EXPECT_EQ(ReadText("immortals.dat"), ROSTER);
}

TEST_F(SavedFiles, TheDuelRefusesOneFileUnderTwoNames) {
    BeginProgram("thalorian_duel");
    WriteText("player1.dat", ROSTER);
    // player2.dat is a link to player1.dat, so both names reach one file.
    std::filesystem::create_symlink("player1.dat", "player2.dat");
    EXPECT_EQ(Load([] { return LoadPlayerFile(1); }).state, RosterFileState::READ);
    const Loaded second = Load([] { return LoadPlayerFile(2); });
    EXPECT_EQ(second.state, RosterFileState::UNREADABLE);
    EXPECT_EQ(second.said, "thalorian_duel: cannot read player2.dat: the same file as player1.dat\n");
}

TEST_F(SavedFiles, ASymlinkedRosterIsSavedWhereItLives) {
    std::filesystem::create_directories("synced/saves");
    WriteText("synced/saves/mine.dat", ROSTER);
    // A mode other than the default, so the test checks that the save keeps it.
    chmod("synced/saves/mine.dat", 0640);
    std::filesystem::create_symlink("synced/saves/mine.dat", "immortals.dat");
    ASSERT_EQ(LoadRoster(), RosterFileState::READ);
    Roster[0].kills = 7;
    EXPECT_TRUE(SaveRoster());

    // The save writes to the link's target, and the link itself is kept.
    EXPECT_TRUE(std::filesystem::is_symlink("immortals.dat"));
    EXPECT_EQ(ReadText("synced/saves/mine.dat"), RosterFileText(Roster));
    EXPECT_EQ(std::filesystem::status("synced/saves/mine.dat").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    // No temporary file is left beside the target.
    EXPECT_EQ(FolderEntries("synced/saves"), std::vector<std::string>{"mine.dat"});
}

TEST_F(SavedFiles, ARosterReachedThroughAChainOfLinksIsSavedAtItsEnd) {
    std::filesystem::create_directories("synced");
    WriteText("synced/mine.dat", ROSTER);
    // A relative link target is resolved from the link's own folder, so current.dat points to
    // synced/mine.dat.
    std::filesystem::create_symlink("mine.dat", "synced/current.dat");
    std::filesystem::create_symlink("synced/current.dat", "link0");
    for (int i = 1; i < 20; ++i) {  // longer than any chain a player makes, shorter than a loop
        std::filesystem::create_symlink("link" + std::to_string(i - 1), "link" + std::to_string(i));
    }
    // From synced/current.dat the roster is two links away from its file; from link19 it is
    // twenty-two links away.
    for (const char* start : {"synced/current.dat", "link19"}) {
        std::filesystem::remove("immortals.dat");
        std::filesystem::create_symlink(start, "immortals.dat");
        FreshGame();
        ASSERT_EQ(LoadRoster(), RosterFileState::READ) << start;
        // Each turn adds a kill, so each save differs from the one before.
        Roster[0].kills += 1;
        EXPECT_TRUE(SaveRoster()) << start;
        EXPECT_EQ(ReadText("synced/mine.dat"), RosterFileText(Roster)) << start;
        // The link in the middle of the chain survives the save.
        EXPECT_TRUE(std::filesystem::is_symlink("synced/current.dat"));
    }
}

TEST_F(SavedFiles, ANewRosterGetsThePlayersUsualPermissions) {
    // With umask 002 a new file gets 0664, which is 0666 with the others' write bit masked off.
    const mode_t old = umask(002);
    EXPECT_EQ(LoadRoster(), RosterFileState::MISSING);
    EXPECT_TRUE(SaveRoster());
    // Restored so that later tests see the process's old umask.
    umask(old);
    struct stat saved;
    ASSERT_EQ(stat("immortals.dat", &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0664u);
}

// Saved: what a save returned, printed and said on standard error.
struct Saved {
    bool saved;
    std::string printed;
    std::string said;
};

// Same as Load, but for a save that returns success or failure.
Saved Save(const std::function<bool()> save) {
    Scene scene;
    bool saved = true;
    testing::internal::CaptureStderr();
    scene.Run([&] { saved = save(); });
    return {saved, scene.Transcript(), testing::internal::GetCapturedStderr()};
}

TEST_F(SavedFiles, TheDuelSavesBothFilesOrNeither) {
    BeginProgram("thalorian_duel");
    const struct {
        const char* failing;
        const char* said;
    } cases[] = {
        {"player1.dat", "thalorian_duel: cannot save player1.dat: Input/output error\n"
                        "thalorian_duel: cannot save player2.dat: player1.dat could not be saved\n"},
        {"player2.dat", "thalorian_duel: cannot save player1.dat: player2.dat could not be saved\n"
                        "thalorian_duel: cannot save player2.dat: Input/output error\n"},
    };
    for (const auto& c : cases) {
        FreshGame();
        WriteText("player1.dat", ROSTER);
        ASSERT_EQ(LoadPlayerFile(1), RosterFileState::READ);
        ASSERT_EQ(LoadPlayerFile(2), RosterFileState::MISSING);
        Player1Roster[0].kills = 9;
        Fill(Player2Roster[0], "Emmet Pryce", "Emmet", {30, 30, 1, 11, 2, 25, 150, 2, true});
        // Only the named file's save fails at WRITE; the expected messages show that the other
        // file is then not saved either, and each file gets its own line.
        FailingSaves failing(SaveStep::WRITE, c.failing);
        const Saved saved = Save([] { return SavePlayerFiles(); });
        EXPECT_FALSE(saved.saved);
        EXPECT_EQ(saved.said, c.said);
        // The player sees the message once for each file, with no line break between them.
        EXPECT_EQ(saved.printed, "File could not be opened.File could not be opened.");
        // The files are let go before the folder is checked.
        ReleaseSavedFiles();
        // Player one's file keeps its old text, player two's file was never created, and no
        // temporary file is left.
        EXPECT_EQ(ReadText("player1.dat"), ROSTER);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"player1.dat"});
    }
}

// KeptSave: the one file a save left beside `name`, which the game named.
std::string KeptSave(const std::string& name, const std::string& said) {
    // A candidate must start with the name and a dot, and it must be mentioned in the message, so
    // the file the game named is found among any others.
    for (const std::string& entry : FolderEntries()) {
        if (entry.rfind(name + ".", 0) == 0 && said.find(entry) != std::string::npos) return ReadText(entry.c_str());
    }
    // Returned in place of file contents, so a failed comparison says that no kept save was found.
    return "(no save named " + name + ".*.tmp)";
}

TEST_F(SavedFiles, ASaveReplacesOnlyTheFileTheGameRead) {
    const struct {
        const char* what;
        bool startsWithAFile;
        std::function<void()> meanwhile;
        const char* why;
    } cases[] = {
        {"a link put in its place", true,
         [] {
             std::filesystem::remove("immortals.dat");
             std::filesystem::create_symlink("victim.txt", "immortals.dat");
         },
         "it was moved or replaced while the game was played"},
        {"another file put in its place", true,
         [] {
             WriteText("other.dat", "other\n");
             std::filesystem::rename("other.dat", "immortals.dat");
         },
         "it was moved or replaced while the game was played"},
        {"the file moved away", true, [] { std::filesystem::rename("immortals.dat", "moved.dat"); },
         "it was moved or replaced while the game was played"},
        {"another game's new roster", false, [] { WriteText("immortals.dat", "other\n"); },
         "another game made it while this one was played"},
        {"a link where there was none", false, [] { std::filesystem::create_symlink("victim.txt", "immortals.dat"); },
         "another game made it while this one was played"},
    };
    for (const auto& c : cases) {
        FreshGame();
        // Each case starts in an emptied folder.
        for (const std::string& entry : FolderEntries()) std::filesystem::remove(entry);
        // A file that a link may point to; it shows the save never writes through a link it did
        // not read.
        WriteText("victim.txt", "keep me\n");
        if (c.startsWithAFile) WriteText("immortals.dat", ROSTER);
        // The load result is not checked; where no file exists, the built-in roster is used.
        LoadRoster();
        const std::string before = ReadText("immortals.dat");
        c.meanwhile();
        // What was put in the roster's place, which the failed save must leave as it is.
        const std::string meanwhile = ReadText("immortals.dat");
        Roster[0].kills = 77;
        const Saved saved = Save([] { return SaveRoster(); });
        EXPECT_FALSE(saved.saved) << c.what;
        EXPECT_EQ(saved.printed, "File could not be opened.") << c.what;
        // The message must start with the cause and say where this game's roster went; the file it
        // names is the one KeptSave looks for.
        EXPECT_EQ(saved.said.rfind(std::string("thalorian: cannot save immortals.dat: ") + c.why +
                                       "; this game is saved in immortals.dat.", 0),
                  0u)
            << c.what << ": " << saved.said;
        EXPECT_EQ(ReadText("victim.txt"), "keep me\n") << c.what;
        EXPECT_EQ(ReadText("immortals.dat"), meanwhile) << c.what;
        // The table that could not be saved in place is found whole in the file the message names.
        EXPECT_EQ(KeptSave("immortals.dat", saved.said), RosterFileText(Roster)) << c.what;
    }
}

TEST_F(SavedFiles, OnlyWhatDeadGamesLeftIsRemoved) {
    WriteText("immortals.dat", ROSTER);
    // Two .saving files, one empty and one with content, and an empty .tmp file; none of them is
    // locked, and the load removes all three.
    const std::vector<std::string> deadGames = {"immortals.dat.a1B2c3.saving", "immortals.dat.zzzzzz.saving",
                                                "immortals.dat.q1w2e3.tmp"};
    WriteText(deadGames[0].c_str(), "");
    WriteText(deadGames[1].c_str(), "half a roster");
    WriteText(deadGames[2].c_str(), "");  // an earlier game's, never used
    // Same pattern as the dead games, but locked below, so it belongs to a game still running and
    // must stay.
    WriteText("immortals.dat.held00.saving", "");
    const int writing = open("immortals.dat.held00.saving", O_RDONLY);  // another game still plays
    ASSERT_EQ(flock(writing, LOCK_EX | LOCK_NB), 0);
    // Names close to the removed patterns, a non-empty .tmp file among them; all of them survive.
    const std::vector<std::string> kept = {
        "immortals.dat.saved-2026-12-13-0856", "immortals.dat.k3J9aQ.tmp",  // saves kept aside, now and earlier
        "immortals.dat.backup.old", "immortals.dat.backup.keepme", "immortals.dat.tmp", "immortals.dat.1.saving",
        "immortals.dat.a1B2c3.saving.old", "player1.dat.a1B2c3.saving", "notes.txt"};
    for (const std::string& other : kept) WriteText(other.c_str(), "not a save in progress of this roster");
    // Emptied after being written, so an empty file that fits none of the removed patterns is kept
    // as well.
    WriteText("immortals.dat.backup.old", "");
    // A link named like a save in progress is kept, and notes.txt, which it points to, is
    // untouched.
    std::filesystem::create_symlink("notes.txt", "immortals.dat.link00.saving");

    // The load does the removing.
    ASSERT_EQ(LoadRoster(), RosterFileState::READ);
    ReleaseSavedFiles();
    // The other game's lock ends only after the load, so it was held the whole time.
    close(writing);
    std::vector<std::string> left = kept;
    left.insert(left.end(), {"immortals.dat", "immortals.dat.held00.saving", "immortals.dat.link00.saving"});
    std::sort(left.begin(), left.end());
    EXPECT_EQ(FolderEntries(), left);
}

}  // namespace
