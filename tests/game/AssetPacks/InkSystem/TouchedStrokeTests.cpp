// A stroke redraws only the triangles and texels it reaches, and a measurement reads back only the
// tiles changed since the last one; both must give exactly what the whole redraw and the whole read
// give. Each check here runs the two side by side over many random strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "tests/game/AssetPacks/InkSystem/SegmentFixture.h"

namespace paint::test {
namespace {

// One texture island: a grid of quads between world corners, mapped onto a parallelogram of texture space.
struct Patch {
    glm::vec3 Origin, Across, Along;  // world
    glm::vec2 UvOrigin, UvAcross, UvAlong;
    int Cells;
};

// Islands of every kind a stroke meets: flat and tilted, fine grids and one large triangle pair, a
// texture layout turned against the texture's axes, islands touching the texture's edges and gaps
// between islands for the extension to fill.
const Patch kPatches[] = {
    {{-2, 0, -2}, {2, 0, 0}, {0, 0, 2}, {0.0f, 0.0f}, {0.4f, 0}, {0, 0.4f}, 8},
    {{0.2f, 0, -2}, {1.8f, 0, 0}, {0, 1.2f, 1.5f}, {0.45f, 0.02f}, {0.5f, 0}, {0, 0.3f}, 5},
    {{-2, 0, 0.2f}, {1.8f, 0, 0}, {0, 0, 1.8f}, {0.05f, 0.62f}, {0.25f, 0.1f}, {-0.08f, 0.3f}, 3},
    {{0.2f, 0, 0.2f}, {1.8f, 0, 0}, {0, 0, 1.8f}, {0.6f, 0.55f}, {0.4f, 0}, {0, 0.45f}, 1},
};

std::shared_ptr<tb::Mesh> Islands() {
    auto mesh = std::make_shared<tb::Mesh>();
    for (const Patch& patch : kPatches) {
        auto first = static_cast<uint32_t>(mesh->Positions.size());
        for (int j = 0; j <= patch.Cells; ++j) {
            for (int i = 0; i <= patch.Cells; ++i) {
                float u = float(i) / patch.Cells, v = float(j) / patch.Cells;
                mesh->Positions.push_back(patch.Origin + u * patch.Across + v * patch.Along);
                mesh->UVs.push_back(patch.UvOrigin + u * patch.UvAcross + v * patch.UvAlong);
            }
        }
        auto at = [&](int i, int j) { return first + static_cast<uint32_t>(j * (patch.Cells + 1) + i); };
        for (int j = 0; j < patch.Cells; ++j) {
            for (int i = 0; i < patch.Cells; ++i) {
                mesh->Indices.insert(mesh->Indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                                           at(i + 1, j + 1), at(i + 1, j)});
            }
        }
    }
    mesh->RecalculateNormals();
    return mesh;
}

class TouchedStrokeTest : public SegmentFixture {
protected:
    PaintManager& Manager() { return PaintManager::instance(); }

    // Turned, stretched unevenly and moved, so that world and mesh space differ.
    Paintable& AddIslands(const std::string& name, float offset) {
        Paintable& segment = AddSegment(name, {0.5f, 0.25f, -0.3f}, Islands());
        segment.GetTransform().SetRotation(tb::QuatFromEuler({10, 30, 0}));
        segment.GetTransform().SetLocalScale({1.3f, 1, 0.8f});
        segment.extendsIslandOffset = offset;
        segment.color = {0.2f, 0.9f, 0.4f, 1};
        segment.Init();
        return segment;
    }

    // A point on or near one of the islands, now and then far from all of them.
    glm::vec3 StrokeCentre(const Paintable& segment) {
        if (_random.Value() < 0.05f) return {40, 0, 0};
        const Patch& patch = kPatches[_random.Range(0, 4)];
        glm::vec3 local = patch.Origin + _random.Range(-0.1f, 1.1f) * patch.Across +
                          _random.Range(-0.1f, 1.1f) * patch.Along +
                          glm::vec3(0, _random.Range(-0.3f, 0.3f), 0);
        return glm::vec3(segment.GetTransform().LocalToWorld() * glm::vec4(local, 1));
    }

