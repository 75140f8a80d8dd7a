#include "adventure/challenge.h"

#include <ostream>

#include "toolkit/console.h"

namespace {

// The one appointment of the run: set by the telephone and the boathouse,
// kept at the rooftop or the parking lot.
Challenge challenge;

}  // namespace

const Challenge& CurrentChallenge() { return challenge; }

void ArrangeFight(int32_t opponent) {
    if (random(2) == 0) {
        Out() << "the underground parking lot.\"" << std::endl << std::endl;
        challenge.place = Place::PLACE_PARKING_LOT;
    } else {
        Out() << "the rooftop.\"" << std::endl << std::endl;
        challenge.place = Place::PLACE_ROOFTOP;
    }
    challenge.pending = true;
    challenge.opponent = opponent;
}

void ClearChallenge() { challenge = Challenge(); }
