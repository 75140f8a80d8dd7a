#include "adventure/travel.h"

#include <cctype>
#include <ostream>

#include "adventure/boathouse.h"
#include "adventure/church.h"
#include "adventure/encounters.h"
#include "adventure/sals_bar.h"
#include "toolkit/console.h"

namespace {

const char QUIT = 'Q';

// A line of the destination menu: its letter, its words and the place it
// leads to (none for Q).
struct Destination {
    char letter;
    const char* menuLine;
    bool (*visit)(Immortal& player);
};

const Destination DESTINATIONS[] = {
    {'S', "(S)al's", SalsBar},
    {'B', "(B)oathouse", Boathouse},
    {'C', "(C)hurch", Church},
    {'R', "(R)ooftop", Rooftop},
    {'U', "(U)underground parking lot", ParkingLot},
    {QUIT, "(Q)uit", nullptr},
};

const Destination* Find(char letter) {
    for (const Destination& destination : DESTINATIONS) {
        if (destination.letter == letter) return &destination;
    }
    return nullptr;
}

void ShowMenu() {
    Out() << "Where do you wish to go?" << std::endl;
    for (const Destination& destination : DESTINATIONS) Out() << destination.menuLine << std::endl;
    Out() << "Destination: ";
}

// ChooseDestination: the letter of the place the player travels to, or Q.
char ChooseDestination() {
    for (;;) {
        ShowMenu();
        char typed;
        // When the player's input ends, he has left the game: as if he quit.
        const char letter = TryReadLetter(typed) ? static_cast<char>(std::toupper(static_cast<unsigned char>(typed))) : QUIT;
        if (Find(letter) != nullptr) {
            Out() << std::endl << std::endl;
            return letter;
        }
        Out() << "Do not undertand. Try again." << std::endl;
    }
}

// GoTo: visit the place of that letter; true when the game is over.
bool GoTo(char destination, Immortal& player) {
    const Destination* place = Find(destination);
    return place != nullptr && place->visit != nullptr && place->visit(player);
}

}  // namespace

void RunAdventure(Immortal& player) {
    Out() << "You wake up in the morgue.  How many times has this happened to you?" << std::endl
          << "You slip away unoticed, as usual.  They never seem to notice when your" << std::endl
          << "body goes missing." << std::endl
          << std::endl;
    for (;;) {
        const char destination = ChooseDestination();
        if (destination == QUIT || GoTo(destination, player)) return;
    }
}
