/*
 * Adds single notes to a signal that may already hold others. Each instrument gives Mix a function
 * of the time since the note began, combining an envelope with a few sines, and Mix sums the
 * result into the frames the note covers. Nothing limits the sum, so callers choose gains that
 * leave room for overlapping notes.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace gensounds {
namespace {

// Calls `sample(t)` for each frame of [start, start + length) that lies in `out`, adding what it returns.
template <class Fn>
void Mix(Signal& out, double start, double length, Fn sample) {
    // A note starting past the end gives first >= last and adds nothing.
    size_t first = Frames(start);
    size_t last = std::min(out.size(), Frames(start + length));
    for (size_t i = first; i < last; ++i) out[i] += sample(SecondsAt(i - first));
}

// Eases from 0 to 1 with no slope at either end. The clamp lets envelopes pass times before or
// after their ramp: a release term stays 0 until `length` is reached.
double Smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

float Sine(double hz, double t) { return static_cast<float>(std::sin(2 * kPi * hz * t)); }

}  // namespace

void AddPluck(Signal& out, double start, double hz, float gain, double decay) {
    // After seven decays the envelope is at about 0.0009, so stopping there makes no click.
    Mix(out, start, decay * 7, [=](double t) {
        double env = std::min(1.0, t / 0.006) * std::exp(-t / decay);
        double bright = std::exp(-t / (decay * 0.35));
        double tone = Sine(hz, t) + 0.22 * bright * Sine(2 * hz, t) + 0.07 * bright * Sine(3 * hz, t);
        return static_cast<float>(gain * env * tone);
    });
}

void AddPad(Signal& out, double start, double length, double hz, float gain) {
    constexpr double kAttack = 0.9, kRelease = 1.6;
    Mix(out, start, length + kRelease, [=](double t) {
        double env = Smooth(t / kAttack) * (1 - Smooth((t - length) / kRelease));
        double drift = 0.002 * std::sin(2 * kPi * 0.3 * t);
        double tone = 0;
        // At 440 Hz the voices sound at about 438.2, 440 and 441.5, and their slow beating gives
        // the warmth.
        for (double cents : {-7.0, 0.0, 6.0}) {
            double f = hz * std::pow(2.0, cents / 1200.0) * (1 + drift);
            tone += Sine(f, t) + 0.12 * Sine(3 * f, t) + 0.05 * Sine(2 * f, t);
        }
        return static_cast<float>(gain * env * tone / 3);
    });
}

void AddBass(Signal& out, double start, double length, double hz, float gain) {
    constexpr double kRelease = 0.35;
    Mix(out, start, length + kRelease, [=](double t) {
        double env = std::min(1.0, t / 0.02) * (0.6 + 0.4 * std::exp(-t / 0.3)) *
                     (1 - Smooth((t - length) / kRelease));
        return static_cast<float>(gain * env * (Sine(hz, t) + 0.15 * Sine(2 * hz, t)));
    });
}

void AddBell(Signal& out, double start, double hz, float gain, double decay) {
    Mix(out, start, decay * 6, [=](double t) {
        double env = std::min(1.0, t / 0.003) * std::exp(-t / decay);
        // The modulation fades faster than the note, so a bright strike settles towards a plain
        // sine.
        double index = 1.6 * std::exp(-t / (decay * 0.3));
        double modulator = index * std::sin(2 * kPi * 2 * hz * t);
        double tone =
            std::sin(2 * kPi * hz * t + modulator) + 0.25 * std::exp(-t / (decay * 0.5)) * Sine(4.01 * hz, t);
        return static_cast<float>(gain * env * tone);
    });
}

void AddSighTone(Signal& out, double start, double length, double hz, float gain, double bendSemitones) {
    // Captured by reference to carry over between samples; this relies on Mix calling once per
    // frame, in order.
    double phase = 0;
    Mix(out, start, length + 0.3, [=, &phase](double t) {
        double bend = bendSemitones * Smooth(t / length);
        double vibrato = 0.15 * Smooth((t - 0.25) / 0.3) * std::sin(2 * kPi * 5.2 * t);
        // Bend and vibrato are in semitones: a full bend of 0.45 multiplies the pitch by
        // 2^(-0.45/12), about 0.974.
        phase += 2 * kPi * hz * std::pow(2.0, (vibrato - bend) / 12.0) / kSampleRate;
        double env =
            std::min(1.0, t / 0.03) * std::exp(-t / (length * 0.9)) * (1 - Smooth((t - length) / 0.3));
        double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
        return static_cast<float>(gain * env * tone);
    });
}

}  // namespace gensounds