    struct Stroke {
        glm::vec3 Centre;
        float Radius, Hardness, Strength;
        glm::vec4 Color;
    };

    Stroke RandomStroke(const Paintable& segment) {
        Stroke s;
        s.Centre = StrokeCentre(segment);
        s.Radius = _random.Value() < 0.1f ? _random.Range(0.01f, 3.0f) : _random.Range(0.1f, 0.6f);
        s.Hardness = _random.Value();
        s.Strength = _random.Range(0.2f, 1.0f);
        s.Color = {_random.Value(), _random.Value(), _random.Value(), _random.Range(0.5f, 1.0f)};
        return s;
    }

    void Paint(Paintable& segment, const Stroke& s) {
        Manager().paint(segment, s.Centre, s.Radius, s.Hardness, s.Strength, s.Color);
    }

    // Empty when the two textures hold the same texels, else how many differ and where the first is.
    static std::string Difference(tb::render::RenderTexture& a, tb::render::RenderTexture& b) {
        std::vector<uint8_t> x = ReadTexels(a), y = ReadTexels(b);
        int differing = 0, first = -1;
        for (size_t i = 0; i < x.size(); i += 4) {
            if (std::equal(&x[i], &x[i] + 4, &y[i])) continue;
            if (differing++ == 0) first = static_cast<int>(i / 4);
        }
        if (differing == 0) return "";
        return std::to_string(differing) + " texels, the first at (" +
               std::to_string(first % Paintable::TEXTURE_SIZE) + ", " +
               std::to_string(first / Paintable::TEXTURE_SIZE) + ")";
    }

    static void ExpectSameTextures(Paintable& touched, Paintable& reference, int stroke) {
        ASSERT_EQ(Difference(*touched.GetMask(), *reference.GetMask()), "") << "mask after stroke " << stroke;
        ASSERT_EQ(Difference(*touched.GetSupport(), *reference.GetSupport()), "") << "support, " << stroke;
        ASSERT_EQ(Difference(*touched.GetExtend(), *reference.GetExtend()), "") << "display, " << stroke;
    }

    tb::Random _random{17};
};

TEST_F(TouchedStrokeTest, TexturesMatchTheWholeRedrawTexelForTexel) {
    for (float offset : {1.0f, 3.0f}) {
        SCOPED_TRACE(offset);
        Paintable& touched = AddIslands("touched", offset);
        Paintable& reference = AddIslands("reference", offset);
        for (int stroke = 0; stroke < 120; ++stroke) {
            if (stroke == 40) {  // another mesh: the next strokes find their triangles in it
                auto moved = Islands();
                for (glm::vec3& p : moved->Positions) p += glm::vec3(0.3f, 0.1f, -0.2f);
                touched.GetRenderer()->SetMesh(moved);
                reference.GetRenderer()->SetMesh(moved);
            }
            if (stroke == 80) {  // a flood, after which the next stroke redraws everything once
                Manager().FullPaint(touched);
                Manager().FullPaint(reference);
            }
            Stroke s = RandomStroke(reference);
            reference.SetFullStrokeDue(true);
            Paint(reference, s);
            Paint(touched, s);
            EXPECT_FALSE(touched.FullStrokeDue());
            ExpectSameTextures(touched, reference, stroke);
        }
    }
}

TEST_F(TouchedStrokeTest, TileCountsMatchAWholeReadOfTheMask) {
    Paintable& touched = AddIslands("touched", 1);
    for (int stroke = 0; stroke < 300; ++stroke) {
        Paint(touched, RandomStroke(touched));
        if (stroke == 200) touched.Init();  // new, empty textures
        if (stroke % 7 != 0) continue;
        float expected = static_cast<float>(CountAlpha(ReadTexels(*touched.GetMask()))) / kTexels * 100;
        ASSERT_EQ(Manager().GetTextureFillPercentage(touched), expected) << "after stroke " << stroke;
    }
    Manager().FullPaint(touched);  // the mask takes the paint material's draw over every island
    float expected = static_cast<float>(CountAlpha(ReadTexels(*touched.GetMask()))) / kTexels * 100;
    EXPECT_EQ(Manager().GetTextureFillPercentage(touched), expected);
}

}  // namespace
}  // namespace paint::test
