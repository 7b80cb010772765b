#include <array>

#include "Instruments.h"
#include "Reverb.h"
#include "Sounds.h"

namespace gensounds {
namespace {

constexpr double kBeat = 60.0 / 92.0;
constexpr double kBar = 4 * kBeat;
constexpr int kBarsPerChord = 2;
constexpr double kChordLength = kBarsPerChord * kBar;

struct Chord {
    int Bass;                   // MIDI note
    std::array<int, 3> Voices;  // close voicing around middle C, for smooth movement
    std::array<int, 4> Arpeggio;
};

// C, Am, F, G.
constexpr std::array<Chord, 4> kProgression = {{
    {36, {60, 64, 67}, {72, 76, 79, 84}},
    {33, {60, 64, 69}, {69, 72, 76, 81}},
    {29, {60, 65, 69}, {69, 72, 77, 81}},
    {31, {59, 62, 67}, {67, 71, 74, 79}},
}};

constexpr std::array<int, 8> kArpeggioSteps = {0, 1, 2, 3, 2, 1, 2, 1};
constexpr double kCycle = kProgression.size() * kChordLength;

void AddChord(Signal& out, const Chord& chord, double start, int chordIndex) {
    for (int voice : chord.Voices) AddPad(out, start, kChordLength - 0.2, NoteHz(voice), 0.16f);
    for (int bar = 0; bar < kBarsPerChord; ++bar) {
        double barStart = start + bar * kBar;
        AddBass(out, barStart, 2 * kBeat - 0.1, NoteHz(chord.Bass + 12), 0.22f);
        AddBass(out, barStart + 2 * kBeat, 2 * kBeat - 0.1, NoteHz(chord.Bass + (bar == 1 ? 19 : 12)), 0.18f);
    }
    int eighths = kBarsPerChord * 8;
    for (int step = 0; step < eighths; ++step) {
        int note = chord.Arpeggio[static_cast<size_t>(kArpeggioSteps[static_cast<size_t>(step) % 8])];
        float accent = step % 4 == 0 ? 1.0f : (step % 2 == 0 ? 0.8f : 0.62f);
        // The last bar of every other chord lifts its closing notes by an octave, a small answer.
        if (chordIndex % 2 == 1 && step >= eighths - 2) note += 12;
        AddPluck(out, start + step * kBeat / 2, NoteHz(note), 0.13f * accent, 0.42);
    }
}

}  // namespace

Signal MusicLoop() {
    // Two rounds: the second starts with the first one's tails and room, so cut out it loops seamlessly.
    Signal twice(2 * Frames(kCycle));
    for (int round = 0; round < 2; ++round) {
        for (size_t c = 0; c < kProgression.size(); ++c)
            AddChord(twice, kProgression[c], round * kCycle + static_cast<double>(c) * kChordLength,
                     static_cast<int>(c));
    }
    Reverb(0.8, 0.45).Apply(twice, 0.9f);
    return Signal(twice.begin() + static_cast<long>(Frames(kCycle)), twice.end());
}

}  // namespace gensounds
