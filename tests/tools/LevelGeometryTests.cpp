#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "BallReach.h"
#include "Board.h"
#include "DistanceGrid.h"
#include "DistanceTransform.h"
#include "PictureLayout.h"
#include "ReliefMesh.h"
#include "Shapes.h"
#include "TexelCoverage.h"
#include "Triangulation.h"

namespace levelgen {
namespace {

using gensprites::Circle;
using gensprites::Polygon;
using gensprites::RoundedBox;
using gensprites::Shape;

constexpr double kPi = 3.14159265358979323846;

DistanceGrid GridOf(const Shape& shape) {
    return DistanceGrid([&](glm::dvec2 p) { return shape({p.x, p.y}); });
}

Loop Square(glm::dvec2 low, glm::dvec2 high, bool clockwise = false) {
    Loop loop{low, {high.x, low.y}, high, {low.x, high.y}};
    if (clockwise) std::reverse(loop.begin(), loop.end());
    return loop;
}

double Cross(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool InTriangle(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c, glm::dvec2 p) {
    return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

struct TriangulationCase {
    const char* Name;
    Loop Outer;
    std::vector<Loop> Holes;
};

// Every sample point of the region lies in exactly one triangle, and no point outside it in any.
TEST(TriangulationTest, TrianglesCoverTheRegionOnceAndNothingElse) {
    const TriangulationCase cases[] = {
        {"square", Square({0, 0}, {2, 2}), {}},
        {"comb",
         {{0, 0},
          {3, 0},
          {3, 2},
          {2.5, 2},
          {2.5, 0.5},
          {1.75, 0.5},
          {1.75, 2},
          {1.25, 2},
          {1.25, 0.5},
          {0.5, 0.5},
          {0.5, 2},
          {0, 2}},
         {}},
        {"window of four panes",
         Square({0, 0}, {4, 4}),
         {Square({0.5, 0.5}, {1.5, 1.5}, true), Square({2.5, 0.5}, {3.5, 1.5}, true),
          Square({0.5, 2.5}, {1.5, 3.5}, true), Square({2.5, 2.5}, {3.5, 3.5}, true)}},
        {"holes in a row",
         Square({0, 0}, {5, 1}),
         {Square({0.5, 0.25}, {1.5, 0.75}, true), Square({2, 0.25}, {3, 0.75}, true)}},
    };
    for (const TriangulationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<const Loop*> holes;
        Loop points = c.Outer;
        for (const Loop& hole : c.Holes) {
            holes.push_back(&hole);
            points.insert(points.end(), hole.begin(), hole.end());
        }
        std::vector<uint32_t> triangles = Triangulate(c.Outer, holes);
        ASSERT_EQ(triangles.size() % 3, 0u);
        // Off the lines through the corners, where a point would lie on the edges of two triangles.
        for (double y = -0.1309876; y < 5; y += 0.0710123) {
            for (double x = -0.1301234; x < 5; x += 0.0670456) {
                glm::dvec2 p(x, y);
                bool inside = Contains(c.Outer, p);
                for (const Loop& hole : c.Holes) inside = inside && !Contains(hole, p);
                int covering = 0;
                for (size_t t = 0; t < triangles.size(); t += 3)
                    covering += InTriangle(points[triangles[t]], points[triangles[t + 1]],
                                           points[triangles[t + 2]], p);
                ASSERT_EQ(covering, inside ? 1 : 0) << x << ", " << y;
            }
        }
    }
}

// Outlines run with the inside on their left: counter-clockwise round a region, clockwise round a hole.
TEST(DistanceGridTest, ContoursRunRoundRegionsAndHolesAtTheirLevel) {
    DistanceGrid ring = GridOf(gensprites::Stroke(Circle({0.5, -1}, 1.5), 1.0));  // radii 1 to 2
    for (double level : {0.0, 0.25}) {
        std::vector<Loop> loops = ring.Contours(level);
        ASSERT_EQ(loops.size(), 2u);
        for (const Loop& loop : loops) {
            double expected = SignedArea2(loop) > 0 ? 2 + level : 1 - level;
            for (glm::dvec2 p : loop) EXPECT_NEAR(glm::length(p - glm::dvec2(0.5, -1)), expected, 2e-3);
        }
        EXPECT_NE(SignedArea2(loops[0]) > 0, SignedArea2(loops[1]) > 0);
    }
}

// Far from the edge only the sign counts: a lattice that skips exact values there gives the same outline.
TEST(DistanceGridTest, ValuesAreExactNearTheEdgeAndKeepTheirSignFarFromIt) {
    Shape box = RoundedBox({-2.2, -3.1}, {1.7, 2.4}, 0.4);
    DistanceGrid grid = GridOf(box);
    for (int j = 0; j < grid.Depth(); j += 3) {
        for (int i = 0; i < grid.Width(); i += 3) {
            glm::dvec2 p = grid.Point(i, j);
            double exact = box({p.x, p.y});
            if (std::abs(exact) <= DistanceGrid::kExactWithin) {
                EXPECT_DOUBLE_EQ(grid.At(i, j), exact);
            } else {
                EXPECT_GT(grid.At(i, j) * exact, 0);
            }
        }
    }
}

TEST(DistanceTransformTest, SquaredDistancesAreThoseToTheNearestMark) {
    const int width = 23, depth = 17;
    std::vector<bool> marked(width * depth, false);
    for (int k : {5, 40, 41, 200, 333, 390}) marked[k] = true;
    std::vector<double> squared = SquaredDistanceToMarked(marked, width, depth);
    for (int j = 0; j < depth; ++j) {
        for (int i = 0; i < width; ++i) {
            double best = 1e30;
            for (int k = 0; k < width * depth; ++k) {
                if (marked[k])
                    best = std::min(
                        best, double((k % width - i) * (k % width - i) + (k / width - j) * (k / width - j)));
            }
            ASSERT_EQ(squared[j * width + i], best) << i << ", " << j;
        }
    }
}

// Two overlapping discs: the one on top keeps its shape less half the gap, the other gives way to it by
// the whole gap; which is on top follows depth, then order.
TEST(PictureLayoutTest, SegmentsOnTopCutThoseBelowAndKeepTheGapBetween) {
    struct Case {
        int FirstDepth, SecondDepth;
        size_t Upper;
    };
    for (Case c : {Case{0, 0, 1}, Case{1, 0, 0}, Case{0, 2, 1}}) {
        Picture picture{.Name = "discs",
                        .Segments = {{"A", Circle({-0.5, 0}, 1.2), {1, 0, 0, 1}, 0.2, c.FirstDepth},
                                     {"B", Circle({0.6, 0.3}, 1.0), {0, 0, 1, 1}, 0.2, c.SecondDepth}},
                        .Gap = 0.1};
        PictureLayout layout(picture);
        const DistanceGrid& upper = layout.Region(c.Upper);
        const DistanceGrid& lower = layout.Region(1 - c.Upper);
        glm::dvec2 centre = c.Upper == 0 ? glm::dvec2(-0.5, 0) : glm::dvec2(0.6, 0.3);
        double radius = c.Upper == 0 ? 1.2 : 1.0;
        for (int j = 0; j < upper.Depth(); ++j) {
            for (int i = 0; i < upper.Width(); ++i) {
                glm::dvec2 p = upper.Point(i, j);
                double fromUpper = glm::length(p - centre) - radius;
                if (upper.At(i, j) < 0) {
                    ASSERT_LT(fromUpper, -0.05 + 1e-9);
                }
                if (lower.At(i, j) < 0) {
                    ASSERT_GT(fromUpper, 0.05 - 1e-9);
                }
            }
        }
    }
}

// A disc as a slab: its top and rounded edge fill its texture island, which lies inside the margin and
// follows the board, and the walls add nothing to it; every face looks the way its normals do.
TEST(ReliefMeshTest, ADiscIsASlabWhoseIslandFollowsTheBoard) {
    const double radius = 1.1, height = 0.2, bevel = 0.04;
    ReliefMesh relief("Disc", GridOf(Circle({0.4, -0.7}, radius)), height, bevel);
    const tb::Mesh& mesh = relief.Mesh();
    EXPECT_NEAR(relief.Origin().x, 0.4, 0.01);
    EXPECT_NEAR(relief.Origin().y, -0.7, 0.01);
    EXPECT_NEAR(relief.Area(), kPi * radius * radius, 0.01);
    const double margin = double(ReliefMesh::kMarginTexels) / ReliefMesh::kTextureSize;
    for (size_t v = 0; v < mesh.Positions.size(); ++v) {
        glm::dvec2 uv = mesh.UVs[v];
        EXPECT_GE(std::min(uv.x, uv.y), margin - 1e-6);
        EXPECT_LE(std::max(uv.x, uv.y), 1 - margin + 1e-6);
        glm::dvec2 board = relief.BoardPoint(uv) - relief.Origin();
        EXPECT_NEAR(board.x, mesh.Positions[v].x, 1e-5);
        EXPECT_NEAR(board.y, mesh.Positions[v].z, 1e-5);
        EXPECT_GE(mesh.Positions[v].y, 0);
        EXPECT_LE(mesh.Positions[v].y, height + 1e-6);
    }
    for (size_t t = 0; t < mesh.Indices.size(); t += 3) {
        glm::vec3 a = mesh.Positions[mesh.Indices[t]], b = mesh.Positions[mesh.Indices[t + 1]],
                  c = mesh.Positions[mesh.Indices[t + 2]];
        glm::vec3 face = glm::cross(b - a, c - a);
        glm::vec3 normals = mesh.Normals[mesh.Indices[t]] + mesh.Normals[mesh.Indices[t + 1]] +
                            mesh.Normals[mesh.Indices[t + 2]];
        EXPECT_GE(glm::dot(face, normals), 0) << "triangle " << t / 3;
    }
    // The disc in a square island of (1 - 2 margin) of the texture's side.
    double expected = 100 * kPi / 4 * (1 - 2 * margin) * (1 - 2 * margin);
    EXPECT_NEAR(TexelCoverage(mesh, ReliefMesh::kTextureSize), expected, 0.3);
}

TEST(ReliefMeshTest, AShapeTooThinForItsRoundedEdgeIsAnErrorNamingIt) {
    Shape sliver = Polygon({{-2, 0}, {2, 0}, {2, 0.05}, {-2, 0.07}});
    try {
        ReliefMesh("Sliver", GridOf(sliver), 0.2, 0.04);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Sliver"), std::string::npos) << e.what();
    }
}

// Inside the walls the ball reaches every texel; along the board's edge it can only get within its
// radius, so the stroke misses the very corners of the board.
TEST(BallReachTest, TheBallPaintsAllButWhatItsStrokeCannotReach) {
    struct Case {
        const char* Name;
        Shape Region;
        double Least, Most;  // the reachable share of the covered texels
    };
    const double w = Board::HalfWidth, d = Board::HalfDepth;
    const Case cases[] = {
        {"disc in the middle", Circle({0, 0}, 1.5), 1, 1},
        {"strip along the right wall", RoundedBox({2.3, -d - 1}, {w + 1, d + 1}, 0), 0.98, 0.9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DistanceGrid grid = GridOf(gensprites::Intersect(c.Region, RoundedBox({-w, -d}, {w, d}, 0)));
        ReliefMesh relief(c.Name, grid, 0.2, 0.04);
        double share =
            ReachableCoverage(relief, grid, 0.04) / TexelCoverage(relief.Mesh(), ReliefMesh::kTextureSize);
        EXPECT_GE(share, c.Least);
        EXPECT_LE(share, c.Most);
    }
}

TEST(BallReachTest, TheBallDropsDeepestInsideWhereItCanGo) {
    EXPECT_NEAR(glm::length(SpawnPoint(GridOf(Circle({-0.8, 1.2}, 1.3))) - glm::dvec2(-0.8, 1.2)), 0, 0.03);
    // Beside the wall, the deepest place the ball's centre can reach is on the segment's inner edge.
    glm::dvec2 beside = SpawnPoint(GridOf(Circle({3.3, 0}, 1.3)));
    EXPECT_NEAR(beside.x, Board::HalfWidth - Board::BallRadius, 0.03);
    EXPECT_NEAR(beside.y, 0, 0.03);
    EXPECT_THROW(SpawnPoint(GridOf(Circle({3.3, 4.8}, 0.4))), std::runtime_error);
}

}  // namespace
}  // namespace levelgen
