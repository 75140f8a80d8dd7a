/*
 * Marks the loser dead and adds a quarter of each of his stats to the victor's, with 32-bit
 * wrapping.
 */
#include "combat/quickening_gains.h"

#include "toolkit/console.h"
#include "toolkit/numbers.h"

void ApplyQuickening(Immortal& victor, Immortal& loser) {
    loser.alive = false;
    const int32_t luck = (random(4) + 1) / 4;  // one chance in four of a little more
    // An attack of 45 gives 11, plus the luck.
    victor.attack = WrapAdd(victor.attack, loser.attack / 4 + luck);
    victor.defense = WrapAdd(victor.defense, Wrap32(int64_t{loser.defense} - 10) / 4);
    victor.maxHealth = WrapAdd(victor.maxHealth, loser.maxHealth / 4);
    victor.speed = WrapAdd(victor.speed, loser.speed / 4);
    victor.alignment = WrapAdd(victor.alignment, Wrap32(-int64_t{loser.alignment}) / 4);
    victor.health = victor.maxHealth;
    victor.kills = WrapAdd(victor.kills, 1);
}
