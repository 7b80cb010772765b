/*
 * Checks the board's segments as geometry, first through their edge functions and then through the
 * meshes. The edges are sampled across the width to show that neighbouring bands share a border.
 * Each mesh is then checked for its facing, texture use and spawn point, with the same edge
 * functions giving the expected area.
 */
#include <gtest/gtest.h>

#include "Scene/BoardPicture.h"

namespace Pomrel::Scene {
namespace {

constexpr int kSamples = 97;

// Both borders are sampled: i = 0 gives -HalfWidth, i = 48 gives 0 and i = 96 gives HalfWidth.
float SampleX(int i) { return -BoardPicture::HalfWidth + 2 * BoardPicture::HalfWidth * i / (kSamples - 1); }

TEST(BoardPicture, TheSegmentsTileTheBoardWithoutGapsOrOverlaps) {
    const int last = BoardPicture::SegmentCount - 1;
    for (int i = 0; i < kSamples; ++i) {
        float x = SampleX(i);
        SCOPED_TRACE(x);
        EXPECT_EQ(BoardPicture::LowerEdge(0, x), -BoardPicture::HalfDepth);
        EXPECT_EQ(BoardPicture::UpperEdge(last, x), BoardPicture::HalfDepth);
        for (int s = 0; s <= last; ++s) {
            EXPECT_LT(BoardPicture::LowerEdge(s, x) + 1, BoardPicture::UpperEdge(s, x)) << "segment " << s;
            if (s < last) {
                EXPECT_EQ(BoardPicture::UpperEdge(s, x), BoardPicture::LowerEdge(s + 1, x));
            }
        }
    }
}

TEST(BoardPicture, EachSegmentIsOneUpwardIslandFillingItsShareOfTextureSpace) {
    for (int s = 0; s < BoardPicture::SegmentCount; ++s) {
        SCOPED_TRACE(s);
        auto mesh = BoardPicture::SegmentMesh(s);
        auto normals = mesh->Normals;
        // Recalculating takes the normals from the triangles, so this tests their winding and not
        // the stored values.
        mesh->RecalculateNormals();
        for (size_t i = 0; i < normals.size(); ++i) ASSERT_NEAR(mesh->Normals[i].y, 1, 1e-5f) << "faces up";

        // The limits start at the opposite ends, so only real UVs can move them to 0 and 1; a UV
        // outside that range fails too.
        glm::vec2 low(1), high(0);
        for (glm::vec2 uv : mesh->UVs) {
            low = glm::min(low, uv);
            high = glm::max(high, uv);
        }
        EXPECT_EQ(low, glm::vec2(0)) << "the island spans the texture";
        EXPECT_EQ(high, glm::vec2(1));

        // The band's area over its bounding rectangle's, by the midpoint rule.
        tb::Bounds bounds = mesh->ComputeBounds();
        double area = 0;
        const int steps = 4000;
        for (int i = 0; i < steps; ++i) {
            float x = -BoardPicture::HalfWidth + 2 * BoardPicture::HalfWidth * (i + 0.5f) / steps;
            area += (BoardPicture::UpperEdge(s, x) - BoardPicture::LowerEdge(s, x)) * 2 * BoardPicture::HalfWidth / steps;
        }
        // The UVs stretch the bounding rectangle over the texture, so both shares must agree.
        double share = area / (bounds.Size().x * bounds.Size().z);
        EXPECT_NEAR(BoardPicture::TextureCoverage(*mesh), share, 2e-3);
        EXPECT_LT(BoardPicture::TextureCoverage(*mesh), 1);

        glm::vec3 spawn = BoardPicture::SpawnPoint(s);
        EXPECT_GT(spawn.z, BoardPicture::LowerEdge(s, spawn.x));
        EXPECT_LT(spawn.z, BoardPicture::UpperEdge(s, spawn.x));
    }
    EXPECT_THROW(BoardPicture::SegmentMesh(BoardPicture::SegmentCount), std::out_of_range);
}

}  // namespace
}  // namespace Pomrel::Scene
