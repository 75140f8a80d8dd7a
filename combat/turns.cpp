#include "combat/turns.h"

#include <ostream>

#include "combat/narration.h"
#include "toolkit/console.h"
#include "toolkit/dice.h"
#include "toolkit/numbers.h"

// ---- The twenty-sided die and the sword's blows -------------------------

namespace {

int32_t D20() { return random(20) + 1; }

// WithBonus: a die throw plus a stat, in 32-bit arithmetic.
int32_t WithBonus(int32_t throwValue, int32_t stat) { return Wrap32(int64_t{throwValue} + stat); }

}  // namespace

int32_t D20With(int32_t stat) { return WithBonus(D20(), stat); }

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

// CriticalHit: a critical or groin blow lands and is told in words.
void CriticalHit(const char* text, Immortal& victim, const Immortal& striker) {
    const int32_t damage = CriticalDamage(striker.attack);
    Wound(victim, damage);
    HitLine(text, damage, victim);
}

// How one side of the fight tells its sword blows.
struct BlowTexts {
    const char* missed;  // ends the sentence itself, or is followed by the victim's nickname and "."
    bool missNamesVictim;
    const char* blocked;
    const char* hit;          // after a throw of 2 to 19
    const char* hitOnTwenty;  // a throw of 20 always lands
};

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

// SwordBlow: a stab or a slash decided by the twenty-sided die: a miss on 1,
// a block or a hit on 2 to 19, a hit or a critical hit on 20. Returns the
// throw.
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

// ---- The human player's turn ---------------------------------------------

// What the player reads about his stab or slash.
const BlowTexts STAB = {"You completely missed ", true, "He blocks your stab.", "You stab him ",
                        "You hit him "};
const BlowTexts SLASH = {"You completely missed ", true, "He blocks your blow.", "You slash him ",
                         "You hit him "};

// Strike: after a blow that came near him, the player takes a breath.
void Strike(const BlowTexts& stroke, Immortal& defender, const Immortal& attacker) {
    if (SwordBlow(stroke, defender, attacker) != 1) WaitForKey();
}

// AimAtNeck: one chance in fifty to take the head at a stroke; true if so.
bool AimAtNeck(Immortal& defender) {
    if (random(50) != 49) {
        Out() << "He blocks your attempted beheading." << std::endl;
        return false;
    }
    Out() << "You cut his head clean off." << std::endl;
    Out() << "You feel the power of the quickening starting..." << std::endl;
    Delay(1500);
    defender.health = -1;
    return true;
}

void AimAtGroin(Immortal& defender, const Immortal& attacker) {
    if (random(50) <= 45) {
        Out() << "He blocks your attempted groin hit..." << std::endl;
        Out() << "He protects the area well." << std::endl;
        return;
    }
    Out() << "You strike a powerful hit to the groin." << std::endl;
    CriticalHit("You hit him ", defender, attacker);
}

// TargetedAttack: true when the neck blow took the head.
bool TargetedAttack(Immortal& defender, const Immortal& attacker) {
    Out() << "Targeted Attack" << std::endl << "1. Neck" << std::endl << "2. Groin" << std::endl;
    if (GetInt(1, 2) == 1) return AimAtNeck(defender);
    AimAtGroin(defender, attacker);
    return false;
}

// RunAway: each throws the twenty-sided die and adds his speed, counting
// the die one short (a throw of 1 adds nothing); the runner must beat the
// other to get away.
bool RunAway(const Immortal& defender, const Immortal& attacker) {
    const int32_t mine = WithBonus(D20() - 1, attacker.speed);
    const int32_t his = WithBonus(D20() - 1, defender.speed);
    if (mine > his) {
        Out() << "You get away." << std::endl;
        return true;
    }
    Out() << "You don't get away.  He catches up to you." << std::endl;
    return false;
}

// SparesHim: the beaten defender's fate is in the attacker's hands.
bool SparesHim(const Immortal& defender) {
    Out() << defender.nickname << " is dead.  Do you wish to take his head?(Y/N): ";
    if (IsNo(ReadLetter())) {
        Out() << "You have decided to spare your opponents life. Perhaps you will " << std::endl;
        Out() << "fight another day." << std::endl << std::endl;
        return true;
    }
    Out() << "You cut off " << defender.nickname << "'s head." << std::endl;
    Out() << "You feel the quickening coming..." << std::endl;
    return false;
}

const int STAB_CHOICE = 1, SLASH_CHOICE = 2, TARGETED_CHOICE = 3;

bool AttackTurn(const char* opening, Immortal& defender, const Immortal& attacker) {
    Out() << opening << std::endl << "1. Stab" << std::endl << "2. Slash" << std::endl
          << "3. Targeted Attack" << std::endl << "4. Run Away" << std::endl;
    const int32_t choice = GetInt(1, 4);
    if (choice == STAB_CHOICE) {
        Strike(STAB, defender, attacker);
    } else if (choice == SLASH_CHOICE) {
        Strike(SLASH, defender, attacker);
    } else if (choice == TARGETED_CHOICE) {
        if (TargetedAttack(defender, attacker)) return false;
    } else if (RunAway(defender, attacker)) {
        return true;
    }
    Out() << std::endl;
    if (defender.health > 0) return false;
    return SparesHim(defender);
}

}  // namespace

bool PlayerAttack(Immortal& defender, const Immortal& attacker, Edition edition) {
    const char* opening =
        edition == Edition::ADVENTURE ? "It's your turn to attack. What do you do?" : "What do you do?";
    return AttackTurn(opening, defender, attacker);
}

// ---- The computer's turn -------------------------------------------------

namespace {

// What the player reads about the computer's stab.
const BlowTexts HIS_STAB = {"He completely missed you.", false, "You block his sword.", "He hits you ",
                            "He hit you "};

}  // namespace

void OpponentAttack(Immortal& player, const Immortal& opponent) {
    Out() << "He attempts to stab you." << std::endl;
    SwordBlow(HIS_STAB, player, opponent);
    Out() << std::endl;
    if (player.health > 0) WaitForKey();
}
