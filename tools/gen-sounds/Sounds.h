#pragma once

#include "Signal.h"

namespace gensounds {

// The recipes, one per clip of the catalogue. The loops end exactly where they begin.

// A gentle C - Am - F - G progression: pads, a plucked arpeggio and a round bass in a soft room.
Signal MusicLoop();
// A wet brush swishing in strokes.
Signal PaintLoop();
// The low, slightly uneven rumble of a ball rolling.
Signal RollLoop();
// A muffled burst with a low thump.
Signal Explosion();
// A bright rising arpeggio that rings out as a chord.
Signal WinJingle();
// A soft falling figure that sighs at its end.
Signal LoseFigure();
// A short soft tap.
Signal Click();

}  // namespace gensounds
