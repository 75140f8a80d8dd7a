#ifndef THALORIAN_ADVENTURE_CHALLENGE_H
#define THALORIAN_ADVENTURE_CHALLENGE_H

#include <cstdint>

// Where an arranged fight is to happen.
enum class Place { PLACE_PARKING_LOT, PLACE_ROOFTOP };

// Challenge: the one fight the player has arranged and not yet fought. It
// lasts only as long as the run.
struct Challenge {
    bool pending = false;
    Place place = Place::PLACE_PARKING_LOT;
    int32_t opponent = 0;  // roster slot of the immortal who will be waiting
};

// CurrentChallenge: the fight arranged, if any.
const Challenge& CurrentChallenge();

// ArrangeFight: the dice pick the meeting place where the immortal in
// `opponent`'s slot will be waiting for the player; returns it, for him to
// name.
Place ArrangeFight(int32_t opponent);

// MeetingPlaceName: a meeting place as the immortals name it, e.g. "the
// rooftop".
const char* MeetingPlaceName(Place place);

// ClearChallenge: the arranged fight has been fought, or fled: nothing is
// arranged any more.
void ClearChallenge();

#endif
