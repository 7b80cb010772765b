#pragma once

#include <filesystem>

#include "Signal.h"

namespace gensounds {

// Writes `signal` as mono Ogg Vorbis, scaled so that its peak sits at `peakDecibels` below full scale.
// Throws std::runtime_error naming the file when it cannot be written.
void WriteOgg(const std::filesystem::path& file, Signal signal, double peakDecibels);

}  // namespace gensounds
