// Plays whole games of both programs in memory on any bytes: the bytes give
// the program, its starting roster files, everything the players type and
// every throw of the dice. No game may crash or hang, and every roster a
// game saves must read back to the very table it saved.
//
// The bytes: one byte of flags (1: the duel; 2: no first roster file; 4: no
// second one), then the first file, the second file, the typing and the
// dice, each section ended by the byte 0x1E, so that a seed is written by
// hand. Each throw of the dice takes two bytes; once they run out, 0.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "adventure/challenge.h"
#include "adventure/startup.h"
#include "adventure/tallies.h"
#include "duel/startup.h"
#include "immortals/roster_file.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/own_files.h"
#include "tests/scripted_console.h"
#include "toolkit/console_seam.h"
#include "toolkit/file_system.h"

namespace {

const size_t MAX_TYPED = 4096;  // every loop of a game waits for typing, so this ends it
const char SECTION_END = '\x1e';
const uint8_t DUEL = 1, NO_FIRST_FILE = 2, NO_SECOND_FILE = 4;

// Sections: the parts of the fuzzer's bytes, in order.
class Sections {
public:
    Sections(const uint8_t* data, size_t size) : text_(reinterpret_cast<const char*>(data), size) {}
    std::string Next() {
        const size_t end = std::min(text_.find(SECTION_END, next_), text_.size());
        std::string section = text_.substr(next_, end - next_);
        next_ = std::min(end + 1, text_.size());
        return section;
    }

private:
    std::string text_;
    size_t next_ = 0;
};

// The signal that the players' typing has run out.
struct EndOfTyping {};

// Nowhere: the screen, which nobody reads here.
class Nowhere : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Dice: throws taken from the fuzzer's bytes, 0 once they run out.
class Dice {
public:
    explicit Dice(std::string bytes) : bytes_(std::move(bytes)) {}
    int32_t Throw(int32_t n) {
        int32_t value = 0;
        for (int i = 0; i < 2 && next_ < bytes_.size(); ++i) {
            value = value << 8 | static_cast<uint8_t>(bytes_[next_++]);
        }
        return value % n;
    }

private:
    std::string bytes_;
    size_t next_ = 0;
};

// FilesInMemory: the players' roster files, and what the game saves.
class FilesInMemory : public FileSystem {
public:
    std::map<std::string, std::string> files, saved;

    SavedFileState Hold(SavedFile& file, std::string&) override {
        if (files.count(file.path) == 0) return SavedFileState::MISSING;
        file.file = 1;
        return SavedFileState::READ;
    }
    bool ReadAll(const SavedFile& file, std::string& text, size_t limit, std::string&) override {
        text = files[file.path].substr(0, limit + 1);
        return true;
    }
    bool IsSameFile(const SavedFile&, const SavedFile&) override { return false; }
    bool PrepareSave(SavedFile&, std::string&) override { return true; }
    NameResult CreateSave(SavedFile& file, const std::string&, std::string&) override {
        file.temporary = 1;
        return NameResult::DONE;
    }
    bool WriteSave(SavedFile& file, const std::string& text, std::string&) override {
        saved[file.path] = text;
        return true;
    }
    bool StillInPlace(const SavedFile&, std::string&) override { return true; }
    bool PutSaveInPlace(SavedFile& file, std::string&) override {
        file.temporary = NO_HANDLE;
        return true;
    }
    bool SyncFolder(const SavedFile&, std::string&) override { return true; }
    void DropSave(SavedFile& file) override { file.temporary = NO_HANDLE; }
    NameResult KeepSaveAs(SavedFile& file, const std::string&, std::string&) override {
        file.temporary = NO_HANDLE;
        return NameResult::DONE;
    }
    void LeaveSave(SavedFile& file) override { file.temporary = NO_HANDLE; }
    void LetGo(SavedFile&) override {}
    // A duel's two saves never fail here, so their record is never read back.
    bool WritePairRecord(SavedFile&, const std::string&, std::string&) override { return true; }
    RecordState ReadPairRecord(const PairEntry&, std::string&, std::string&) override { return RecordState::NONE; }
    bool FinishPairSave(const PairEntry&, std::string&) override { return true; }
    bool RemovePairRecord(const PairEntry&, std::string&) override { return true; }
    bool PlayerFolder(const std::string&, std::string& folder, std::string&) override {
        folder = ".";
        return true;
    }
};

// FreshRun: every global as a program finds it when it starts.
void FreshRun() {
    FreshGame();
    ClearChallenge();
    StartSeries();
}

// SameLiveList: the file's table is the game's table, record for record.
bool SameLiveList(const Vector<Immortal>& a, const Vector<Immortal>& b) {
    if (LiveListLength(a) != LiveListLength(b)) return false;
    for (int32_t i = 0; i < LiveListLength(a); ++i) {
        if (Shown(a[i]) != Shown(b[i])) return false;
    }
    return true;
}

// CheckSaved: a saved roster reads back to the table it was saved from.
void CheckSaved(const std::string& text, const Vector<Immortal>& table) {
    static Vector<Immortal> readBack(ROSTER_SLOTS);
    EmptyTable(readBack);
    std::istringstream file(text);
    if (ReadRosterText(file, readBack) != RosterFileState::READ) std::abort();
    if (!SameLiveList(readBack, table)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    const bool duel = flags & DUEL;
    Sections sections(data + 1, size - 1);
    FilesInMemory disk;
    const std::string first = sections.Next(), second = sections.Next();
    if (!(flags & NO_FIRST_FILE)) disk.files[duel ? "player1.dat" : "immortals.dat"] = first;
    if (duel && !(flags & NO_SECOND_FILE)) disk.files["player2.dat"] = second;
    std::istringstream typed(sections.Next().substr(0, MAX_TYPED));
    Dice dice(sections.Next());
    // GAME_FUZZ_SHOW=1 shows the game an input plays, to follow a finding.
    static const bool show = std::getenv("GAME_FUZZ_SHOW") != nullptr;
    Nowhere nowhere;
    std::ostream screen(show ? std::cout.rdbuf() : &nowhere);

    const ConsoleSeam real = TheConsoleSeam();
    ConsoleSeam& seam = TheConsoleSeam();
    ScriptedTerminal terminal(typed, screen, false);
    ScriptedClock clock;
    seam.terminal = &terminal;
    seam.clock = &clock;
    seam.draw = [&dice](int32_t n) { return dice.Throw(n); };
    seam.endOfInput = [] { throw EndOfTyping(); };
    UseFileSystem(disk);

    FreshRun();
    try {
        duel ? RunDuel() : RunThalorian();
    } catch (const EndOfTyping&) {
    }
    TheConsoleSeam() = real;
    ReleaseSavedFiles();
    UseFileSystem(SystemFileSystem());

    for (const auto& file : disk.saved) {
        CheckSaved(file.second, file.first == "immortals.dat"  ? Roster
                                : file.first == "player1.dat" ? Player1Roster
                                                              : Player2Roster);
    }
    return 0;
}
