/*
 * Checks the meshes that ImageGeometry builds for plain, partly filled and nine-slice images. A
 * Shape goes into Update, and the returned mesh is judged by numbers measured from it: covered
 * area, bounds, grid lines and texture coordinates. Area and bounds work together, since a cut of
 * the right size in the wrong place passes the first and fails the second. The last test watches
 * the mesh's version, which has to stay put while the shape does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/ImageGeometry.h"

namespace tb::ui::test {
namespace {

// Sums half the cross product of two edges for each index triple. The absolute value makes the
// winding irrelevant, and overlapping triangles count twice, so a mesh that covers a spot two
// times gives too large an area.
float CoveredArea(const Mesh& mesh) {
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        glm::vec3 a = mesh.Positions[mesh.Indices[i]];
        glm::vec3 b = mesh.Positions[mesh.Indices[i + 1]];
        glm::vec3 c = mesh.Positions[mesh.Indices[i + 2]];
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

// Reads the first position, so the mesh must not be empty. Positions count here even when no
// triangle uses them; a leftover vertex outside the cut would widen the result.
Rect Bounds(const Mesh& mesh) {
    glm::vec2 lo(mesh.Positions.front()), hi(lo);
    for (glm::vec3 p : mesh.Positions) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo, hi - lo};
}

// A 200 x 100 area with its pivot in the middle. Radial fills sweep the rectangle's own 0..1 square,
// so each eighth turn from the top reaches the next corner or edge centre and covers an eighth.
TEST(ImageGeometryTest, TheFillAmountCutsTheArea) {
    const Rect area{{-100, -50}, {200, 100}};
    // Radial360 starts at the top centre and turns towards the right. At 0.125 it reaches the
    // corner (100, 50), a triangle of 100 * 50 / 2 = 2500, an eighth of 20000. At 0.25 it reaches
    // the right edge's centre: twice the area in the same bounds. At 0.625 it has passed the
    // bottom left corner, so the bounds are already the whole area.
    const struct {
        FillMethod Method;
        float Amount;
        float Share;
        Rect Covered;
    } cases[] = {
        {FillMethod::None, 0.3f, 1, area},
        {FillMethod::Horizontal, 0.25f, 0.25f, {{-100, -50}, {50, 100}}},
        {FillMethod::Vertical, 0.5f, 0.5f, {{-100, -50}, {200, 50}}},
        {FillMethod::VerticalFromTop, 0.25f, 0.25f, {{-100, 25}, {200, 25}}},
        {FillMethod::Radial360, 0.125f, 0.125f, {{0, 0}, {100, 50}}},
        {FillMethod::Radial360, 0.25f, 0.25f, {{0, 0}, {100, 50}}},
        {FillMethod::Radial360, 0.625f, 0.625f, area},
        {FillMethod::Radial360, 1, 1, area},
        {FillMethod::Horizontal, 0, 0, {}},
        {FillMethod::Radial360, 0, 0, {}},
    };
    for (const auto& c : cases) {
        ImageGeometry geometry;
        const Mesh& mesh = geometry.Update({area, {{0, 0}, {1, 1}}, c.Method, c.Amount});
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.Method) << " at " << c.Amount);
        EXPECT_NEAR(CoveredArea(mesh), c.Share * 200 * 100, 1e-2f);
        // An empty fill has no triangles and may have no positions either, so Bounds must not be
        // called for it.
        if (c.Share == 0) {
            EXPECT_TRUE(mesh.Indices.empty());
            continue;
        }
        Rect bounds = Bounds(mesh);
        EXPECT_NEAR(bounds.Min.x, c.Covered.Min.x, 1e-3f);
        EXPECT_NEAR(bounds.Min.y, c.Covered.Min.y, 1e-3f);
        EXPECT_NEAR(bounds.Size.x, c.Covered.Size.x, 1e-3f);
        EXPECT_NEAR(bounds.Size.y, c.Covered.Size.y, 1e-3f);
    }
}

TEST(ImageGeometryTest, TextureCoordinatesFollowTheCutAndTheSpriteRectangle) {
    ImageGeometry geometry;
    const Mesh& mesh =
        geometry.Update({{{0, 0}, {100, 100}}, {{0.5f, 0.5f}, {0.5f, 0.5f}}, FillMethod::Horizontal, 0.5f});
    // The sprite takes the texture's upper right quarter, so a position of 50 out of 100 maps to
    // 0.5 + 0.5 * 0.5 = 0.75. The cut must crop the picture there, not squeeze all of it into the
    // half that is left.
    for (size_t i = 0; i < mesh.Positions.size(); ++i) {
        glm::vec2 expected = glm::vec2(0.5f) + glm::vec2(mesh.Positions[i]) / 100.0f * 0.5f;
        EXPECT_NEAR(mesh.UVs[i].x, expected.x, 1e-5f);
        EXPECT_NEAR(mesh.UVs[i].y, expected.y, 1e-5f);
    }
    EXPECT_NEAR(Bounds(mesh).Max().x, 50, 1e-4f);
}

// The grid's columns and rows: the area's edges with the borders inside them.
std::vector<float> Columns(const Mesh& mesh) {
    // Relies on the vertex order of the sliced mesh: four rows of four, bottom row first, left to
    // right. The first four vertices give the columns, and every fourth one gives a row.
    std::vector<float> xs;
    for (size_t i = 0; i < 4; ++i) xs.push_back(mesh.Positions[i].x);
    return xs;
}

std::vector<float> Rows(const Mesh& mesh) {
    std::vector<float> ys;
    for (size_t i = 0; i < 16; i += 4) ys.push_back(mesh.Positions[i].y);
    return ys;
}

TEST(ImageGeometryTest, SlicesKeepTheCornersAndShrinkThemTogetherWhenTheyDoNotFit) {
    const glm::vec4 border{20, 10, 30, 15};  // left, bottom, right, top
    // In the narrow case the borders need 20 + 30 = 50 of 40 across and 10 + 15 = 25 of 20
    // upwards, so both shrink by 0.8. The left one becomes 16 and ends at -4, the right one 24 and
    // starts at -4: the middle column has no width left.
    const struct {
        const char* Name;
        Rect Area;
        std::vector<float> Columns;
        std::vector<float> Rows;
    } cases[] = {
        {"roomy", {{-100, -50}, {200, 100}}, {-100, -80, 70, 100}, {-50, -40, 35, 50}},
        {"narrower than the borders: 0.8 of each",
         {{-20, -10}, {40, 20}},
         {-20, -4, -4, 20},
         {-10, -2, -2, 10}},
        {"nothing", {{5, 5}, {0, 0}}, {5, 5, 5, 5}, {5, 5, 5, 5}},
    };
    for (const auto& c : cases) {
        ImageGeometry geometry;
        ImageGeometry::Shape shape{c.Area, {{0, 0}, {1, 1}}};
        shape.Sliced = true;
        shape.Border = border;
        // Right and top are measured from the far edge, which puts the inner lines at 1 - 0.375 =
        // 0.625 and 1 - 0.25 = 0.75.
        shape.UvBorder = {0.25f, 0.125f, 0.375f, 0.25f};
        shape.Fill = FillMethod::Horizontal;  // ignored when sliced
        shape.Amount = 0.5f;
        const Mesh& mesh = geometry.Update(shape);
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(mesh.Positions.size(), 16u);
        // Nine cells of two triangles, 9 * 6 = 54. The count holds even when cells have collapsed
        // to nothing.
        ASSERT_EQ(mesh.Indices.size(), 54u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(Columns(mesh)[i], c.Columns[i], 1e-4f);
            EXPECT_NEAR(Rows(mesh)[i], c.Rows[i], 1e-4f);
        }
        EXPECT_NEAR(CoveredArea(mesh), c.Area.Size.x * c.Area.Size.y, 1e-2f) << "the whole rectangle";
        // The texture's slices stay where the border puts them, whatever the size.
        const float us[] = {0, 0.25f, 0.625f, 1}, vs[] = {0, 0.125f, 0.75f, 1};
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(mesh.UVs[i].x, us[i % 4], 1e-5f);
            EXPECT_NEAR(mesh.UVs[i].y, vs[i / 4], 1e-5f);
        }
    }
}

TEST(ImageGeometryTest, RebuildsOnlyWhenItsInputsChange) {
    ImageGeometry geometry;
    ImageGeometry::Shape shape{{{0, 0}, {10, 10}}, {{0, 0}, {1, 1}}, FillMethod::Vertical, 0.5f};
    uint64_t first = geometry.Update(shape).Version();
    EXPECT_EQ(geometry.Update(shape).Version(), first) << "a steady image uploads nothing";
    shape.Amount = 0.6f;
    EXPECT_NE(geometry.Update(shape).Version(), first);
}

}  // namespace
}  // namespace tb::ui::test
