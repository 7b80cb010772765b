#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "Board.h"
#include "CodeBase/Catalogs/LevelCatalogReader.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "GoalIcon.h"
#include "DrawingList.h"
#include "LevelGenerator.h"
#include "Pictures.h"
#include "SvgDrawing.h"
#include "SvgPicture.h"
#include "TexelCoverage.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/AssetPacks/InkSystem/SegmentFixture.h"

namespace Pomrel::Catalogs {
namespace {

const std::filesystem::path kContent = TINTBALL_CONTENT_DIR;
const std::filesystem::path kLevels = kContent / "levels";
const std::filesystem::path kTestLevels = kLevels / "test";
const std::filesystem::path kSampleDrawings = TINTBALL_SAMPLE_DRAWINGS;
using Json = nlohmann::json;

// The committed levels: the game's and the tests'.
class LevelContentTest : public paint::test::SegmentFixture {
protected:
    static LevelCatalog Load(const std::filesystem::path& folder) {
        return LevelCatalogReader::Load(folder / "catalog.json", tb::ContentRoot(kContent));
    }

    PaintableManager& Instantiate(const LevelInfo& level) {
        tb::GameObject& root = GetWorld().GetScene().Instantiate(level.Paintables);
        PaintableManager* manager = root.GetComponent<PaintableManager>();
        if (!manager) throw std::logic_error("no PaintableManager on the root");
        return *manager;
    }

    static const tb::Mesh& MeshOf(Paintable& paintable) {
        return *paintable.GetComponent<tb::render::MeshRenderer>()->GetMesh();
    }

    // Every segment of every level of both catalogues, one at a time, with whether its level is made of
    // a drawing (it comes after the drawn pictures).
    template <class F>
    void ForEverySegment(F&& check) {
        for (const auto& folder : {kLevels, kTestLevels}) {
            LevelCatalog catalog = Load(folder);
            for (size_t level = 0; level < catalog.Levels.size(); ++level) {
                PaintableManager& manager = Instantiate(catalog.Levels[level]);
                const bool traced = folder == kLevels && level >= levelgen::Pictures().size();
                for (int i = 0; i < manager.PaintablesCount(); ++i) {
                    Paintable& paintable = manager.GetPaintable(i);
                    SCOPED_TRACE(folder.filename().string() + " level " + std::to_string(level + 1) + " " +
                                 paintable.Name());
                    check(manager, paintable, traced);
                }
                GetWorld().GetScene().Destroy(manager.GetGameObject());
                GetWorld().GetScene().FlushDestroyed();
            }
        }
    }
};

void ExpectTemplate(const LevelInfo& info, PaintableManager& manager, const std::vector<std::string>& names) {
    ASSERT_TRUE(info.GoalIco);
    EXPECT_EQ(info.GoalIco.Texture()->Width(), levelgen::GoalIcon::kSize);
    EXPECT_EQ(info.GoalIco.Texture()->Height(), levelgen::GoalIcon::kSize);
    ASSERT_EQ(manager.PaintablesCount(), static_cast<int>(names.size()));
    EXPECT_EQ(manager.GetTransform().ChildCount(), manager.PaintablesCount());
    EXPECT_EQ(manager.PaintedPercent(), 85);
    ASSERT_NE(manager.PaintableMat(), nullptr);
    EXPECT_EQ(manager.PaintableMat()->GetShader().Name(), "segment");
    EXPECT_EQ(&manager.CurrentPaintable(), &manager.GetPaintable(0));
    for (int i = 0; i < manager.PaintablesCount(); ++i) {
        Paintable& paintable = manager.GetPaintable(i);
        tb::GameObject& object = paintable.GetGameObject();
        EXPECT_EQ(object.Name(), names[i]);
        EXPECT_EQ(object.GetTransform().Parent(), &manager.GetTransform());
        auto* renderer = object.GetComponent<tb::render::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->GetMesh(), nullptr);
        EXPECT_EQ(renderer->GetMesh()->UVs.size(), renderer->GetMesh()->Positions.size());
        auto* collider = object.GetComponent<tb::physics::MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->SharedMesh(), renderer->GetMesh());
        EXPECT_GT(paintable.area, 0);
        EXPECT_EQ(paintable.extendsIslandOffset, 1);
        EXPECT_EQ(paintable.color.a, 1);
    }
}

