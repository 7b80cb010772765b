#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/DI/SceneLifetimeScope.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SaveLoad/PaintingStore.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Gameplay/Camera/PictureSnapshot.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "Scene/CurrentSegmentMark.h"
#include "Scene/GameScene.h"
#include "Scene/GameTuning.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/services/EventCapture.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace Pomrel::Scene {
namespace {

namespace fs = std::filesystem;
using Gameplay::Camera::PictureSnapshot;

// CIE L*a*b* of an sRGB byte colour: distances in it are differences a viewer sees alike.
glm::vec3 Lab(const uint8_t* rgb) {
    auto linear = [](uint8_t v) {
        float c = v / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    float r = linear(rgb[0]), g = linear(rgb[1]), b = linear(rgb[2]);
    glm::vec3 xyz(0.4124f * r + 0.3576f * g + 0.1805f * b, 0.2126f * r + 0.7152f * g + 0.0722f * b,
                  0.0193f * r + 0.1192f * g + 0.9505f * b);
    xyz /= glm::vec3(0.95047f, 1, 1.08883f);
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16 / 116.0f; };
    return {116 * f(xyz.y) - 16, 500 * (f(xyz.x) - f(xyz.y)), 200 * (f(xyz.y) - f(xyz.z))};
}

float Difference(const tb::render::PngImage& a, const tb::render::PngImage& b, glm::ivec2 pixel) {
    size_t at = (static_cast<size_t>(pixel.y) * a.Width + pixel.x) * 4;
    return glm::distance(Lab(&a.Rgba[at]), Lab(&b.Rgba[at]));
}

// A square of pixels round `centre` in L*a*b*, as a viewer sees a patch of stripes.
std::vector<glm::vec3> Patch(const tb::render::PngImage& image, glm::ivec2 centre, int half = 6) {
    std::vector<glm::vec3> patch;
    for (int y = centre.y - half; y <= centre.y + half; ++y) {
        for (int x = centre.x - half; x <= centre.x + half; ++x)
            patch.push_back(Lab(&image.Rgba[(static_cast<size_t>(y) * image.Width + x) * 4]));
    }
    return patch;
}

// How far apart two patches look: the mean of their pixels' distances.
float Contrast(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += glm::distance(a[i], b[i]);
    return sum / float(a.size());
}

// Every colour the shipped levels paint with.
std::set<std::vector<float>> ShippedColours() {
    std::ifstream in(fs::path(TINTBALL_CONTENT_DIR) / "levels" / "catalog.json");
    nlohmann::json catalog = nlohmann::json::parse(in);
    std::set<std::vector<float>> colours;
    for (const auto& level : catalog["Levels"]) {
        for (const auto& segment : level["_paintables"]) colours.insert(segment["color"].get<std::vector<float>>());
    }
    return colours;
}

// The game scene on the headless engine with the test levels (slab, halves, bands), starting at
// `level`, and the board pictures its snapshot camera takes.
class PictureRun {
public:
    PictureRun(const fs::path& data, int level)
        : engine(Options(data, level)),
          events(engine.GetWorld().GetEvents()),
          scene(GameScene::Build(engine.GetWorld(), {.ContentFolder = TINTBALL_CONTENT_DIR,
                                                      .LevelCatalog = "levels/test/catalog.json"})),
          runner(engine.GetWorld()) {
        runner.Step();
    }

