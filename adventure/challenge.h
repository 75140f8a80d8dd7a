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

// ArrangeFight: the immortal in `opponent`'s slot names a meeting place,
// which the dice pick, finishing his sentence with it; he will be waiting
// there.
void ArrangeFight(int32_t opponent);

// ClearChallenge: the arranged fight has been fought, or fled: nothing is
// arranged any more.
void ClearChallenge();

#endif
