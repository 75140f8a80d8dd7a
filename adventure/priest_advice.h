#ifndef THALORIAN_ADVENTURE_PRIEST_ADVICE_H
#define THALORIAN_ADVENTURE_PRIEST_ADVICE_H

#include <cstdint>

// PriestAdvice: the priest questions a hit on 20 or more and a stand on 11
// or less; the player's answer may change his move.
void PriestAdvice(int32_t total, char& answer);

#endif
