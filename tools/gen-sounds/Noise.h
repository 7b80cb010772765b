#pragma once

#include <cstdint>

#include "Signal.h"

namespace gensounds {

// Deterministic white noise, so that every run writes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1u) {}

    // Uniform in -1..1.
    float Next();
    // A block of noise; read round and round it makes a loop without a seam.
    Signal Table(size_t frames);

private:
    uint32_t _state;
};

}  // namespace gensounds
