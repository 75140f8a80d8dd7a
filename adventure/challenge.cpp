#include "adventure/challenge.h"

Challenge challenge;

void ArrangeFight(int32_t opponent, int32_t place) {
    challenge.pending = true;
    challenge.opponent = opponent;
    challenge.place = place;
}
