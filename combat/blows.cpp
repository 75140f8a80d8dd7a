#include "combat/blows.h"

#include <ostream>

#include "combat/narration.h"
#include "toolkit/console.h"
#include "toolkit/numbers.h"

int32_t BlowDamage(int32_t attack) { return Wrap32(int64_t{random(attack)} * 4 + 4); }

int32_t CriticalDamage(int32_t attack) {
    return Wrap32((int64_t{random(attack)} * 4 + 4) * 3);
}

void Wound(Immortal& victim, int32_t damage) {
    victim.health = Wrap32(int64_t{victim.health} - damage);
}

void HitLine(const char* text, int32_t damage, const Immortal& victim) {
    Out() << text << DamageWords(damage, victim) << "." << std::endl;
}

int32_t WithBonus(int32_t throwValue, int32_t stat) {
    return Wrap32(int64_t{throwValue} + stat);
}

namespace {

void OrdinaryHit(const char* text, Immortal& victim, const Immortal& striker) {
    const int32_t damage = BlowDamage(striker.attack);
    HitLine(text, damage, victim);
    Wound(victim, damage);
}

// LuckyThrow: a throw of 20 is checked again against the defense: reaching
// it makes the blow a critical hit.
void LuckyThrow(const BlowTexts& texts, Immortal& victim, const Immortal& striker) {
    const int32_t check = WithBonus(WithBonus(random(20), striker.attack), 1);
    if (check < victim.defense) {
        OrdinaryHit(texts.hitOnTwenty, victim, striker);
        return;
    }
    Out() << "Critical Hit." << std::endl;
    const int32_t damage = CriticalDamage(striker.attack);
    Wound(victim, damage);
    HitLine(texts.hitOnTwenty, damage, victim);
}

}  // namespace

int32_t SwordBlow(const BlowTexts& texts, Immortal& victim, const Immortal& striker) {
    const int32_t roll = random(20) + 1;
    if (roll == 1) {
        Out() << texts.missed;
        if (texts.missNamesVictim) Out() << victim.nickname << ".";
        Out() << std::endl;
    } else if (roll == 20) {
        LuckyThrow(texts, victim, striker);
    } else if (WithBonus(roll, striker.attack) < victim.defense) {
        Out() << texts.blocked << std::endl;
    } else {
        OrdinaryHit(texts.hit, victim, striker);
    }
    return roll;
}
