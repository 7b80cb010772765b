#pragma once

#include "Signal.h"

namespace gensounds {

// Notes mixed into a signal at a start time in seconds; a note running past the end is cut there.

// A soft plucked tone: a few harmonics, a quick attack and an exponential fade of `decay` seconds.
void AddPluck(Signal& out, double start, double hz, float gain, double decay);

// A warm pad note: three slightly detuned voices, a slow swell and a long release after `length`.
void AddPad(Signal& out, double start, double length, double hz, float gain);

// A round bass note held for `length`.
void AddBass(Signal& out, double start, double length, double hz, float gain);

// A bright bell (two-operator FM whose brightness fades with the note).
void AddBell(Signal& out, double start, double hz, float gain, double decay);

// A gentle sung tone whose pitch sinks by `bendSemitones` over `length`, with a late vibrato.
void AddSighTone(Signal& out, double start, double length, double hz, float gain, double bendSemitones);

}  // namespace gensounds
