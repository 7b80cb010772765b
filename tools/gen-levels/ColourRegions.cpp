/*
 * Turns a rasterised drawing into a label map with one colour index per pixel, plus a list of the
 * colours used. The constructor runs the steps in a fixed order. Merge folds similar colours
 * together and writes the first labels. Trim then marks the pixels that cannot stay, and Reassign
 * gives them a neighbour's label, round after round. Count comes last, because only then are the
 * labels settled enough to total pixels and close gaps in the numbering. All steps work on the
 * shared `_labels` and `_colours`, where a label indexes the list.
 */
#include "ColourRegions.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "ColourNames.h"
#include "DistanceTransform.h"

namespace levelgen {
namespace {

// Bounds the rounds of trimming, which need not run dry by themselves: a loose pixel can get its
// old label back from the kept body of its own colour. The disc cuts the corners of a large
// square, for example, and a corner pixel that its own colour reaches first is loose again in the
// next round.
constexpr int kMostTrims = 4;

// The 4-connected islands of marked pixels, each as its list of pixel indices.
std::vector<std::vector<size_t>> Islands(const std::vector<bool>& marked, int width, int height) {
    std::vector<bool> seen(marked.size());
    std::vector<std::vector<size_t>> islands;
    for (size_t start = 0; start < marked.size(); ++start) {
        if (!marked[start] || seen[start]) continue;
        // Braces matter here: they make a list holding `start`, where parentheses would make
        // `start` zeros. The list is also the search's queue, growing while `k` walks along it.
        std::vector<size_t> island{start};
        seen[start] = true;
        for (size_t k = 0; k < island.size(); ++k) {
            const int i = static_cast<int>(island[k] % width), j = static_cast<int>(island[k] / width);
            for (auto [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int x = i + di, y = j + dj;
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const size_t n = static_cast<size_t>(y) * width + x;
                if (marked[n] && !seen[n]) {
                    seen[n] = true;
                    island.push_back(n);
                }
            }
        }
        islands.push_back(std::move(island));
    }
    return islands;
}

}  // namespace

ColourRegions::ColourRegions(const SvgDrawing& drawing, const DrawingRaster& raster, const Tuning& tuning)
    : _width(raster.Width()), _height(raster.Height()) {
    Merge(drawing, raster, tuning.MergeBelow);
    std::vector<bool> loose(_labels.size());
    for (int trim = 0; trim < kMostTrims && Trim(loose, tuning); ++trim) Reassign(loose);
    Count(raster);
}

void ColourRegions::Merge(const SvgDrawing& drawing, const DrawingRaster& raster, double mergeBelow) {
    // The visible pixels of each distinct colour, the largest first; each joins the first larger colour
    // near enough to it, or stands as a colour of its own.
    std::vector<size_t> shapePixels(drawing.Shapes.size());
    for (int top : raster.Pixels()) {
        if (top >= 0) ++shapePixels[top];
    }
    // Keyed by the exact colour, so shapes painted alike are counted together. The map's order
    // also fixes which of two equally large colours comes first after the stable sort.
    std::map<std::tuple<double, double, double>, size_t> pixelsOf;
    for (size_t k = 0; k < drawing.Shapes.size(); ++k) {
        const glm::dvec3& c = drawing.Shapes[k].Color;
        pixelsOf[{c.r, c.g, c.b}] += shapePixels[k];
    }
    std::vector<std::pair<size_t, glm::dvec3>> distinct;
    for (const auto& [c, pixels] : pixelsOf) {
        if (pixels > 0) distinct.push_back({pixels, {std::get<0>(c), std::get<1>(c), std::get<2>(c)}});
    }
    std::stable_sort(distinct.begin(), distinct.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::map<std::tuple<double, double, double>, int> colourOf;
    for (const auto& [pixels, rgb] : distinct) {
        int joined = -1;
        // A colour is compared only with the founding colour of each group, not with those that
        // joined it. With `mergeBelow` 12, B at 10 from the larger A joins A; a still smaller C at
        // 10 from B but 18 from A founds its own.
        for (size_t c = 0; c < _colours.size() && joined < 0; ++c) {
            if (colours::Difference(rgb, _colours[c].Rgb) < mergeBelow) joined = static_cast<int>(c);
        }
        if (joined < 0) {
            joined = static_cast<int>(_colours.size());
            _colours.push_back({rgb});
        }
        colourOf[{rgb.r, rgb.g, rgb.b}] = joined;
    }
    _labels.resize(raster.Pixels().size());
    for (size_t k = 0; k < _labels.size(); ++k) {
        const int top = raster.Pixels()[k];
        const glm::dvec3& c = top >= 0 ? drawing.Shapes[top].Color : glm::dvec3(0);
        // `at` finds every visible shape's colour: a shape on top of some pixel gave its colour a
        // count above zero, so it was not dropped from `distinct`.
        _labels[k] = top >= 0 ? colourOf.at({c.r, c.g, c.b}) : -1;
    }
}

bool ColourRegions::Trim(std::vector<bool>& loose, const Tuning& tuning) const {
    // A colour keeps what a disc of the least width can sweep while inside it (its opening), in
    // islands of the least area or more; the rest is loose.
    const double radius = tuning.LeastWidth / 2;
    std::fill(loose.begin(), loose.end(), false);
    bool any = false;
    for (size_t c = 0; c < _colours.size(); ++c) {
        std::vector<bool> outside(_labels.size()), core(_labels.size()), kept(_labels.size());
        bool present = false;
        for (size_t k = 0; k < _labels.size(); ++k) {
            outside[k] = _labels[k] != static_cast<int>(c);
            present = present || !outside[k];
        }
        if (!present) continue;
        std::vector<double> depth = SquaredDistanceToMarked(outside, _width, _height);
        // Core pixels are those where the disc's centre fits; growing them back by the same radius
        // gives the opening. With `LeastWidth` 5 the squared radius is 6.25. In a long strip 4
        // pixels wide the middle lies 2 from the outside, and 4 is too little, so the whole strip
        // is loose. At 5 wide the middle lies 3 away, 9 is enough, and all five rows are kept.
        for (size_t k = 0; k < _labels.size(); ++k) core[k] = depth[k] > radius * radius;
        std::vector<double> nearCore = SquaredDistanceToMarked(core, _width, _height);
        for (size_t k = 0; k < _labels.size(); ++k) kept[k] = !outside[k] && nearCore[k] <= radius * radius;
        for (const std::vector<size_t>& island : Islands(kept, _width, _height)) {
            // The area is measured after the opening, so two blobs joined by a thin neck are
            // judged separately.
            if (static_cast<double>(island.size()) >= tuning.LeastArea) continue;
            for (size_t k : island) kept[k] = false;
        }
        for (size_t k = 0; k < _labels.size(); ++k) {
            if (!outside[k] && !kept[k]) loose[k] = any = true;
        }
    }
    return any;
}

void ColourRegions::Reassign(const std::vector<bool>& loose) {
    // Loose pixels take the label of the settled pixel nearest to them, spreading out from the settled
    // ones a step at a time.
    std::deque<size_t> front;
    std::vector<bool> settled(_labels.size());
    for (size_t k = 0; k < _labels.size(); ++k) {
        // Background pixels are settled too, so they spread -1 into loose pixels beside them. If
        // every pixel were loose the queue would start empty and the labels would stay as they
        // are.
        settled[k] = !loose[k];
        if (settled[k]) front.push_back(k);
    }
    while (!front.empty()) {
        const size_t k = front.front();
        front.pop_front();
        const int i = static_cast<int>(k % _width), j = static_cast<int>(k / _width);
        for (int dj = -1; dj <= 1; ++dj) {
            for (int di = -1; di <= 1; ++di) {
                const int x = i + di, y = j + dj;
                if (x < 0 || y < 0 || x >= _width || y >= _height) continue;
                const size_t n = static_cast<size_t>(y) * _width + x;
                if (settled[n]) continue;
                // Settling a pixel as it is queued lets it enter once, with the label that arrived
                // first. Steps go to all eight neighbours, so a diagonal counts as one step.
                settled[n] = true;
                _labels[n] = _labels[k];
                front.push_back(n);
            }
        }
    }
}

void ColourRegions::Count(const DrawingRaster& raster) {
    std::vector<Colour> counted = _colours;
    for (Colour& c : counted) c.Pixels = 0, c.Stacking = 0;
    for (size_t k = 0; k < _labels.size(); ++k) {
        if (_labels[k] < 0) continue;
        Colour& c = counted[_labels[k]];
        ++c.Pixels;
        // A pixel taken over from the background has no shape (-1) and counts as index 0.
        c.Stacking += std::max(raster.Pixels()[k], 0);
    }
    // Colours left without pixels are gone; the others keep their order.
    std::vector<int> renumbered(counted.size(), -1);
    _colours.clear();
    for (size_t c = 0; c < counted.size(); ++c) {
        if (counted[c].Pixels == 0) continue;
        counted[c].Stacking /= static_cast<double>(counted[c].Pixels);
        renumbered[c] = static_cast<int>(_colours.size());
        _colours.push_back(counted[c]);
    }
    // With pixel counts 5, 0 and 7, `renumbered` is 0, -1, 1, so label 2 becomes 1. No label can
    // turn into -1 here, since a colour in use has pixels.
    for (int& label : _labels) {
        if (label >= 0) label = renumbered[label];
    }
}

}  // namespace levelgen
