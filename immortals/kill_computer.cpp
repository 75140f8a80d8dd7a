/*
 * Ranks immortals by a strength score and runs the Kill Computer: a loop that lists the roster,
 * shows the chosen dossier, and asks to continue.
 */
#include "immortals/kill_computer.h"

#include <ostream>

#include "immortals/roster_list.h"
#include "immortals/tables.h"
#include "toolkit/console.h"
#include "toolkit/numbers.h"

int32_t power(const Immortal& x) {
    // Summed in 64 bits before wrapping; the first default row gives 98 + 1721/10 + 23/2 + 109 =
    // 98 + 172 + 11 + 109 = 390.
    return Wrap32(int64_t{x.attack} + x.maxHealth / 10 + x.speed / 2 + x.defense);
}

int32_t ComputeRanking(const Immortal& x, const Vector<Immortal>& table) {
    if (!x.alive) return 0;
    const int32_t strength = power(x);
    int32_t position = 1;
    const int32_t live = LiveListLength(table);
    // Only strictly stronger living immortals push the position down, so x never counts against
    // itself and ties share a place.
    for (int32_t i = 0; i < live; ++i) {
        if (table[i].alive && power(table[i]) > strength) ++position;
    }
    return position;
}

namespace {

const int32_t KILL_COMPUTER_PAGE = 21;  // names that fit its little screen

const char* AlignmentWord(int32_t alignment) {
    if (alignment > 0) return "Good";
    return alignment == 0 ? "Neutral" : "Evil";
}

}  // namespace

void ShowDossier(const Immortal& x, DossierForm form) {
    Out() << std::endl << std::endl << x.name << std::endl;
    Out() << "Status: " << (x.alive ? "Alive" : "Deceased") << std::endl;
    Out() << "Age: " << x.age << std::endl;
    // The ranking is always taken against Roster, whatever table x came from.
    if (form == DossierForm::WITH_RANKING) Out() << "Ranking: " << ComputeRanking(x, Roster) << std::endl;
    Out() << "Alignment: " << AlignmentWord(x.alignment) << std::endl;
    Out() << "Kills: " << std::endl;
    Delay(300);
    Out() << "Computing..." << std::endl;
    Delay(1500);
    Out() << "Kill Count: " << x.kills << std::endl << std::endl;
}

void KillComputer() {
    Delay(500);
    Out() << "Computer now starting..." << std::endl;
    Delay(1000);
    Out() << "Kill Computer Activated." << std::endl;
    for (;;) {
        const int32_t listed = ListRoster(KILL_COMPUTER_PAGE, DeadMark::NONE);
        if (listed == 0) break;  // nobody to look up
        Out() << "Enter selection: ";
        // Choice n, from 1 to listed, shows Roster slot n - 1.
        ShowDossier(Roster[GetInt(1, listed) - 1]);
        Out() << "Continue?(Y/N): ";
        // Any answer but yes ends the session.
        if (!AnswersYes()) break;
    }
    Out() << std::endl << "Thankyou for using the Kill Computer." << std::endl << "Goodbye" << std::endl << std::endl;
}
