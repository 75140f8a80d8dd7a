#ifndef THALORIAN_TOOLKIT_VECTOR_H
#define THALORIAN_TOOLKIT_VECTOR_H

#include <cstdint>

#include "toolkit/fatal.h"

// Vector: a table whose length is fixed when it is made and whose every
// index is checked. Tables are passed by reference, never copied.
template <typename T>
class Vector {
public:
    explicit Vector(int32_t length) : length_(length), data_(new T[length]) {}
    Vector(int32_t length, const T& fill) : Vector(length) {
        for (int32_t i = 0; i < length_; ++i) data_[i] = fill;
    }
    ~Vector() { delete[] data_; }

    Vector(const Vector&) = delete;
    Vector& operator=(const Vector&) = delete;

    T& operator[](int k) {
        if (k < 0 || k >= length_) VectorIndexOutOfRange(k, length_);
        return data_[k];
    }
    const T& operator[](int k) const {
        if (k < 0 || k >= length_) VectorIndexOutOfRange(k, length_);
        return data_[k];
    }

    int32_t length() const { return length_; }

private:
    int32_t length_;
    T* data_;
};

#endif