// The twelve drawn pictures first, from a few segments to more; then the pictures made of drawings,
// a hundred and more of three to ten segments; every segment with its spawn point.
TEST_F(LevelContentTest, TheDrawnPicturesComeFirstThenAHundredAndMoreMadeOfDrawings) {
    LevelCatalog catalog = Load(kLevels);
    std::vector<levelgen::Picture> pictures = levelgen::Pictures();
    const auto drawings = levelgen::DrawingList::Read(TINTBALL_DRAWING_LIST).Drawings;
    ASSERT_EQ(pictures.size(), 12u);
    ASSERT_GE(drawings.size(), 100u);
    ASSERT_EQ(catalog.Levels.size(), pictures.size() + drawings.size()) << "a listed drawing was left out";
    EXPECT_FALSE(catalog.Levels[0].GoalIco) << "read only when asked for";
    int previous = 3;
    for (size_t level = 0; level < catalog.Levels.size(); ++level) {
        const bool drawn = level < pictures.size();
        SCOPED_TRACE(drawn ? pictures[level].Name : drawings[level - pictures.size()].Settings.Name);
        PaintableManager& manager = Instantiate(catalog.Levels[level]);
        if (drawn) {
            std::vector<std::string> names;
            for (const levelgen::Segment& segment : pictures[level].Segments) names.push_back(segment.Name);
            ExpectTemplate(catalog.GetInfoByLevel(static_cast<int>(level) + 1), manager, names);
            EXPECT_GE(manager.PaintablesCount(), previous);
            EXPECT_LE(manager.PaintablesCount(), 8);
            previous = manager.PaintablesCount();
        } else {
            EXPECT_EQ(catalog.Levels[level].Paintables.Name(), drawings[level - pictures.size()].Settings.Name);
            EXPECT_GE(manager.PaintablesCount(), 3);
            EXPECT_LE(manager.PaintablesCount(), 10);
        }
        for (int i = 0; i < manager.PaintablesCount(); ++i)
            EXPECT_NE(manager.GetPaintable(i).SpawnPosition(), nullptr);
        GetWorld().GetScene().Destroy(manager.GetGameObject());
        GetWorld().GetScene().FlushDestroyed();
    }
}

// The tests' own levels: one, two and three plain segments.
TEST_F(LevelContentTest, TheTestLevelsAreTheSlabTheHalvesAndTheBands) {
    const std::vector<std::vector<std::string>> expected = {
        {"Slab"}, {"Front", "Back"}, {"Near", "Middle", "Far"}};
    LevelCatalog catalog = Load(kTestLevels);
    ASSERT_EQ(catalog.Levels.size(), expected.size());
    for (size_t level = 0; level < expected.size(); ++level) {
        SCOPED_TRACE("test level " + std::to_string(level + 1));
        PaintableManager& manager = Instantiate(catalog.Levels[level]);
        ExpectTemplate(catalog.GetInfoByLevel(static_cast<int>(level) + 1), manager, expected[level]);
        for (int i = 0; i < manager.PaintablesCount(); ++i)
            EXPECT_EQ(manager.GetPaintable(i).SpawnPosition() != nullptr, level > 0)
                << "the slab alone has none";
    }
    // The middle band: from z -2..-1 at its front edge to 1..2 at its back, 0.125 high; the slab's
    // own position is the middle of the board.
    Paintable& middle = Instantiate(catalog.Levels[2]).GetPaintable(1);
    tb::Bounds bounds = MeshOf(middle).ComputeBounds();
    glm::vec3 low = middle.GetTransform().TransformPoint(bounds.Min),
              high = middle.GetTransform().TransformPoint(bounds.Max);
    EXPECT_NEAR(low.x, -3, 1e-5f);
    EXPECT_NEAR(high.x, 3, 1e-5f);
    EXPECT_NEAR(low.y, 0, 1e-6f);
    EXPECT_NEAR(high.y, 0.125f, 1e-6f);
    EXPECT_NEAR(low.z, -2, 0.02f);
    EXPECT_NEAR(high.z, 2, 0.02f);
    EXPECT_EQ(Instantiate(catalog.Levels[0]).GetPaintable(0).GetTransform().Position(), glm::vec3(0));
}

