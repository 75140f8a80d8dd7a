// Saves that nothing can destroy: files that exist but cannot be used,
// locks against a second game, saves through links, and the duel's two
// files saved together or not at all.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "immortals/roster_file.h"
#include "immortals/default_roster.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/rig.h"
#include "tests/temp_folder.h"
#include "toolkit/program.h"

namespace {

const char* const ROSTER = "Nico Palumbo\nNico\n15\n15\n1\n10\n2\n100\n-500\n0\n1\n44\n";

class SavedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        FreshGame();
        BeginProgram("thalorian");
    }

private:
    TempFolder folder_;
};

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
    for (const auto& c : cases) {
        FreshGame();
        c.make();
        const Loaded loaded = Load(LoadRoster);
        EXPECT_EQ(loaded.state, RosterFileState::UNREADABLE) << c.what;
        EXPECT_EQ(loaded.printed, "") << c.what;
        EXPECT_EQ(loaded.said, std::string("thalorian: cannot read immortals.dat: ") + c.reason + "\n") << c.what;
        EXPECT_EQ(LiveListLength(Roster), 0) << c.what << ": the built-in roster was used";
        std::filesystem::remove("immortals.dat");
    }
}

TEST_F(SavedFiles, APlayerFileThatCannotBeReadIsAnErrorNotAMissingFile) {
    BeginProgram("thalorian_duel");
    mkfifo("player2.dat", 0644);
    const Loaded loaded = Load([] { return LoadPlayerFile(2); });
    EXPECT_EQ(loaded.state, RosterFileState::UNREADABLE);
    EXPECT_EQ(loaded.printed, "");
    EXPECT_EQ(loaded.said, "thalorian_duel: cannot read player2.dat: not a regular file\n");
}

TEST_F(SavedFiles, ARosterHeldByAnotherGameIsNotTouched) {
    WriteText("immortals.dat", ROSTER);
    const int otherGame = open("immortals.dat", O_RDONLY);
    ASSERT_EQ(flock(otherGame, LOCK_EX | LOCK_NB), 0);
    const Loaded loaded = Load(LoadRoster);
    EXPECT_EQ(loaded.state, RosterFileState::UNREADABLE);
    EXPECT_EQ(loaded.said, "thalorian: immortals.dat is in use by another game\n");
    close(otherGame);

    // Once the other game is over, the roster is this game's, and held.
    FreshGame();
    EXPECT_EQ(Load(LoadRoster).state, RosterFileState::READ);
    const int laterGame = open("immortals.dat", O_RDONLY);
    EXPECT_NE(flock(laterGame, LOCK_EX | LOCK_NB), 0);
    close(laterGame);
    EXPECT_EQ(ReadText("immortals.dat"), ROSTER);
}

TEST_F(SavedFiles, TheDuelRefusesOneFileUnderTwoNames) {
    BeginProgram("thalorian_duel");
    WriteText("player1.dat", ROSTER);
    std::filesystem::create_symlink("player1.dat", "player2.dat");
    EXPECT_EQ(Load([] { return LoadPlayerFile(1); }).state, RosterFileState::READ);
    const Loaded second = Load([] { return LoadPlayerFile(2); });
    EXPECT_EQ(second.state, RosterFileState::UNREADABLE);
    EXPECT_EQ(second.said, "thalorian_duel: cannot read player2.dat: the same file as player1.dat\n");
}

TEST_F(SavedFiles, ASymlinkedRosterIsSavedWhereItLives) {
    std::filesystem::create_directories("synced/saves");
    WriteText("synced/saves/mine.dat", ROSTER);
    chmod("synced/saves/mine.dat", 0640);
    std::filesystem::create_symlink("synced/saves/mine.dat", "immortals.dat");
    ASSERT_EQ(LoadRoster(), RosterFileState::READ);
    Roster[0].kills = 7;
    EXPECT_TRUE(SaveRoster());

    EXPECT_TRUE(std::filesystem::is_symlink("immortals.dat"));
    EXPECT_EQ(ReadText("synced/saves/mine.dat"), RosterFileText(Roster));
    EXPECT_EQ(std::filesystem::status("synced/saves/mine.dat").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(FolderEntries("synced/saves"), std::vector<std::string>{"mine.dat"});
}

TEST_F(SavedFiles, ANewRosterGetsThePlayersUsualPermissions) {
    const mode_t old = umask(027);
    BuildDefaultRoster();
    EXPECT_TRUE(SaveRoster());
    umask(old);
    struct stat saved;
    ASSERT_EQ(stat("immortals.dat", &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0640u);
}

TEST_F(SavedFiles, TheDuelSavesBothFilesOrNeither) {
    BeginProgram("thalorian_duel");
    WriteText("player1.dat", ROSTER);
    // Player 2's file lives in a folder that is gone: its save cannot even begin.
    std::filesystem::create_symlink("gone/player2.dat", "player2.dat");
    ASSERT_EQ(LoadPlayerFile(1), RosterFileState::READ);
    Player1Roster[0].kills = 9;
    Fill(Player2Roster[0], "Emmet Pryce", "Emmet", {30, 30, 1, 11, 2, 25, 150, 2, true});

    Scene scene;
    bool saved = true;
    testing::internal::CaptureStderr();
    scene.Run([&] { saved = SavePlayerFiles(); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "thalorian_duel: cannot save player1.dat: player2.dat could not be saved\n"
              "thalorian_duel: cannot save player2.dat: No such file or directory\n");
    EXPECT_EQ(scene.Transcript(), "File could not be opened.File could not be opened.");
    EXPECT_EQ(ReadText("player1.dat"), ROSTER);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"player1.dat", "player2.dat"}));
}

}  // namespace
