// Measures what a player waits for: loading and saving a full roster, one
// whole fight, one whole adventure with its pauses skipped, and a real game
// with its real pauses, where the CPU time shows that a pause sleeps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "adventure/startup.h"
#include "combat/fight.h"
#include "immortals/default_roster.h"
#include "immortals/roster_file.h"
#include "immortals/tables.h"
#include "tests/own_files.h"
#include "tests/temp_folder.h"
#include "tests/scripted_console.h"
#include "toolkit/console_seam.h"
#include "toolkit/saved_files.h"

namespace {

// QuietConsole: a scripted player, a screen nobody reads, and dice from a
// fixed sequence, so that every iteration plays the same game.
class QuietConsole {
public:
    QuietConsole(const std::string& typed, bool realPauses)
        : input_(typed), terminal_(input_, output_, false), saved_(TheConsoleSeam()) {
        ConsoleSeam& seam = TheConsoleSeam();
        seam.terminal = &terminal_;
        seam.clock = realPauses ? &SystemClock() : &noPauses_;
        seam.draw = [this](int32_t n) { return NextDraw(n); };
    }
    ~QuietConsole() { TheConsoleSeam() = saved_; }

private:
    int32_t NextDraw(int32_t n) {
        dice_ = dice_ * 1103515245u + 12345u;
        return static_cast<int32_t>((dice_ >> 16) % static_cast<uint32_t>(n < 0 ? -n : n));
    }

    std::istringstream input_;
    std::ostringstream output_;
    ScriptedTerminal terminal_;
    ScriptedClock noPauses_;
    uint32_t dice_ = 2026;
    ConsoleSeam saved_;
};

void EmptyRoster() {
    for (int32_t i = 0; i < ROSTER_SLOTS; ++i) Roster[i].name = "";
}

// FullRoster: a new game's roster, held for its save, grown to 50 immortals.
void FullRoster() {
    EmptyRoster();
    ReleaseSavedFiles();
    LoadRoster();
    for (int32_t i = 11; i < ROSTER_SLOTS; ++i) {
        Immortal& r = Roster[i];
        r.name = ("Immortal number " + std::to_string(i)).c_str();
        r.nickname = "Number";
        r.maxHealth = r.health = 100 + i;
        r.attack = r.defense = r.speed = i;
        r.age = 1000 + i;
        r.alignment = -i;
        r.kills = i;
        r.alive = true;
    }
}

void BM_SaveFullRoster(benchmark::State& state) {
    TempFolder folder;
    FullRoster();
    for (auto _ : state) {
        if (!SaveRoster()) state.SkipWithError("the roster was not saved");
    }
}
BENCHMARK(BM_SaveFullRoster)->Unit(benchmark::kMicrosecond);

void BM_LoadFullRoster(benchmark::State& state) {
    TempFolder folder;
    FullRoster();
    SaveRoster();
    for (auto _ : state) {
        EmptyRoster();
        ReleaseSavedFiles();  // each load is a new game's
        if (LoadRoster() != RosterFileState::READ) state.SkipWithError("the roster did not load");
    }
}
BENCHMARK(BM_LoadFullRoster)->Unit(benchmark::kMicrosecond);

// A fight of equals, stab against stab, until one of them falls.
void BM_WholeFight(benchmark::State& state) {
    std::string swings;
    for (int i = 0; i < 400; ++i) swings += "1\n";
    for (auto _ : state) {
        EmptyRoster();
        BuildDefaultRoster();
        Roster[6].health = Roster[6].maxHealth;
        Roster[2].health = Roster[2].maxHealth;
        QuietConsole console(swings + "y\n", false);
        benchmark::DoNotOptimize(Fight(Roster[2], Roster[6], Roster));
    }
}
BENCHMARK(BM_WholeFight)->Unit(benchmark::kMicrosecond);

// A new immortal's tour of Paris, from the title to the save.
const char* const TOUR =
    "Newbie\ny\nNew Man\nNewt\n25\ns\n1\n3\nn\n2\n5\n1\n3\nb\n2\nc\ny\nn\nn\nn\nn\nn\nn\n"
    "r\n4\n4\n4\n4\n4\nu\n4\n4\n4\n4\nr\nu\nq\n";

void BM_WholeAdventure(benchmark::State& state) {
    TempFolder folder;
    for (auto _ : state) {
        EmptyRoster();
        ReleaseSavedFiles();  // each tour is a new game's
        std::remove("immortals.dat");
        QuietConsole console(TOUR, false);
        benchmark::DoNotOptimize(RunThalorian());
    }
}
BENCHMARK(BM_WholeAdventure)->Unit(benchmark::kMillisecond);

// The title and the introduction with their real pauses (3.8 seconds of
// timed words), then quit: CPU time far below the wall time shows that the
// pauses sleep rather than spin.
void BM_RealPausesSleep(benchmark::State& state) {
    TempFolder folder;
    for (auto _ : state) {
        EmptyRoster();
        ReleaseSavedFiles();
        QuietConsole console("Tobias Wren\nq\n", true);
        benchmark::DoNotOptimize(RunThalorian());
    }
}
BENCHMARK(BM_RealPausesSleep)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