// Slabs stand on the board inside its walls, and the ball dropped over a spawn point lands on the top of
// its own segment: a ray down from there meets that segment first, at the spawn point's height.
TEST_F(LevelContentTest, SegmentsStandOnTheBoardAndSpawnPointsLieOnTheirTops) {
    auto& physics = tb::physics::PhysicsWorld::Of(GetWorld());
    ForEverySegment([&](PaintableManager&, Paintable& paintable, bool) {
        tb::Bounds bounds = MeshOf(paintable).ComputeBounds();
        glm::vec3 low = paintable.GetTransform().TransformPoint(bounds.Min),
                  high = paintable.GetTransform().TransformPoint(bounds.Max);
        EXPECT_NEAR(low.y, 0, 1e-6f);
        EXPECT_GE(high.y, 0.1f);
        EXPECT_LE(high.y, 0.3f);
        EXPECT_GE(low.x, -levelgen::Board::HalfWidth - 1e-5);
        EXPECT_LE(high.x, levelgen::Board::HalfWidth + 1e-5);
        EXPECT_GE(low.z, -levelgen::Board::HalfDepth - 1e-5);
        EXPECT_LE(high.z, levelgen::Board::HalfDepth + 1e-5);
        if (!paintable.SpawnPosition()) return;
        glm::vec3 spawn = paintable.SpawnPosition()->Position();
        EXPECT_TRUE(levelgen::Board::BallCanReach({spawn.x, spawn.z}));
        auto hit = physics.Raycast({spawn.x, 5, spawn.z}, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->Collider->GetGameObject(), &paintable.GetGameObject());
        EXPECT_NEAR(hit->Point.y, spawn.y, 1e-4f);
        EXPECT_NEAR(spawn.y, high.y, 1e-4f);
    });
}

// What the paint pass rasterises is what the generator counts, and each segment can complete by
// painting: maxPercent lies under its islands' share of the mask, short of it by the border slivers
// and, in a traced drawing, by the parts the ball's centre cannot be over (the tips of thin parts, bits
// by the board's walls), which its stroke does not reach either.
TEST_F(LevelContentTest, EverySegmentsMaxPercentLiesJustUnderItsIslandsOnTheGpu) {
    ForEverySegment([&](PaintableManager& manager, Paintable& paintable, bool traced) {
        paintable.GetComponent<tb::render::MeshRenderer>()->SetSharedMaterial(manager.PaintableMat());
        paintable.Init();
        float islands = 100.0f * CountAlpha(ReadTexels(*paintable.GetUVIslands())) / kTexels;
        EXPECT_NEAR(levelgen::TexelCoverage(MeshOf(paintable), Paintable::TEXTURE_SIZE), islands, 0.05);
        EXPECT_LT(paintable.maxPercent, islands);
        EXPECT_GT(paintable.maxPercent, islands * (traced ? 0.85f : 0.96f));
    });
}

// A level reloaded before the old copy's end of frame, the catalogue gone while a copy lives, and a
// segment destroyed on its own: each copy owns what it needs and the manager reports a lost segment.
TEST_F(LevelContentTest, CopiesOutliveEachOtherAndTheCatalogue) {
    tb::Scene& scene = GetWorld().GetScene();
    std::optional<LevelCatalog> catalog = Load(kTestLevels);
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
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    }
    return names;
}

