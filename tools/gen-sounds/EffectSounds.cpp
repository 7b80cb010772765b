/*
 * Synthesises the game's effect sounds sample by sample from seeded noise, filters and decaying
 * sines. The two loops hand a voice to NoiseLoop, which makes them seamless; the two one-shots
 * shape their own envelopes and finish with FadeEdges. Filters and running phases live outside the
 * per-sample code, since they carry state from one sample to the next.
 */
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Reverb.h"
#include "Sounds.h"
#include "SvFilter.h"

namespace gensounds {
namespace {

// A loop of `seconds` made by `voice(noise, phase)`, phase running 0..1 over the loop. Noise is read
// round and round a table of the loop's length and the voice runs twice, keeping the second round,
// so filters and room have settled and the end meets the start.
template <class Voice>
Signal NoiseLoop(double seconds, uint32_t seed, double roomWet, Voice voice) {
    // The phase jumps from just under 1 back to 0 at the seam, so a voice must modulate in whole
    // cycles per loop to stay continuous there.
    size_t length = Frames(seconds);
    Signal table = Noise(seed).Table(length);
    Signal twice(2 * length);
    for (size_t i = 0; i < twice.size(); ++i)
        twice[i] = voice(table[i % length], static_cast<double>(i % length) / static_cast<double>(length));
    Reverb(0.45, 0.6).Apply(twice, static_cast<float>(roomWet));
    return Signal(twice.begin() + static_cast<long>(length), twice.end());
}

// 0..1 swells, `count` of them per loop, soft at both ends.
double Strokes(double phase, int count) { return 0.5 - 0.5 * std::cos(2 * kPi * phase * count); }

// The outermost sample is multiplied by 0, so the signal starts or ends in silence. A fade of no
// frames skips its loop and leaves that edge alone.
void FadeEdges(Signal& signal, double fadeIn, double fadeOut) {
    size_t in = Frames(fadeIn), out = Frames(fadeOut);
    for (size_t i = 0; i < in && i < signal.size(); ++i)
        signal[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out && i < signal.size(); ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace

Signal PaintLoop() {
    SvFilter brush(900, 1.1), body(320, 0.7), squelch(420, 3.5), soften(2400, 0.6);
    return NoiseLoop(2.4, 0x5eed01, 0.5, [&](float noise, double phase) {
        // Four strokes in 2.4 seconds make one every 0.6; the power narrows each swell and
        // lengthens the quiet between them.
        double stroke = std::pow(Strokes(phase, 4), 1.4);
        double wobble = Strokes(phase, 9);
        // The band sweeps from 450 between strokes to 1550 at a stroke's peak, so the swish
        // brightens as it gets louder.
        brush.Set(450 + 1100 * stroke, 1.1);
        squelch.Set(300 + 260 * wobble, 3.5);
        double swish = brush.Process(noise).Band * (0.2 + 0.8 * stroke);
        double wet = body.Process(noise).Low * 0.6 * (0.4 + 0.6 * stroke);
        double drip = squelch.Process(noise).Band * 0.35 * wobble;
        return soften.Process(static_cast<float>(swish + wet + drip)).Low;
    });
}

Signal RollLoop() {
    SvFilter low1(150, 0.7), low2(150, 0.7), grit(720, 1.4), dcBlock(28, 0.7);
    return NoiseLoop(2.0, 0x5eed02, 0.15, [&](float noise, double phase) {
        // 6 and 11 cycles in a loop of 2 seconds are 3 and 5.5 a second, uneven enough to hide the
        // repeat within the loop.
        double wobble = 1 + 0.25 * std::sin(2 * kPi * 6 * phase) + 0.1 * std::sin(2 * kPi * 11 * phase);
        // Two low-passes in a row cut the highs more steeply than one.
        double rumble = low2.Process(low1.Process(noise).Low).Low * 3.0;
        double texture = grit.Process(noise).Band * 0.12;
        return dcBlock.Process(static_cast<float>((rumble + texture) * wobble)).High;
    });
}

Signal Explosion() {
    constexpr double kLength = 1.8;
    Signal out(Frames(kLength));
    Noise noise(0x5eed03);
    SvFilter burst(5000, 0.8);
    double thumpPhase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = SecondsAt(i);
        // The cutoff falls from 5380 at the start to about 2093 after 0.16 seconds, so the blast
        // opens bright and turns dull.
        burst.Set(180 + 5200 * std::exp(-t / 0.16), 0.8);
        double env = std::min(1.0, t / 0.004) * (0.75 * std::exp(-t / 0.28) + 0.25 * std::exp(-t / 0.9));
        // The pitch glides from 133 Hz towards 38 Hz. Adding up each sample's step keeps the wave
        // continuous while the frequency changes.
        thumpPhase += 2 * kPi * (38 + 95 * std::exp(-t / 0.07)) / kSampleRate;
        double thump = std::sin(thumpPhase) * std::exp(-t / 0.22) * std::min(1.0, t / 0.002);
        out[i] = static_cast<float>(burst.Process(noise.Next()).Low * env * 1.1 + 0.8 * thump);
    }
    Reverb(0.7, 0.5).Apply(out, 0.8f);
    // Faded after the reverb, whose tail would otherwise stop abruptly at the end of the buffer.
    FadeEdges(out, 0.0, 0.25);
    return out;
}

Signal Click() {
    constexpr double kLength = 0.07;
    Signal out(Frames(kLength));
    Noise noise(0x5eed04);
    SvFilter tick(3500, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = SecondsAt(i);
        double attack = std::min(1.0, t / 0.0008);
        double body = std::sin(2 * kPi * 1050 * t) * std::exp(-t / 0.007) +
                      0.35 * std::sin(2 * kPi * 2350 * t) * std::exp(-t / 0.0035);
        double snap = tick.Process(noise.Next()).Band * std::exp(-t / 0.0015) * 0.6;
        out[i] = static_cast<float>(attack * (body + snap));
    }
    // By 0.055 seconds, where this fade begins, the main tone is down to about 0.0004 of its
    // level, so the fade only tidies the end.
    FadeEdges(out, 0.0, 0.015);
    return out;
}

}  // namespace gensounds
