#include "immortals/sign_in.h"

#include <ostream>

#include "immortals/kill_computer.h"
#include "immortals/tables.h"
#include "toolkit/console.h"
#include "toolkit/dice.h"

namespace {

const int32_t NOT_FOUND = -1;

// FindLiving: the first living immortal of the typed name. The dead of that
// name are turned away one by one on the way.
int32_t FindLiving(const Vector<Immortal>& table, const String& typed) {
    bool found = false;
    const int32_t live = LiveListLength(table);
    for (int32_t i = 0; i < live; ++i) {
        if (table[i].name != typed) continue;
        found = true;
        if (table[i].alive) {
            Out() << "Immortal Found." << std::endl << std::endl;
            WaitForKey();
            return i;
        }
        Out() << "Player is dead. ";
    }
    if (!found) Out() << "Name does not exist. ";
    return NOT_FOUND;
}

int32_t AskForName(const char* prompt, const Vector<Immortal>& table) {
    Out() << prompt;
    String typed;
    ReadLine(typed);
    return FindLiving(table, typed);
}

bool WantsNewPlayer() {
    Out() << "Would you like to create a new player?(Y/N): ";
    const bool yes = AnswersYes();
    DiscardLine();
    return yes;
}

// MakeNewCharacter: a new immortal in the first empty slot of the roster.
int32_t MakeNewCharacter() {
    const int32_t slot = LiveListLength(Roster);
    Immortal& hero = Roster[slot];
    Out() << std::endl << std::endl << "------------------Make New Character------------------" << std::endl;
    // An empty name would end the roster's list there: the new immortal
    // would be played but never listed or saved.
    do {
        Out() << "Enter character name: ";
        ReadLine(hero.name);
    } while (hero.name == "");
    Out() << "Enter nickname: ";
    ReadLine(hero.nickname);
    Out() << "Enter age: ";
    hero.age = GetInt(0, 4000);
    Out() << std::endl << "Generating Immortal..." << std::endl << std::endl;
    Delay(500);
    hero.maxHealth = random(15) + 20;
    hero.health = hero.maxHealth;
    hero.attack = random(3) + 1;
    hero.defense = random(3) + 10;
    hero.speed = random(2) + 1;
    hero.alignment = 0;
    hero.kills = 0;
    hero.alive = true;
    ShowDossier(hero);
    WaitForKey();
    return slot;
}

}  // namespace

int32_t SignIn() {
    for (;;) {
        const int32_t found = AskForName("Enter your name: ", Roster);
        if (found != NOT_FOUND) return found;
        if (!WantsNewPlayer()) continue;
        if (LiveListLength(Roster) < ROSTER_SLOTS) return MakeNewCharacter();
        Out() << "There is no room for another immortal." << std::endl << std::endl;
    }
}

int32_t SignInPlayer(int player) {
    const char* prompt = player == 1 ? "Player 1 enter your name: " : "Player 2 enter your name: ";
    const Vector<Immortal>& table = player == 1 ? Player1Roster : Player2Roster;
    for (;;) {
        const int32_t found = AskForName(prompt, table);
        if (found != NOT_FOUND) return found;
    }
}
