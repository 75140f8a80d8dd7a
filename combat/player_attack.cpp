#include "combat/player_attack.h"

#include <ostream>

#include "combat/blows.h"
#include "toolkit/console.h"

namespace {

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
