/*
 * Renders the same painted scene once on desktop GL and once on GL ES and compares the two frames
 * byte by byte. Each rendering builds its own world and headless device, paints one segment with
 * strokes, floods another, steps one frame and returns a copy of the pixels that outlives the
 * world. Painting has to come before the frame, since the frame is what is read back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "engine/core/MeshShapes.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/GpuFixture.h"

namespace paint::test {
namespace {

using tb::render::GlApi;

// A segment with strokes beside one flooded with its colour, seen from above on a device of the given
// kind: the frame's bytes, also kept as a PNG to look at.
std::vector<uint8_t> PaintedSegments(GlApi api, const std::string& name) {
    tb::World world;
    auto& render = world.AddSubsystem<tb::render::RenderSystem>(
        world, tb::render::GraphicsDevice::CreateHeadless(
                   {240, 180}, tb::render::test::GpuFixture::ShaderDirectory(), api));
    tb::Scene& scene = world.GetScene();
    auto& eye = scene.CreateObject("camera");
    eye.GetTransform().SetPosition({0, 6, 0});
    // The view points straight down, so the world's y axis would be parallel to it and cannot
    // serve as up; z takes its place.
    eye.GetTransform().SetRotation(tb::LookRotation({0, -1, 0}, {0, 0, 1}));
    eye.AddComponent<tb::render::Camera>();
    auto look = std::make_shared<tb::render::Material>(tb::render::Shader::Find("segment"));
    look->SetColor("_BaseColor", {0.8f, 0.8f, 0.8f, 1});
    // Both segments share one material, so the difference in colour has to come from each
    // Paintable. The colour is set before Init and the reference is returned for painting.
    auto segment = [&](const char* segmentName, float x, glm::vec4 color) -> Paintable& {
        auto& object = scene.CreateObject(segmentName);
        object.GetTransform().SetPosition({x, 0, 0});
        auto& renderer = object.AddComponent<tb::render::MeshRenderer>();
        renderer.SetMesh(tb::MeshShapes::Plane(3, 24, {0.05f, 0.05f}, {0.95f, 0.95f}));
        renderer.SetSharedMaterial(look);
        Paintable& paintable = object.AddComponent<Paintable>();
        paintable.color = color;
        paintable.Init();
        return paintable;
    };
    Paintable& stroked = segment("stroked", -1.6f, {1.0f, 0.55f, 0.1f, 1});
    Paintable& flooded = segment("flooded", 1.6f, {0.2f, 0.45f, 0.9f, 1});
    // The strokes run diagonally, with x going from about -2.2 to -1.0 around the segment's -1.6.
    // Neighbouring centres are about 0.22 apart, less than the radius of 0.3, so the strokes
    // overlap and their blending is compared too.
    for (float z = -1.2f; z <= 1.2f; z += 0.2f) {
        PaintManager::instance().paint(stroked, {-1.6f + z * 0.5f, 0, z}, 0.3f, 0.5f, 0.8f, stroked.color);
    }
    flooded.Fill();
    world.Frame(1.0f / 60);
    render.CapturePng(std::filesystem::path(TINTBALL_TEST_OUTPUT_DIR) / ("painted-on-" + name + ".png"));
    return render.Device().ReadFrame();
}

TEST(PaintOnEachContext, DesktopGlAndGlEsShowTheSamePixelsWithinOneStep) {
    std::vector<uint8_t> desktop = PaintedSegments(GlApi::Desktop, "desktop");
    std::vector<uint8_t> es = PaintedSegments(GlApi::Es, "es");
    // The loop indexes both frames by the size of the first, so unequal sizes must stop the test
    // here.
    ASSERT_EQ(desktop.size(), es.size());
    int worst = 0;
    size_t differing = 0;
    std::set<uint32_t> colours;
    for (size_t i = 0; i < desktop.size(); ++i) {
        int difference = std::abs(int(desktop[i]) - int(es[i]));
        worst = std::max(worst, difference);
        differing += difference != 0;
        // Once per pixel the first three bytes are packed into one number, leaving the fourth out:
        // 255, 140, 25 becomes 0xFF8C19.
        if (i % 4 == 0) colours.insert(desktop[i] << 16 | desktop[i + 1] << 8 | desktop[i + 2]);
    }
    // A byte of 128 against 129 passes, 128 against 130 fails. The number of differing bytes is
    // only reported, not limited.
    EXPECT_LE(worst, 1) << differing << " of " << desktop.size() << " bytes differ";
    // Two blank frames would agree perfectly, so the match counts only if the picture has enough
    // variety.
    EXPECT_GT(colours.size(), 100u) << "the frames show too little to compare";
}

}  // namespace
}  // namespace paint::test
