#ifndef THALORIAN_COMBAT_NARRATION_H
#define THALORIAN_COMBAT_NARRATION_H

#include <cstdint>

#include "immortals/immortal.h"
#include "toolkit/string.h"

// DamageWords: how a blow of this damage feels to its victim, by its share
// of his maximum health.
String DamageWords(int32_t damage, const Immortal& victim);

// HealthReport: how the fighter just attacked is doing, told of him.
void HealthReport(const Immortal& record);
// HealthReportAboutYou: the adventure's player told how he is doing, in
// the second person.
void HealthReportAboutYou(const Immortal& you);
// HealthReport: how the opponent just attacked by the adventure's player is
// doing; an opponent of the player's very name is taken for him and told in
// the second person.
void HealthReport(const Immortal& record, const Immortal& player);

#endif
