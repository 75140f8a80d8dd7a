#ifndef THALORIAN_COMBAT_NARRATION_H
#define THALORIAN_COMBAT_NARRATION_H

#include <cstdint>

#include "combat/edition.h"
#include "immortals/immortal.h"
#include "toolkit/string.h"

// ShareOf: a value as a whole percentage of maximum health, held to the
// 32-bit range; no maximum health gives 0.
int32_t ShareOf(int32_t value, int32_t maxHealth);

// DamageWords: how a blow of this damage feels to its victim.
String DamageWords(int32_t damage, const Immortal& victim);

// HealthReport: how the fighter just attacked is doing. The adventure tells
// the player about himself in the second person.
void HealthReport(const Immortal& record, Edition edition = Edition::ADVENTURE);

#endif
