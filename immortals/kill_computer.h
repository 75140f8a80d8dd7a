#ifndef THALORIAN_IMMORTALS_KILL_COMPUTER_H
#define THALORIAN_IMMORTALS_KILL_COMPUTER_H

#include <cstdint>

#include "immortals/immortal.h"
#include "toolkit/vector.h"

// power: the strength behind the rankings.
int32_t power(const Immortal& x);
// ComputeRanking: where x ranks among the living immortals of the table: 1
// for the strongest, 0 for the dead; equal strength shares a ranking.
int32_t ComputeRanking(const Immortal& x, const Vector<Immortal>& table);

// The dossier as the adventure's Kill Computer shows it, ranked in the
// adventure's roster, or as the duel presents its fighters, without a
// ranking.
enum class DossierForm { WITH_RANKING, WITHOUT_RANKING };
void ShowDossier(const Immortal& x, DossierForm form = DossierForm::WITH_RANKING);

// KillComputer: the dossier terminal, from boot to farewell.
void KillComputer();

#endif
