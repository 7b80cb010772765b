/*
 * Feeds each sample to parallel damped combs, then runs their sum through the allpasses in series.
 * The delay lines live in the object, so a second Apply starts with the tail of the first.
 */
#include "Reverb.h"

namespace gensounds {
namespace {

// Delay lengths tuned at 44.1 kHz, mutually prime so the echoes do not pile up.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[] = {556, 441, 341, 225};

// Keeps the delay times the same at this project's rate: 1116 samples become 809 at 32 kHz, the
// fraction dropped.
size_t Scaled(int length) { return static_cast<size_t>(length * (kSampleRate / 44100.0)); }

}  // namespace

// A `roomSize` of 0..1 gives a feedback of 0.7..0.98, which stays below 1 so the echoes die away.
Reverb::Reverb(double roomSize, double damping)
    : _feedback(static_cast<float>(0.7 + 0.28 * roomSize)), _damping(static_cast<float>(damping)) {
    for (int length : kCombLengths) _combs.push_back({std::vector<float>(Scaled(length)), 0, 0});
    for (int length : kAllpassLengths) _allpasses.push_back({std::vector<float>(Scaled(length)), 0});
}

void Reverb::Apply(Signal& signal, float wet) {
    // The signal keeps its length, so a tail is heard only as far as the samples already reach.
    for (float& sample : signal) sample += wet * Process(sample);
}

float Reverb::Process(float input) {
    float scaled = input * 0.015f;
    float sum = 0;
    for (Comb& comb : _combs) sum += ProcessComb(comb, scaled);
    for (Allpass& allpass : _allpasses) sum = ProcessAllpass(allpass, sum);
    return sum;
}

float Reverb::ProcessComb(Comb& comb, float input) const {
    float out = comb.Buffer[comb.Index];
    // A one-pole low-pass inside the loop: highs fade more on each trip, and a damping of 0
    // returns the echo unchanged.
    comb.Store = out * (1 - _damping) + comb.Store * _damping;
    comb.Buffer[comb.Index] = input + comb.Store * _feedback;
    comb.Index = (comb.Index + 1) % comb.Buffer.size();
    return out;
}

float Reverb::ProcessAllpass(Allpass& allpass, float input) {
    float delayed = allpass.Buffer[allpass.Index];
    allpass.Buffer[allpass.Index] = input + delayed * 0.5f;
    allpass.Index = (allpass.Index + 1) % allpass.Buffer.size();
    return delayed - input;
}

}  // namespace gensounds