    tb::World& World() { return engine.GetWorld(); }
    template <class T>
    T& Get() {
        return World().GetScene().FindFirstObjectByType<DI::SceneLifetimeScope>()->GetContainer()->Resolve<T>();
    }
    PaintableManager& Picture() { return *scene.Flow().PaintableManager.Get(); }
    PictureSnapshot& Snapshot() { return *World().GetScene().FindFirstObjectByType<PictureSnapshot>(); }
    tb::render::PngImage Take() { return Snapshot().Take(); }
    // Where a point of the board lands in a snapshot, x from the left, y from the top.
    glm::ivec2 PixelOf(glm::vec3 world) {
        const auto& camera = *Snapshot().GetGameObject().GetComponent<tb::render::Camera>();
        glm::vec2 size(GameTuning::SnapshotSize);
        glm::vec3 screen = camera.WorldToScreenPoint(world, size);
        return {int(screen.x), int(size.y - 1 - screen.y)};
    }
    // Segments look up their renderer only once they become current.
    static tb::render::MeshRenderer& RendererOf(const Paintable& segment) {
        return *segment.GetGameObject().GetComponent<tb::render::MeshRenderer>();
    }
    // The middle of the segment's top face.
    glm::ivec2 PixelOf(const Paintable& segment) {
        tb::Bounds bounds = RendererOf(segment).GetMesh()->ComputeBounds();
        return PixelOf(segment.GetTransform().Position() + (bounds.Min + bounds.Max) * 0.5f);
    }
    // A tap on the shown object of that name (windows share some button names); one frame.
    void Click(const std::string& name) {
        tb::GameObject* object = nullptr;
        for (tb::GameObject* root : World().GetScene().Roots()) {
            for (tb::GameObject* candidate : root->Subtree()) {
                if (candidate->Name() == name && candidate->ActiveInHierarchy()) object = candidate;
            }
        }
        ASSERT_NE(object, nullptr) << name << " is not on screen";
        glm::vec2 at = tb::ui::RectTransformUtility::ScreenCenter(*object->GetComponent<tb::ui::RectTransform>());
        World().GetPointer().Press(at);
        World().GetPointer().Release(at);
        runner.Step();
    }
    void Play() {
        Click("GoButton");
        runner.RunUntil([this] { return Count("lifecycle", "StartGame") > 0; }, 600);
    }
    int Count(const std::string& kind, const std::string& name) const {
        std::vector<std::string> names = events.Names(kind);
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    const tb::ui::Image& ImageOf(const std::string& name) {
        return *World().GetScene().Find(name)->GetComponent<tb::ui::Image>();
    }

    tb::app::Engine engine;
    tb::test::EventCapture events;
    GameScene scene;
    tb::app::HeadlessRunner runner;

private:
    static tb::app::EngineOptions Options(const fs::path& data, int level) {
        fs::create_directories(data);
        std::ofstream(data / "store.json") << "{\"Progress\": \"{\\\"Level\\\":" << level
                                           << ",\\\"TutorialPassed\\\":true}\"}";
        tb::app::EngineOptions options;
        options.FrameSize = {90, 160};
        options.ContentFolder = TINTBALL_CONTENT_DIR;
        options.DataFolder = data;
        return options;
    }
};

class PictureLookTest : public testing::Test {
protected:
    tb::test::TempFolder temp;
};

// Unpainted, a segment shows a hint of its colour: one that stands apart from the board under it, that
// its paint visibly changes, and that tells it from the other colours. White and cream, which lie near
// the paper, and lilacs, which lie near the board, as much as the rest. Measured where the far band of
// the bands level lies, for every shipped colour.
TEST_F(PictureLookTest, EveryColourShowsAsAHintOnTheBoardThatItsPaintChanges) {
    PictureRun run(temp / "data", 3);
    Paintable& far = run.Picture().GetPaintable(2);
    tb::render::MeshRenderer& renderer = PictureRun::RendererOf(far);
    glm::ivec2 middle = run.PixelOf(far);
    renderer.SetEnabled(false);
    std::vector<glm::vec3> board = Patch(run.Take(), middle);
    renderer.SetEnabled(true);
    auto look = [&](glm::vec4 hint, bool painted) {
        tb::render::MaterialPropertyBlock block;
        block.SetColor("_HintColor", hint);
        // Painted, the surface is the colour itself under the same light.
        if (painted) {
            for (const char* share : {"_HintShare", "_StripeShare", "_RimShare"}) block.SetFloat(share, 1);
            for (const char* lift : {"_HintFloor", "_PaperGap"}) block.SetFloat(lift, 0);
        }
        renderer.SetPropertyBlock(&block);
        return Patch(run.Take(), middle);
    };
    struct Look {
        std::string Name;
        std::vector<glm::vec3> Unpainted, Painted;
    };
    std::vector<Look> looks;
    for (const std::vector<float>& authored : ShippedColours()) {
        glm::vec4 colour(authored[0], authored[1], authored[2], 1);
        std::ostringstream name;
        name << "(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
        looks.push_back({name.str(), look(colour, false), look(colour, true)});
        EXPECT_GE(Contrast(looks.back().Unpainted, board), 8) << name.str() << " against the board";
        EXPECT_GE(Contrast(looks.back().Unpainted, looks.back().Painted), 7) << name.str() << " and its paint";
    }
    // Colours plainly apart when painted are apart as hints too.
    for (const Look& a : looks) {
        for (const Look& b : looks) {
            if (&a < &b && Contrast(a.Painted, b.Painted) >= 20) {
                EXPECT_GE(Contrast(a.Unpainted, b.Unpainted), 6) << a.Name << " and " << b.Name;
            }
        }
    }
}

// The segment to paint now is marked and its mark breathes; the others keep their look, and once it
// is done the mark moves on with the game.
TEST_F(PictureLookTest, OnlyTheCurrentSegmentIsMarkedAndTheMarkMovesOnWithIt) {
    PictureRun run(temp / "data", 3);
    PaintableManager& picture = run.Picture();
    glm::ivec2 pixels[] = {run.PixelOf(picture.GetPaintable(0)), run.PixelOf(picture.GetPaintable(1)),
                           run.PixelOf(picture.GetPaintable(2))};
    // Between the mark's weakest, as a segment becomes current, and its strongest.
    auto changes = [&] {
        tb::render::PngImage weak = run.Take();
        run.runner.RunFor(CurrentSegmentMark::Period / 2);
        tb::render::PngImage strong = run.Take();
        std::vector<float> differences;
        for (glm::ivec2 pixel : pixels) differences.push_back(Difference(weak, strong, pixel));
        return differences;
    };
    std::vector<float> first = changes();
    EXPECT_GT(first[0], 5) << "the near band, current under the goal popup";
    EXPECT_LT(first[1], 0.5f);
    EXPECT_LT(first[2], 0.5f);

    run.Play();
    picture.CurrentPaintable().Fill();
    run.runner.RunUntil([&] { return picture.CurrentPaintableID() == 1; }, 120);
    std::vector<float> second = changes();
    EXPECT_LT(second[0], 0.5f) << "painted";
    EXPECT_GT(second[1], 5) << "the middle band, current now";
    EXPECT_LT(second[2], 0.5f);
    EXPECT_EQ(picture.GetPaintable(0).GetRenderer()->GetMaterial().GetFloat(tb::render::PropertyToID("_Mark")), 0);
}

// The finished picture is seen alone as the camera swings to it, then on the win card, and the
// gallery keeps it for the level; without it, or with a file it cannot read, the gallery shows the
// goal picture.
TEST_F(PictureLookTest, TheFinishedPictureIsSeenAloneThenOnTheWinCardAndKeptForTheGallery) {
    {
        PictureRun run(temp / "data", 1);
        run.Play();
        auto& hud = run.Get<UI::HUD::HudManager>();
        run.Picture().CurrentPaintable().Fill();
        run.runner.RunUntil([&] { return run.Count("signal", "ImagePaintedPreCameraSig") > 0; }, 120);
        run.runner.RunFor(0.35);
        EXPECT_TRUE(hud.GetGameObject().ActiveSelf());
        run.runner.RunFor(0.1);
        EXPECT_FALSE(hud.GetGameObject().ActiveSelf()) << "gone as the camera swings to the picture";
        fs::path file = run.Get<Game::PaintingStore>().FileOf(1);
        ASSERT_TRUE(fs::is_regular_file(file));
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        tb::render::PngImage kept = tb::render::DecodePng(bytes, 1024);
        EXPECT_EQ(kept.Width, GameTuning::SnapshotSize / 2);
        EXPECT_EQ(kept.Height, GameTuning::SnapshotSize / 2);
        EXPECT_EQ(kept.Rgba[3], 0) << "a clear corner";
        size_t centre = (static_cast<size_t>(kept.Height / 2) * kept.Width + kept.Width / 2) * 4;
        EXPECT_EQ(kept.Rgba[centre + 3], 255);
        run.runner.RunFor(1.4);
        ASSERT_TRUE(run.World().GetScene().Find("WinPopup")->ActiveSelf());
        const tb::render::Texture* card = run.ImageOf("Painting").GetSprite().Texture();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Width(), GameTuning::SnapshotSize) << "the picture as it was taken";
    }
    PictureRun run(temp / "data", 3);
    run.Play();
    run.Click("GalleryButton");
    const auto& levels = run.Get<Catalogs::LevelCatalog>();
    auto listed = [&](int level) {
        tb::GameObject& items = *run.World().GetScene().Find("Items");
        return items.GetTransform().GetChild(level - 1)->GetChild(0)->GetGameObject().GetComponent<tb::ui::Image>()
            ->GetSprite()
            .Texture();
    };
    const tb::render::Texture* painting = listed(1);
    ASSERT_NE(painting, nullptr);
    EXPECT_NE(painting, levels.GetInfoByLevel(1).GoalIco.Texture());
    EXPECT_EQ(painting->Width(), GameTuning::SnapshotSize / 2);
    EXPECT_EQ(listed(2), levels.GetInfoByLevel(2).GoalIco.Texture()) << "never painted";

    std::ofstream(run.Get<Game::PaintingStore>().FileOf(1), std::ios::trunc) << "scribbles";
    tb::test::LogCapture log;
    run.Click("CloseButton");
    run.Click("GalleryButton");
    EXPECT_EQ(listed(1), levels.GetInfoByLevel(1).GoalIco.Texture());
    EXPECT_THAT(log.Texts(tb::LogLevel::Warning), testing::ElementsAre(testing::HasSubstr("painting-1.png")));
}

}  // namespace
}  // namespace Pomrel::Scene
