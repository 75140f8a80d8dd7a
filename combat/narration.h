#ifndef THALORIAN_COMBAT_NARRATION_H
#define THALORIAN_COMBAT_NARRATION_H

#include <cstdint>

#include "immortals/immortal.h"
#include "toolkit/string.h"

// ShareOf: a value as a whole percentage of maximum health, held to the
// 32-bit range; no maximum health gives 0.
int32_t ShareOf(int32_t value, int32_t maxHealth);

// DamageWords: how a blow of this damage feels to its victim.
String DamageWords(int32_t damage, const Immortal& victim);

// HealthReport: how the fighter just attacked is doing, told of him.
void HealthReport(const Immortal& record);
// HealthReport: the same in the adventure, which tells its player about
// himself in the second person: any record of his name is him.
void HealthReport(const Immortal& record, const Immortal& player);

#endif
