#pragma once

#include "engine/core/ContentLimit.h"

namespace tb {

// The engine's kinds of content file, each with room to spare over what the game ships (its largest
// model buffer is 128 KiB, its largest font 760 KiB, its longest clip 65 KiB).
struct ContentLimits {
    static constexpr uint64_t MiB = uint64_t{1} << 20;

    static constexpr ContentLimit Shader{"a shader", MiB / 4};
    // The JSON descriptions: input actions, the mixer, the sprite list.
    static constexpr ContentLimit Description{"a description", 4 * MiB};
    // A model's text, with any buffers embedded in it as data: URIs.
    static constexpr ContentLimit Model{"a glTF model", 32 * MiB};
    static constexpr ContentLimit Buffer{"a glTF buffer", 64 * MiB};
    static constexpr ContentLimit Image{"an image", 16 * MiB};
    static constexpr ContentLimit Sound{"a sound clip", 16 * MiB};
    static constexpr ContentLimit Font{"a font", 16 * MiB};

    // An image's width and height, read from its header before it is decoded: a small file can hold a
    // picture of gigabytes.
    static constexpr int ImageSide = 2048;
    // A clip's decoded length in sample frames (ten minutes at 48 kHz), known before it is decoded.
    static constexpr int64_t SoundFrames = int64_t{48000} * 600;
};

}  // namespace tb
