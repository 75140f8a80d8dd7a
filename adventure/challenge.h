#ifndef THALORIAN_ADVENTURE_CHALLENGE_H
#define THALORIAN_ADVENTURE_CHALLENGE_H

#include <cstdint>

// Where an arranged fight is to happen.
const int32_t PLACE_PARKING_LOT = 0;
const int32_t PLACE_ROOFTOP = 1;

// Challenge: the one fight the player has arranged and not yet fought. It
// lasts only as long as the run.
struct Challenge {
    bool pending = false;
    int32_t place = PLACE_PARKING_LOT;
    int32_t opponent = 0;  // roster slot of the immortal who will be waiting
};

extern Challenge challenge;

// ArrangeFight: the immortal in `opponent`'s slot names a meeting place,
// which the dice pick; he will be waiting there.
void ArrangeFight(int32_t opponent, int32_t place);

#endif
