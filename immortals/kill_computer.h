#ifndef THALORIAN_IMMORTALS_KILL_COMPUTER_H
#define THALORIAN_IMMORTALS_KILL_COMPUTER_H

#include <cstdint>

#include "immortals/immortal.h"

// power: the strength behind the rankings.
int32_t power(const Immortal& x);
// ComputeRanking: 1 for the strongest living immortal of the roster, 0 for
// the dead; equal strength shares a ranking.
int32_t ComputeRanking(const Immortal& x);

// The dossier as the adventure's Kill Computer shows it, or as the duel
// presents its fighters, without a ranking.
enum class DossierForm { WITH_RANKING, WITHOUT_RANKING };
void ShowDossier(const Immortal& x, DossierForm form = DossierForm::WITH_RANKING);

// KillComputer: Sal's dossier terminal, from boot to farewell.
void KillComputer();

#endif
