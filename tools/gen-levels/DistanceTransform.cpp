/*
 * Computes, for each cell of a grid, the squared distance in cells to the nearest marked cell. Two
 * one-dimensional passes share the same scratch buffers, and the second builds on the first one's
 * results.
 */
#include "DistanceTransform.h"

#include <algorithm>
#include <limits>

namespace levelgen {
namespace {

// Finite because meet subtracts two such values, and infinity less infinity is not a number.
constexpr double kFar = 1e20;

// The lower envelope of parabolas over one row or column (Felzenszwalb and Huttenlocher): exact squared
// Euclidean distances when run along rows and then along columns.
void Envelope(const std::vector<double>& f, std::vector<double>& out, std::vector<int>& v,
              std::vector<double>& z) {
    const int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    // Where the parabolas rooted at q and r cross. With zeros at 0 and 4 that is 16 / 8 = 2.
    auto meet = [&](int q, int r) { return ((f[q] + q * q) - (f[r] + r * r)) / (2.0 * q - 2.0 * r); };
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (s <= z[k]) s = meet(q, v[--k]);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    // q only grows, so k never has to step back and the whole line takes linear time.
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        double d = q - v[k];
        out[q] = d * d + f[v[k]];
    }
}

}  // namespace

// marked must hold width * depth cells, row by row. With none marked, the results stay around
// kFar.
std::vector<double> SquaredDistanceToMarked(const std::vector<bool>& marked, int width, int depth) {
    std::vector<double> grid(marked.size());
    for (size_t k = 0; k < marked.size(); ++k) grid[k] = marked[k] ? 0 : kFar;
    int longest = std::max(width, depth);
    std::vector<double> f(longest), out(longest), z(longest + 1);
    std::vector<int> v(longest);
    auto pass = [&](int count, int length, auto index) {
        // Envelope takes the line's length from f, while v and z may stay longer.
        f.resize(length);
        out.resize(length);
        for (int line = 0; line < count; ++line) {
            for (int q = 0; q < length; ++q) f[q] = grid[index(line, q)];
            Envelope(f, out, v, z);
            for (int q = 0; q < length; ++q) grid[index(line, q)] = out[q];
        }
    };
    auto at = [width](int i, int j) { return static_cast<size_t>(j) * width + i; };
    pass(depth, width, [&](int row, int q) { return at(q, row); });
    // Adds the vertical part: a mark 3 across and 4 down gives 9 first, then 16 + 9 = 25.
    pass(width, depth, [&](int column, int q) { return at(column, q); });
    return grid;
}

}  // namespace levelgen
