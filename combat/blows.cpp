#include "combat/blows.h"

#include <ostream>

#include "combat/narration.h"
#include "toolkit/console.h"
#include "toolkit/numbers.h"

namespace {

// BlowDamage: an ordinary blow, a multiple of 4 from 4 to 4 x attack.
int32_t BlowDamage(int32_t attack) { return Wrap32(int64_t{random(attack)} * 4 + 4); }

// CriticalDamage: a critical or groin blow, three times an ordinary one.
int32_t CriticalDamage(int32_t attack) { return Wrap32(int64_t{BlowDamage(attack)} * 3); }

// Wound: take a blow's damage off the victim's health.
void Wound(Immortal& victim, int32_t damage) {
    victim.health = Wrap32(int64_t{victim.health} - damage);
}

// HitLine: a blow told in words, e.g. "You stab him with an average attack."
void HitLine(const char* text, int32_t damage, const Immortal& victim) {
    Out() << text << DamageWords(damage, victim) << "." << std::endl;
}

void OrdinaryHit(const char* text, Immortal& victim, const Immortal& striker) {
    const int32_t damage = BlowDamage(striker.attack);
    HitLine(text, damage, victim);
    Wound(victim, damage);
}

// LuckyThrow: a throw of 20 is checked again against the defense: reaching
// it makes the blow a critical hit.
void LuckyThrow(const BlowTexts& texts, Immortal& victim, const Immortal& striker) {
    if (D20With(striker.attack) < victim.defense) {
        OrdinaryHit(texts.hitOnTwenty, victim, striker);
        return;
    }
    Out() << "Critical Hit." << std::endl;
    CriticalHit(texts.hitOnTwenty, victim, striker);
}

}  // namespace

int32_t D20() { return random(20) + 1; }

int32_t D20With(int32_t stat) { return WithBonus(D20(), stat); }

void CriticalHit(const char* text, Immortal& victim, const Immortal& striker) {
    const int32_t damage = CriticalDamage(striker.attack);
    Wound(victim, damage);
    HitLine(text, damage, victim);
}

int32_t WithBonus(int32_t throwValue, int32_t stat) {
    return Wrap32(int64_t{throwValue} + stat);
}

int32_t SwordBlow(const BlowTexts& texts, Immortal& victim, const Immortal& striker) {
    const int32_t roll = D20();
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
