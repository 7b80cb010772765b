/*
 * Composes the two end-of-round figures from MIDI notes: notes are mixed first, then the room is
 * applied, then the end is faded.
 */
#include <cmath>

#include "Instruments.h"
#include "Reverb.h"
#include "Sounds.h"

namespace gensounds {
namespace {

// Needed because the buffer's length is fixed: the win chord's bells, with a decay of 0.7, are
// still at about 0.09 when it ends 1.7 seconds after they start.
void FadeOut(Signal& signal, double seconds) {
    size_t frames = Frames(seconds);
    for (size_t i = 0; i < frames && i < signal.size(); ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(frames);
}

}  // namespace

Signal WinJingle() {
    Signal out(Frames(2.2));
    constexpr int kRise[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) AddBell(out, 0.085 * i, NoteHz(kRise[i]), 0.22f, 0.28);
    for (int note : {72, 79, 84, 88, 91}) AddBell(out, 0.5, NoteHz(note), 0.12f, 0.7);
    for (int note : {60, 64, 67}) AddPluck(out, 0.5, NoteHz(note), 0.14f, 0.6);
    Reverb(0.7, 0.35).Apply(out, 1.0f);
    FadeOut(out, 0.3);
    return out;
}

Signal LoseFigure() {
    Signal out(Frames(2.0));
    constexpr int kFall[] = {67, 65, 63};
    // No bend here; only the closing notes sink.
    for (int i = 0; i < 3; ++i) AddSighTone(out, 0.24 * i, 0.22, NoteHz(kFall[i]), 0.25f, 0.0);
    AddSighTone(out, 0.74, 0.9, NoteHz(60), 0.3f, 0.45);
    AddSighTone(out, 0.74, 0.9, NoteHz(48), 0.12f, 0.45);
    Reverb(0.65, 0.55).Apply(out, 0.9f);
    FadeOut(out, 0.3);
    return out;
}

}  // namespace gensounds
