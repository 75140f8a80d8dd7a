#include "adventure/challenge.h"

#include "toolkit/dice.h"

namespace {

// The one appointment of the run: set by the telephone and the boathouse,
// kept at the rooftop or the parking lot.
Challenge challenge;

}  // namespace

const Challenge& CurrentChallenge() { return challenge; }

Place ArrangeFight(int32_t opponent) {
    challenge.place = random(2) == 0 ? Place::PLACE_PARKING_LOT : Place::PLACE_ROOFTOP;
    challenge.pending = true;
    challenge.opponent = opponent;
    return challenge.place;
}

const char* MeetingPlaceName(Place place) {
    return place == Place::PLACE_PARKING_LOT ? "the underground parking lot" : "the rooftop";
}

void ClearChallenge() { challenge = Challenge(); }