// The largest difference of one channel of one pixel between two PNG files of the same size.
int LargestDifference(const std::filesystem::path& a, const std::filesystem::path& b) {
    tb::ContentRoot root("/");
    auto decode = [&](const std::filesystem::path& file) { return tb::render::DecodePng(root.Read(file, tb::ContentLimits::Image), tb::ContentLimits::ImageSide);
    };
    tb::render::PngImage first = decode(a), second = decode(b);
    if (first.Width != second.Width || first.Height != second.Height) return 256;
    const auto &x = first.Rgba, &y = second.Rgba;
    int largest = 0;
    for (size_t i = 0; i < x.size(); ++i) largest = std::max(largest, std::abs(int(x[i]) - int(y[i])));
    return largest;
}

Json CatalogueEntries(const std::filesystem::path& folder) {
    std::ifstream in(folder / "catalog.json");
    return Json::parse(in).at("Levels");
}

// The drawn pictures, then the listed drawings whose SVG files the tests keep (a sample of the list,
// with the list's own settings): the drawings themselves are fetched only to regenerate the levels.
std::vector<levelgen::PictureSource> SampledPictures() {
    std::vector<levelgen::PictureSource> sources = levelgen::LevelGenerator::Ready(levelgen::Pictures());
    for (const auto& drawing : levelgen::DrawingList::Read(TINTBALL_DRAWING_LIST).Drawings) {
        const std::filesystem::path file = kSampleDrawings / (drawing.CodePoint + ".svg");
        if (!std::filesystem::exists(file)) continue;
        sources.push_back({drawing.Settings.Name, [file, settings = drawing.Settings] {
                               return levelgen::SvgPicture::Make(levelgen::SvgDrawing::Read(file), settings);
                           }});
    }
    return sources;
}

// Models, buffers and catalogue entries byte for byte; the icons, drawn on the GPU, to within a small
// step per channel, so that another rasteriser's rounding does not count as a change. The test levels
// are regenerated whole, the game's for the drawn pictures and the sample of the drawings.
TEST(GeneratedLevelsTest, TheCommittedLevelsAreWhatTheGeneratorWritesToday) {
    tb::test::TempFolder folder;
    const std::vector<levelgen::PictureSource> sampled = SampledPictures();
    ASSERT_GT(sampled.size(), levelgen::Pictures().size()) << "no sample drawing is on the list";
    auto made = levelgen::LevelGenerator::Generate(folder.Path(), sampled);
    EXPECT_TRUE(made.LeftOut.empty()) << made.LeftOut.front();
    levelgen::LevelGenerator::Generate(folder.Path() / "test",
                                       levelgen::LevelGenerator::Ready(levelgen::TestPictures()));
    auto device = tb::render::GraphicsDevice::CreateHeadless({1, 1}, kContent / "shaders");
    auto same = [](const std::filesystem::path& made, const std::filesystem::path& committed,
                   const std::string& name) {
        if (std::filesystem::path(name).extension() == ".png") {
            EXPECT_LE(LargestDifference(made / name, committed / name), 3) << name;
            return;
        }
        EXPECT_TRUE(Bytes(made / name) == Bytes(committed / name))
            << name << " differs: run tools/gen-levels/regenerate and commit content/levels";
    };
    ASSERT_EQ(FileNames(folder.Path() / "test"), FileNames(kTestLevels));
    for (const std::string& name : FileNames(kTestLevels)) same(folder.Path() / "test", kTestLevels, name);

    const Json committed = CatalogueEntries(kLevels);
    for (const Json& entry : CatalogueEntries(folder.Path())) {
        auto in = std::find_if(committed.begin(), committed.end(),
                               [&](const Json& level) { return level["Model"] == entry["Model"]; });
        ASSERT_NE(in, committed.end()) << entry["Model"] << " is not in the committed catalogue";
        EXPECT_EQ(*in, entry) << entry["Model"];
        const std::string stem = std::filesystem::path(entry["Model"].get<std::string>()).stem().string();
        for (const char* extension : {".gltf", ".bin", ".png"}) same(folder.Path(), kLevels, stem + extension);
    }
}

}  // namespace
}  // namespace Pomrel::Catalogs
