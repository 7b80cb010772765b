#pragma once

#include <string>

#include "Picture.h"
#include "SvgDrawing.h"

namespace levelgen {

// A flat drawing as a picture: it is laid over the board as large as the board's width (or depth)
// allows, less a margin; each visible colour (near colours merged, parts too thin or too small for the
// ball given to their neighbours) becomes a segment. Segments are painted largest first; they stand
// higher the later their shapes come in the drawing, so details sit on what they were drawn over.
// A drawing with more than kMostSegments colours left, or fewer than its settings ask for (at least
// one), is refused (SvgRefused).
class SvgPicture {
public:
    struct Settings {
        std::string Name;
        // Colours nearer than this (CIE76 distance) are one.
        double MergeBelow = 12;
        // Fewer colours than this are refused.
        size_t LeastSegments = 1;
    };

    static constexpr size_t kMostSegments = 10;
    // The drawing keeps this far from the board's edges.
    static constexpr double kMargin = 0.15;
    // The raster's pixel, in world units: fine enough that its steps lie within the outline tolerance.
    static constexpr double kPixel = 0.005;
    // A segment's parts are at least this wide, and its islands at least this large (square units).
    static constexpr double kLeastWidth = 0.2;
    static constexpr double kLeastArea = 0.06;
    static constexpr double kLowest = 0.12, kHighest = 0.24;

    static Picture Make(const SvgDrawing& drawing, const Settings& settings);
};

}  // namespace levelgen
