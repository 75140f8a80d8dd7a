#include "adventure/travel.h"

#include <cctype>
#include <ostream>

#include "adventure/places.h"
#include "toolkit/console.h"

namespace {

const char QUIT = 'Q';

void ShowMenu() {
    Out() << "Where do you wish to go?" << std::endl
          << "(S)al's" << std::endl
          << "(B)oathouse" << std::endl
          << "(C)hurch" << std::endl
          << "(R)ooftop" << std::endl
          << "(U)underground parking lot" << std::endl
          << "(Q)uit" << std::endl
          << "Destination: ";
}

bool IsDestination(char letter) {
    switch (letter) {
        case 'S': case 'B': case 'C': case 'R': case 'U': case QUIT: return true;
        default: return false;
    }
}

}  // namespace

void RunAdventure() {
    Out() << "You wake up in the morgue.  How many times has this happened to you?" << std::endl
          << "You slip away unoticed, as usual.  They never seem to notice when your" << std::endl
          << "body goes missing." << std::endl
          << std::endl;
    for (;;) {
        const char destination = ChooseDestination();
        if (destination == QUIT || GoTo(destination)) return;
    }
}

char ChooseDestination() {
    for (;;) {
        ShowMenu();
        char typed;
        // When the player's input ends, he has left the game: as if he quit.
        const char letter = TryReadLetter(typed) ? static_cast<char>(std::toupper(static_cast<unsigned char>(typed))) : QUIT;
        if (IsDestination(letter)) {
            Out() << std::endl << std::endl;
            return letter;
        }
        Out() << "Do not undertand. Try again." << std::endl;
    }
}

bool GoTo(char destination) {
    switch (destination) {
        case 'S': return SalsBar();
        case 'B': return Boathouse();
        case 'C': return Church();
        case 'R': return Rooftop();
        case 'U': return ParkingLot();
        default: return false;
    }
}
