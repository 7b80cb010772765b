/*
 * Runs a two-integrator filter one sample at a time. Set derives the coefficients and leaves the
 * integrator states alone, so the cutoff can change between Process calls without restarting the
 * sound.
 */
#include "SvFilter.h"

#include <algorithm>
#include <cmath>

#include "Signal.h"

namespace gensounds {

void SvFilter::Set(double cutoffHz, double q) {
    // The clamp keeps tan away from its pole at half the sample rate.
    double g = std::tan(kPi * std::clamp(cutoffHz, 10.0, kSampleRate * 0.45) / kSampleRate);
    _k = 1.0 / q;
    _a1 = 1.0 / (1.0 + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

SvFilter::Outputs SvFilter::Process(float input) {
    double v3 = input - _ic2;
    double v1 = _a1 * _ic1 + _a2 * v3;
    double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2 * v1 - _ic1;
    _ic2 = 2 * v2 - _ic2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(input - _k * v1 - v2)};
}

}  // namespace gensounds
