/*
 * Prints the opponent's stab, resolves it through SwordBlow with the player as victim, and waits
 * for a key only while the player still stands.
 */
#include "combat/opponent_attack.h"

#include <ostream>

#include "combat/blows.h"
#include "toolkit/console.h"

namespace {

// What the player reads about the computer's stab.
const BlowTexts HIS_STAB = {"He completely missed you.", false, "You block his sword.", "He hits you ",
                            "He hit you "};

}  // namespace

void OpponentAttack(const Immortal& opponent, Immortal& player) {
    Out() << "He attempts to stab you." << std::endl;
    SwordBlow(HIS_STAB, player, opponent);
    Out() << std::endl;
    if (player.health > 0) WaitForKey();
}
