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
    bool (*visit)(int32_t currentPlayer);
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

}  // namespace

void RunAdventure(int32_t currentPlayer) {
    Out() << "You wake up in the morgue.  How many times has this happened to you?" << std::endl
          << "You slip away unoticed, as usual.  They never seem to notice when your" << std::endl
          << "body goes missing." << std::endl
          << std::endl;
    for (;;) {
        const char destination = ChooseDestination();
        if (destination == QUIT || GoTo(destination, currentPlayer)) return;
    }
}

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

bool GoTo(char destination, int32_t currentPlayer) {
    const Destination* place = Find(destination);
    return place != nullptr && place->visit != nullptr && place->visit(currentPlayer);
}
