#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Catalogs/LevelCatalogReader.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "LevelGenerator.h"
#include "Pictures.h"
#include "TexelCoverage.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/AssetPacks/InkSystem/SegmentFixture.h"

namespace Pomrel::Catalogs {
namespace {

const std::filesystem::path kContent = TINTBALL_CONTENT_DIR;
const std::filesystem::path kLevels = kContent / "levels";

// The committed levels: what the game ships.
class LevelContentTest : public paint::test::SegmentFixture {
protected:
    LevelCatalog Load() {
        return LevelCatalogReader::Load(kLevels / "catalog.json", tb::ContentRoot(kContent));
    }

    PaintableManager& Instantiate(const LevelInfo& level) {
        tb::GameObject& root = GetWorld().GetScene().Instantiate(level.Paintables);
        PaintableManager* manager = root.GetComponent<PaintableManager>();
        if (!manager) throw std::logic_error("no PaintableManager on the root");
        return *manager;
    }
};

struct ExpectedSegment {
    const char* Name;
    bool HasSpawn;
};

TEST_F(LevelContentTest, EachLevelIsAPictureTemplateWithItsSegmentsInOrder) {
    const std::vector<std::vector<ExpectedSegment>> expected = {
        {{"Slab", false}},
        {{"Front", true}, {"Back", true}},
        {{"Near", true}, {"Middle", true}, {"Far", true}},
    };
    LevelCatalog catalog = Load();
    ASSERT_EQ(catalog.Levels.size(), expected.size());
    for (size_t level = 0; level < expected.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        const LevelInfo& info = catalog.Levels[level];
        ASSERT_TRUE(info.GoalIco);
        EXPECT_EQ(info.GoalIco.Texture()->Width(), 256);
        PaintableManager& manager = Instantiate(info);
        ASSERT_EQ(manager.PaintablesCount(), static_cast<int>(expected[level].size()));
        EXPECT_EQ(manager.GetTransform().ChildCount(), manager.PaintablesCount());
        EXPECT_EQ(manager.PaintedPercent(), 85);
        ASSERT_NE(manager.PaintableMat(), nullptr);
        EXPECT_EQ(manager.PaintableMat()->GetShader().Name(), "segment");
        EXPECT_EQ(&manager.CurrentPaintable(), &manager.GetPaintable(0));
        EXPECT_EQ(manager.PrevPaintable(), nullptr);
        EXPECT_EQ(manager.CurrentPaintableArea(), manager.GetPaintable(0).area);
        for (int i = 0; i < manager.PaintablesCount(); ++i) {
            const ExpectedSegment& segment = expected[level][i];
            Paintable& paintable = manager.GetPaintable(i);
            tb::GameObject& object = paintable.GetGameObject();
            EXPECT_EQ(object.Name(), segment.Name);
            EXPECT_EQ(object.GetTransform().Parent(), &manager.GetTransform());
            auto* renderer = object.GetComponent<tb::render::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            ASSERT_NE(renderer->GetMesh(), nullptr);
            EXPECT_EQ(renderer->GetMesh()->UVs.size(), renderer->GetMesh()->Positions.size());
            auto* collider = object.GetComponent<tb::physics::MeshCollider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_EQ(collider->SharedMesh(), renderer->GetMesh());
            EXPECT_EQ(paintable.SpawnPosition() != nullptr, segment.HasSpawn);
            EXPECT_GT(paintable.area, 0);
            EXPECT_EQ(paintable.extendsIslandOffset, 1);
            EXPECT_EQ(paintable.color.a, 1);
        }
    }
}

TEST_F(LevelContentTest, SegmentsStandOnTheBoardWithTheirSpawnPointsOnTop) {
    LevelCatalog catalog = Load();
    PaintableManager& bands = Instantiate(catalog.Levels[2]);
    // The middle band: from z -2..-1 at its front edge to 1..2 at its back, 0.125 high.
    Paintable& middle = bands.GetPaintable(1);
    glm::vec3 spawn = middle.SpawnPosition()->Position();
    EXPECT_NEAR(spawn.y, 0.125f, 1e-6f);
    EXPECT_NEAR(spawn.z, 0, 1e-6f);
    tb::Bounds bounds = middle.GetComponent<tb::render::MeshRenderer>()->GetMesh()->ComputeBounds();
    glm::vec3 low = middle.GetTransform().TransformPoint(bounds.Min),
              high = middle.GetTransform().TransformPoint(bounds.Max);
    EXPECT_NEAR(low.x, -3, 1e-5f);
    EXPECT_NEAR(high.x, 3, 1e-5f);
    EXPECT_NEAR(low.y, 0, 1e-6f);
    EXPECT_NEAR(high.y, 0.125f, 1e-6f);
    EXPECT_NEAR(low.z, -2, 1e-5f);
    EXPECT_NEAR(high.z, 2, 1e-5f);
    // The first level's slab has no spawn point: its own position is the middle of the board.
    Paintable& slab = Instantiate(catalog.Levels[0]).GetPaintable(0);
    EXPECT_EQ(slab.GetTransform().Position(), glm::vec3(0));
}

// What the paint pass rasterises is what the generator counts, and each segment can complete by
// painting: maxPercent lies under its islands' share of the mask, short of it by the border slivers.
TEST_F(LevelContentTest, EverySegmentsMaxPercentLiesJustUnderItsIslandsOnTheGpu) {
    LevelCatalog catalog = Load();
    for (const LevelInfo& level : catalog.Levels) {
        PaintableManager& manager = Instantiate(level);
        for (int i = 0; i < manager.PaintablesCount(); ++i) {
            Paintable& paintable = manager.GetPaintable(i);
            paintable.GetComponent<tb::render::MeshRenderer>()->SetSharedMaterial(manager.PaintableMat());
            paintable.Init();
            float islands = 100.0f * CountAlpha(ReadTexels(*paintable.GetUVIslands())) / kTexels;
            SCOPED_TRACE(paintable.Name());
            auto& mesh = *paintable.GetComponent<tb::render::MeshRenderer>()->GetMesh();
            EXPECT_NEAR(levelgen::TexelCoverage(mesh, Paintable::TEXTURE_SIZE), islands, 0.05);
            EXPECT_LT(paintable.maxPercent, islands);
            EXPECT_GT(paintable.maxPercent, islands * 0.96f);
        }
    }
}

// A level reloaded before the old copy's end of frame, the catalogue gone while a copy lives, and a
// segment destroyed on its own: each copy owns what it needs and the manager reports a lost segment.
TEST_F(LevelContentTest, CopiesOutliveEachOtherAndTheCatalogue) {
    tb::Scene& scene = GetWorld().GetScene();
    std::optional<LevelCatalog> catalog = Load();
    PaintableManager& first = Instantiate(catalog->Levels[1]);
    scene.Destroy(first.GetGameObject());
    PaintableManager& second = Instantiate(catalog->Levels[1]);
    scene.FlushDestroyed();
    catalog.reset();
    ASSERT_EQ(second.PaintablesCount(), 2);
    Paintable& front = second.CurrentPaintable();
    front.GetComponent<tb::render::MeshRenderer>()->SetSharedMaterial(second.PaintableMat());
    front.Init();
    front.Fill();
    EXPECT_EQ(front.GetFillPercent(), 100);
    scene.Destroy(second.GetPaintable(1).GetGameObject());
    scene.FlushDestroyed();
    EXPECT_THROW(second.GetPaintable(1), std::logic_error);
    EXPECT_THROW(second.GetPaintable(2), std::out_of_range);
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> FileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(GeneratedLevelsTest, TheCommittedLevelsAreWhatTheGeneratorWritesToday) {
    tb::test::TempFolder folder;
    levelgen::LevelGenerator::Generate(folder.Path(), levelgen::Pictures());
    ASSERT_EQ(FileNames(folder.Path()), FileNames(kLevels));
    for (const std::string& name : FileNames(kLevels)) {
        EXPECT_TRUE(Bytes(folder / name) == Bytes(kLevels / name))
            << name << " differs: run tools/gen-levels and commit content/levels";
    }
}

}  // namespace
}  // namespace Pomrel::Catalogs
