#ifndef THALORIAN_ADVENTURE_TELEPHONE_H
#define THALORIAN_ADVENTURE_TELEPHONE_H

#include <cstdint>

// UsePhone: the bar's phone: call an immortal and perhaps challenge him.
void UsePhone(int32_t currentPlayer);

#endif
