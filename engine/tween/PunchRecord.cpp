/*
 * Plays a punch by scaling the punch vector, held in `_end`, with a damped sine and adding it to
 * the start.
 */
#include "engine/tween/PunchRecord.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tb::tween {

void PunchRecord::SetShape(int vibrato, float elasticity) {
    _vibrato = vibrato;
    _elasticity = elasticity;
}

void PunchRecord::Reset() {
    ValueRecord::Reset();
    _vibrato = 10;
    _elasticity = 1;
}

void PunchRecord::PlayTo(int loop, double time) { _setter(_start + _end * Swing(EasedProgress(loop, time))); }

float PunchRecord::Swing(float progress) const {
    // Vibrato 10 over 0.5 s gives 5 swings. A fractional count needs no rounding, since the fade
    // reaches 0 anyway.
    float oscillations = std::max(1.0f, static_cast<float>(_vibrato * LoopDuration()));
    float wave = std::sin(2 * std::numbers::pi_v<float> * oscillations * progress);
    if (wave < 0) wave *= _elasticity;
    return wave * (1 - progress);
}

}  // namespace tb::tween
