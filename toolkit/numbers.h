#ifndef THALORIAN_TOOLKIT_NUMBERS_H
#define THALORIAN_TOOLKIT_NUMBERS_H

#include <cstdint>

// Wrap32: a stat worked out in wide arithmetic, brought back into 32 bits
// the way the saved totals wrap, so that no roster file can overflow a sum.
inline int32_t Wrap32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// WrapAdd: a stat raised (or lowered) by a gain, in 32-bit arithmetic.
inline int32_t WrapAdd(int32_t stat, int64_t gain) { return Wrap32(int64_t{stat} + gain); }

#endif
