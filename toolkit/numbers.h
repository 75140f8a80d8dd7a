#ifndef THALORIAN_TOOLKIT_NUMBERS_H
#define THALORIAN_TOOLKIT_NUMBERS_H

#include <cstdint>

// Wrap32: a stat worked out in wide arithmetic, brought back into 32 bits
// the way the saved totals wrap, so that no roster file can overflow a sum.
inline int32_t Wrap32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

#endif
