/*
 * Steps a nonzero 32-bit xorshift state, which can never reach zero, and scales each state to a
 * float.
 */
#include "Noise.h"

namespace gensounds {

float Noise::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state) / 2147483648.0f - 1.0f;
}

Signal Noise::Table(size_t frames) {
    Signal table(frames);
    for (float& sample : table) sample = Next();
    return table;
}

}  // namespace gensounds
