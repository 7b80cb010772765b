/*
 * Follows one paintable surface through its life on a headless GPU: what Init builds, what
 * disabling releases, and how it fails without a renderer or without paint shaders. Init is the
 * centre of it: it brings the scene's paint manager into being, creates the four textures and
 * points the renderer at one of them. The fixture supplies the world and ready segments, while the
 * last test builds its own world because it needs a device whose shader folder is empty.
 */
#include <gtest/gtest.h>

#include "tests/game/AssetPacks/InkSystem/SegmentFixture.h"
#include "tests/support/LogCapture.h"
#include "engine/core/ContentRoot.h"

namespace paint::test {
namespace {

using PaintableTest = SegmentFixture;

TEST_F(PaintableTest, InitMakesThePaintManagerAndShowsTheExtendTextureThroughAnOwnMaterial) {
    Paintable& segment = AddQuarterSegment("segment");
    // With no manager in the scene beforehand, the one found afterwards must have been made by
    // Init and not by the fixture.
    EXPECT_EQ(GetWorld().GetScene().FindFirstObjectByType<PaintManager>(), nullptr);
    segment.Init();
    auto* manager = GetWorld().GetScene().FindFirstObjectByType<PaintManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject().Name(), "PaintManager");
    EXPECT_EQ(&PaintManager::instance(), manager);

    for (auto* texture :
         {segment.GetMask(), segment.GetUVIslands(), segment.GetExtend(), segment.GetSupport()}) {
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), 512);
        EXPECT_EQ(texture->Height(), 512);
        EXPECT_EQ(texture->Format(), tb::render::RenderTextureFormat::ARGB32);
        EXPECT_EQ(texture->GetFilterMode(), tb::render::FilterMode::Bilinear);
    }
    const int mask = tb::render::PropertyToID("_MaskTexture");
    tb::render::MeshRenderer& renderer = *segment.GetRenderer();
    // The fixture gives all its segments one shared material, so without a material of its own
    // this segment's texture would show on the others too.
    EXPECT_TRUE(renderer.HasOwnMaterial());
    EXPECT_EQ(renderer.GetMaterial().GetTexture(mask), segment.GetExtend());
    EXPECT_EQ(PaintableMaterial()->GetTexture(mask), nullptr);  // the level's asset is untouched
    // The islands: every texel the mesh covers, and nothing else.
    EXPECT_EQ(CountAlpha(ReadTexels(*segment.GetUVIslands())), 65536);
}

TEST_F(PaintableTest, DisablingReleasesTheTexturesOfAnInitialisedSurfaceOnly) {
    Paintable& untouched = AddQuarterSegment("never current");
    Paintable& current = AddQuarterSegment("current");
    current.Init();
    // Two ways of disabling are covered: the whole object here, the component alone below.
    untouched.GetGameObject().SetActive(false);  // no textures, nothing to release, no error
    EXPECT_EQ(untouched.GetMask(), nullptr);
    current.SetEnabled(false);
    for (auto* texture :
         {current.GetMask(), current.GetUVIslands(), current.GetExtend(), current.GetSupport()}) {
        // The texture objects outlive the release and can still be asked about their state.
        EXPECT_FALSE(texture->IsCreated());
    }
    // Tearing down a surface that never had textures must also work, and the flush makes it happen
    // inside this test.
    GetWorld().GetScene().Destroy(untouched.GetGameObject());
    GetWorld().GetScene().FlushDestroyed();
}

TEST_F(PaintableTest, ASurfaceWithoutARendererCannotBeInitialised) {
    auto& object = GetWorld().GetScene().CreateObject("bare");
    Paintable& bare = object.AddComponent<Paintable>();
    try {
        bare.Init();
        // FAIL records the failure and returns without throwing, so the catch below does not see
        // it.
        FAIL() << "initialised";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "the paintable 'bare' has no MeshRenderer");
    }
}

TEST_F(PaintableTest, SpawnPositionIsForgottenWithItsObject) {
    Paintable& segment = AddQuarterSegment("segment");
    EXPECT_EQ(segment.SpawnPosition(), nullptr);
    auto& spawn = GetWorld().GetScene().CreateObject("spawn");
    segment.SetSpawnPosition(&spawn.GetTransform());
    EXPECT_EQ(segment.SpawnPosition(), &spawn.GetTransform());
    GetWorld().GetScene().Destroy(spawn);
    GetWorld().GetScene().FlushDestroyed();
    EXPECT_EQ(segment.SpawnPosition(), nullptr);
}

TEST(PaintManagerWithoutShaders, RefusesToPaintInsteadOfDrawingWithNothing) {
    auto empty = std::filesystem::path(TINTBALL_TEST_OUTPUT_DIR) / "no-shaders";
    std::filesystem::create_directories(empty);
    tb::World world;
    world.AddSubsystem<tb::render::RenderSystem>(world,
                                                 tb::render::GraphicsDevice::CreateHeadless({8, 8}, empty));
    // Must exist before Init runs, because the shader error is logged while the manager is being
    // made.
    tb::test::LogCapture log;
    auto& object = world.GetScene().CreateObject("segment");
    auto& renderer = object.AddComponent<tb::render::MeshRenderer>();
    renderer.SetMesh(tb::render::test::GpuFixture::Quad());
    // The segment's own shader comes from the real shader folder, which leaves the paint manager's
    // shaders as the ones that cannot be found.
    renderer.SetSharedMaterial(std::make_shared<tb::render::Material>(
        tb::render::Shader::Load(tb::ContentRoot(TINTBALL_CONTENT_DIR), tb::render::test::GpuFixture::ShaderDirectory(), "segment")));
    Paintable& segment = object.AddComponent<Paintable>();
    try {
        segment.Init();  // makes the paint manager, whose creation cannot load its shaders
        FAIL() << "initialised";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "the paint manager on 'PaintManager' has no paint pipeline");
    }
    // The exception says only that there is no pipeline; the cause, with the shader's file name,
    // is in the log.
    EXPECT_TRUE(log.Contains("texturePaint.frag: is missing or not a file"));
}

}  // namespace
}  // namespace paint::test
