/*
 * Checks that particle effects allocate no memory once they are warm. Stream gives two systems the
 * same endless emission: one lives in the world and is drawn as stretched quads, the other is
 * simulated in local space and drawn by a canvas graphic. The test runs both until their counts
 * and buffers have settled, then counts the allocations over 30 more frames.
 */
#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawContext.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticleGraphic.h"
#include "tests/engine/particles/ParticleTextures.h"
#include "tests/engine/render/GpuFixture.h"
#include "tests/support/AllocationCounter.h"

namespace tb::particles::test {
namespace {

// A steady stream: particles are born and die every frame.
ParticleSystem& Stream(GameObject& object) {
    auto& system = object.AddComponent<ParticleSystem>();
    system.Main().StartLifetime = {0.3f, 0.5f};
    system.Main().StartSize = {0.2f, 0.4f};
    system.Main().StartColor = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1)};
    system.Main().StartRotation = {0, 360};
    // The start ranges and these two-key curves bring varied start values and changes over a
    // particle's life into the measured frames.
    system.OverLifetime().Color.Keys = {{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
    system.OverLifetime().Size.Keys = {{0, 1}, {1, 2}};
    // With lives of 0.3 to 0.5 seconds this keeps 120 to 200 particles alive, about 160 on
    // average, well above the 100 asked for at the end.
    system.Emission().RateOverTime = 400;
    return system;
}

class ParticleAllocationTest : public render::test::GpuFixture {};

TEST_F(ParticleAllocationTest, AWarmEffectSimulatesAndDrawsWithoutAllocating) {
    GameObject& scene = GetWorld().GetScene().CreateObject("Sparks");
    ParticleSystem& sparks = Stream(scene);
    auto& renderer = scene.AddComponent<ParticleSystemRenderer>();
    renderer.Settings.Mode = ParticleRenderMode::Stretched;
    GameObject& canvas = GetWorld().GetScene().CreateObject("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();
    GameObject& confetti = GetWorld().GetScene().CreateObject("Confetti", &canvas.GetTransform());
    confetti.AddComponent<ui::RectTransform>();
    ParticleSystem& pieces = Stream(confetti);
    pieces.Main().Space = SimulationSpace::Local;
    auto& graphic = confetti.AddComponent<ui::UiParticleGraphic>();
    graphic.Settings.MainTexture = WhiteTexture();

    render::Material material(render::Shader::Find("uiImage"));
    glm::mat4 projection = glm::ortho(0.0f, 160.0f, 0.0f, 120.0f, -1.0f, 1.0f);
    ui::CanvasDrawContext context{Device(), projection, material, ui::RectMask::kNoClip};
    render::QuadView view{{0, 0, -5}};
    // Updates and draws the effects directly, without a whole world frame, so the count covers the
    // particle work alone.
    auto frame = [&] {
        sparks.Update();
        pieces.Update();
        Device().DrawQuads(renderer.BuildQuads(view), projection);
        graphic.Draw(context, 0.8f);
    };
    // One second in all, twice the longest life, so births and deaths are in balance by the end.
    for (int i = 0; i < 60; ++i) GetWorld().Frame(1.0f / 60.0f);  // up to a steady count, buffers grown
    // The direct calls get a warm-up too, since buffers that only they use would otherwise grow
    // while being counted.
    for (int i = 0; i < 10; ++i) frame();

    long allocations = tb::test::AllocationCounter::During([&] {
        for (int i = 0; i < 30; ++i) frame();
    });
    // An effect that had died out would allocate nothing either, so the zero below means something
    // only with these counts.
    EXPECT_GT(sparks.ParticleCount(), 100);
    EXPECT_GT(pieces.ParticleCount(), 100);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace tb::particles::test
