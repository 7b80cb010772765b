/*
 * Makes a picture from a drawing by rasterising it, finding its colour regions and turning each
 * into one segment. The drawing is scaled to the board first, so that the limits on width and area
 * can be applied in pixels. Segments are listed by size, but their heights follow the stacking
 * order, so two separate orderings of the same colours are kept.
 */
#include "SvgPicture.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "Board.h"
#include "ColourNames.h"
#include "ColourRegions.h"
#include "DrawingRaster.h"
#include "RasterRegion.h"

namespace levelgen {
namespace {

// Names from the segments' colours, numbered from the second of a name on.
std::vector<std::string> Names(const std::vector<glm::dvec3>& colours) {
    std::map<std::string, int> seen;
    std::vector<std::string> names;
    for (const glm::dvec3& c : colours) {
        const std::string name = colours::Name(c);
        // A new name starts at 0, so three reds become red, red2 and red3.
        const int n = ++seen[name];
        names.push_back(n == 1 ? name : name + std::to_string(n));
    }
    return names;
}

}  // namespace

Picture SvgPicture::Make(const SvgDrawing& drawing, const Settings& settings) {
    // The smaller ratio fits both sides inside the margins and keeps the proportions.
    const double scale = std::min((2 * Board::HalfWidth - 2 * kMargin) / drawing.Size.x,
                                  (2 * Board::HalfDepth - 2 * kMargin) / drawing.Size.y);
    const DrawingRaster raster(drawing, scale / kPixel);
    // Lengths in board units are divided by the pixel size and areas by its square.
    const ColourRegions regions(drawing, raster,
                                {settings.MergeBelow, kLeastWidth / kPixel, kLeastArea / (kPixel * kPixel)});
    const std::vector<ColourRegions::Colour>& found = regions.Colours();
    if (found.empty()) throw SvgRefused("nothing in it is large enough for the ball to paint");
    if (found.size() < settings.LeastSegments)
        throw SvgRefused("it has only " + std::to_string(found.size()) + " colours large enough to paint: " +
                         std::to_string(settings.LeastSegments) + " are asked for");
    if (found.size() > kMostSegments)
        throw SvgRefused("it has " + std::to_string(found.size()) + " colours (near ones merged): at most " +
                         std::to_string(kMostSegments) + " can be painted");

    // Painting order: the largest first. Heights: by place in the drawing's stack.
    std::vector<size_t> order(found.size()), stack(found.size());
    std::iota(order.begin(), order.end(), 0);
    std::iota(stack.begin(), stack.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return found[a].Pixels > found[b].Pixels; });
    std::stable_sort(stack.begin(), stack.end(),
                     [&](size_t a, size_t b) { return found[a].Stacking < found[b].Stacking; });
    // A lone colour keeps this middle height, as the ranking below would divide by zero for it.
    // Three colours get the lowest, the middle and the highest.
    std::vector<double> height(found.size(), (kLowest + kHighest) / 2);
    for (size_t rank = 0; rank < stack.size() && stack.size() > 1; ++rank)
        height[stack[rank]] = kLowest + (kHighest - kLowest) * static_cast<double>(rank) / (stack.size() - 1);

    // The drawing's centre on the board's; the raster's first pixel at the top left.
    const glm::dvec2 centre = drawing.Low + drawing.Size / 2.0;
    // Steps back from the first pixel's centre by half a pixel, measured in drawing units.
    const glm::dvec2 topLeft = raster.Centre(0, 0) - 0.5 / (scale / kPixel);
    // The drawing's y runs down and the board's up, hence the swapped difference: with the centre
    // at (50, 50), a top left of (0, 0) and a scale of 0.1, the corner is (-5, 5).
    const glm::dvec2 corner((topLeft.x - centre.x) * scale, (centre.y - topLeft.y) * scale);
    std::vector<glm::dvec3> colours;
    for (size_t c : order) colours.push_back(found[c].Rgb);
    const std::vector<std::string> names = Names(colours);
    Picture picture{.Name = settings.Name, .Segments = {}};
    for (size_t k = 0; k < order.size(); ++k) {
        std::vector<bool> marked(regions.Labels().size());
        for (size_t p = 0; p < marked.size(); ++p) marked[p] = regions.Labels()[p] == static_cast<int>(order[k]);
        RasterRegion region(marked, regions.Width(), regions.Height(), corner, kPixel);
        // Names and colours are already in painting order, while heights are still indexed as in
        // found.
        picture.Segments.push_back({names[k], region.Shape(), glm::dvec4(colours[k], 1), height[order[k]]});
    }
    return picture;
}

}  // namespace levelgen
