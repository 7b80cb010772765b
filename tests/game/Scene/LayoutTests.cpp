#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/DI/SceneLifetimeScope.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Gameplay/Camera/FollowFraming.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "Scene/GameScene.h"
#include "Scene/GameTuning.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/ScriptedClick.h"
#include "engine/core/Pointer.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "tests/engine/services/EventCapture.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace Pomrel::Scene {
namespace {

namespace fs = std::filesystem;
using tb::ui::Rect;

// The screens the game must serve, with the density and the covered edges such a screen has.
struct Screen {
    const char* Name;
    glm::ivec2 Size;
    float Dpi;
    glm::vec4 Insets;  // left, bottom, right, top
};

const Screen kScreens[] = {
    {"small phone", {540, 960}, 240, {0, 0, 0, 0}},
    {"phone", {1080, 2340}, 420, {0, 63, 0, 132}},
    {"phone on its side", {2340, 1080}, 420, {132, 48, 0, 0}},
    {"desktop window", {1280, 720}, 96, {0, 0, 0, 0}},
    {"tablet", {1536, 2048}, 320, {0, 40, 0, 48}},
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.Name << " " << screen.Size.x << "x" << screen.Size.y << " at " << screen.Dpi << " dpi";
}

// The same screen turned a quarter: the notch goes with the phone's top.
Screen Turned(const Screen& screen) {
    return {screen.Name, {screen.Size.y, screen.Size.x}, screen.Dpi,
            {screen.Insets.w, screen.Insets.x, screen.Insets.y, screen.Insets.z}};
}

tb::app::EngineOptions Options(const fs::path& data, const Screen& screen) {
    tb::app::EngineOptions options;
    options.FrameSize = screen.Size;
    options.ContentFolder = TINTBALL_CONTENT_DIR;
    options.DataFolder = data;
    options.SafeAreaInsets = screen.Insets;
    options.Dpi = screen.Dpi;
    return options;
}

// The game scene on one screen, played by scripted clicks as a person's taps.
class LayoutRun {
public:
    LayoutRun(const fs::path& data, const Screen& screen, const char* catalog, bool autoplay = false)
        : engine(Options(data, screen)),
          events(engine.GetWorld().GetEvents()),
          scene(GameScene::Build(engine.GetWorld(),
                                 {.ContentFolder = TINTBALL_CONTENT_DIR, .LevelCatalog = catalog, .Autoplay = autoplay})),
          runner(engine.GetWorld()),
          screen(screen) {
        // Layout and taps need no pictures: a software GPU would take seconds for each frame this size.
        engine.Render().SetDrawCondition([] { return false; });
        runner.Step();
    }

    tb::World& World() { return engine.GetWorld(); }
    template <class T>
    T& Get() {
        return World().GetScene().FindFirstObjectByType<DI::SceneLifetimeScope>()->GetContainer()->Resolve<T>();
    }
    tb::GameObject* Shown(const std::string& name) {
        for (tb::GameObject* root : World().GetScene().Roots()) {
            for (tb::GameObject* object : root->Subtree()) {
                if (object->Name() == name && object->ActiveInHierarchy()) return object;
            }
        }
        return nullptr;
    }
    // Frames that are not drawn leave the layout as the last tap left it: as a drawn frame does, first.
    void Relayout() {
        for (tb::ui::Canvas* canvas : World().GetScene().FindObjectsByType<tb::ui::Canvas>()) {
            if (canvas->IsActiveAndEnabled()) canvas->Refresh();
        }
    }
    Rect ScreenRect(const std::string& name) {
        Relayout();
        return Shown(name)->GetComponent<tb::ui::RectTransform>()->ScreenRect();
    }
    // A tap through the pointer at the object's centre, as a script gives it; then the popups settle.
    bool Click(const std::string& name, double settle = 0.5) {
        bool clicked = tb::app::ScriptedClick::Click(World(), name);
        runner.RunFor(settle);
        return clicked;
    }
    int Count(const std::string& kind, const std::string& name) const {
        int n = 0;
        for (const tb::Event& e : events.Events()) n += e.Kind == kind && e.Name == name;
        return n;
    }
    void Play() {
        int started = Count("lifecycle", "StartGame");
        ASSERT_TRUE(Click("GoButton", 0));
        ASSERT_TRUE(runner.RunUntil([&] { return Count("lifecycle", "StartGame") > started; }, 600));
    }
    void FinishPicture() {
        while (Count("signal", "ImagePainted") == 0) {
            int painted = Count("signal", "SegmentPainted");
            scene.Flow().PaintableManager->CurrentPaintable().Fill();
            ASSERT_TRUE(runner.RunUntil([&] { return Count("signal", "SegmentPainted") > painted; }, 180));
            runner.RunFor(1.2);  // the poof and the drop onto the next segment
        }
        ASSERT_TRUE(runner.RunUntil([&] { return Shown("ContinueButton") != nullptr; }, 300));
    }
    void Resize(const Screen& to) {
        screen = to;
        World().GetSubsystem<tb::render::RenderSystem>().Device().ResizeHeadlessFrame(to.Size);
        World().GetScreen().SetSafeAreaInsets(to.Insets);
        runner.RunFor(0.1);
    }
    Rect SafeRect() const {
        glm::vec2 size(screen.Size);
        return {{screen.Insets.x, screen.Insets.y},
                size - glm::vec2(screen.Insets.x + screen.Insets.z, screen.Insets.y + screen.Insets.w)};
    }
    float MinimumTargetPixels() const { return 48 * screen.Dpi / 160; }
    // From the camera to the point it follows over the ball.
    float CameraDistance() {
        auto& camera = *World().GetScene().FindFirstObjectByType<tb::render::Camera>();
        return glm::distance(camera.GetTransform().Position(),
                             World().GetScene().Find("PlayerCameraTarget")->GetTransform().Position());
    }

    tb::app::Engine engine;
    tb::test::EventCapture events;
    GameScene scene;
    tb::app::HeadlessRunner runner;
    Screen screen;
};

bool Inside(const Rect& inner, const Rect& outer) {
    const float slack = 0.5f;
    return inner.Min.x >= outer.Min.x - slack && inner.Min.y >= outer.Min.y - slack &&
           inner.Max().x <= outer.Max().x + slack && inner.Max().y <= outer.Max().y + slack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.Min.x < b.Max().x && b.Min.x < a.Max().x && a.Min.y < b.Max().y && b.Min.y < a.Max().y;
}

bool IsAtOrUnder(const tb::GameObject* hit, const tb::GameObject& object) {
    for (const tb::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        if (&t->GetGameObject() == &object) return true;
    }
    return false;
}

const tb::GameObject& RootOf(const tb::GameObject& object) {
    const tb::Transform* t = &object.GetTransform();
    while (t->Parent()) t = t->Parent();
    return t->GetGameObject();
}

// Every shown button under `window`: inside the safe area, a fingertip or more across, and the first
// thing a tap at its centre meets, never the HUD.
void ExpectButtonsReachable(LayoutRun& run, const std::string& window) {
    tb::GameObject* root = run.Shown(window);
    ASSERT_NE(root, nullptr) << window << " is not shown";
    const auto& events = run.World().GetSubsystem<tb::ui::EventSystem>();
    int buttons = 0;
    for (tb::GameObject* object : root->Subtree()) {
        auto* button = object->GetComponent<tb::ui::Button>();
        if (!button || !object->ActiveInHierarchy() || object->Name() == "ImageView") continue;
        ++buttons;
        auto& rect = *object->GetComponent<tb::ui::RectTransform>();
        run.Relayout();
        Rect on = rect.ScreenRect();
        EXPECT_TRUE(Inside(on, run.SafeRect())) << window << "'s " << object->Name() << " leaves the safe area";
        EXPECT_GE(std::min(on.Size.x, on.Size.y), run.MinimumTargetPixels() - 0.5f)
            << window << "'s " << object->Name() << " is under 48 dp";
        tb::GameObject* hit = events.Raycast(tb::ui::RectTransformUtility::ScreenCenter(rect));
        EXPECT_TRUE(IsAtOrUnder(hit, *object)) << window << "'s " << object->Name() << " is covered by "
                                               << (hit ? hit->Name() : "nothing");
        EXPECT_NE(hit ? RootOf(*hit).Name() : "", "Hud") << window << "'s " << object->Name();
    }
    EXPECT_GT(buttons, 0) << window;
}

// The HUD keeps to the safe area, its level texts apart and within their rectangles, its buttons a
// fingertip across, and none of it over the ball.
void ExpectHudAroundTheBall(LayoutRun& run) {
    for (const char* name : {"LevelProgress", "SegmentProgress", "SettingsButton"}) {
        ASSERT_NE(run.Shown(name), nullptr) << name;
        EXPECT_TRUE(Inside(run.ScreenRect(name), run.SafeRect())) << name << " leaves the safe area";
    }
    EXPECT_GE(run.ScreenRect("SettingsButton").Size.x, run.MinimumTargetPixels() - 0.5f);
    const char* texts[] = {"CurrentLevel", "ImagePercent", "NextLevel"};
    for (int i = 0; i < 3; ++i) {
        auto& text = *run.Shown(texts[i])->GetComponent<tb::ui::Text>();
        EXPECT_LE(text.RenderedWidth(), text.GetRectTransform().GetRect().Size.x + 0.5f) << texts[i];
        if (i > 0) {
            EXPECT_FALSE(Overlap(run.ScreenRect(texts[i - 1]), run.ScreenRect(texts[i]))) << texts[i];
        }
    }
    auto& camera = *run.World().GetScene().FindFirstObjectByType<tb::render::Camera>();
    glm::vec3 ball = run.scene.Ball().GetTransform().Position();
    glm::vec2 onScreen(camera.WorldToScreenPoint(ball, glm::vec2(run.screen.Size)));
    Rect frame{{0, 0}, glm::vec2(run.screen.Size)};
    EXPECT_TRUE(frame.Contains(onScreen)) << "the ball is in view";
    for (const char* name : {"LevelProgress", "SegmentProgress", "SettingsButton"})
        EXPECT_FALSE(run.ScreenRect(name).Contains(onScreen)) << name << " covers the ball";
}

class LayoutTest : public testing::TestWithParam<Screen> {
protected:
    tb::test::TempFolder temp;
};

// A level from its goal to the next one's on each screen, the settings, the exit window and the gallery
// opened on the way, and the screen turned mid-level and back.
TEST_P(LayoutTest, EveryWindowFitsAndAnswersItsTapsAndALevelPlaysToTheNext) {
    LayoutRun run(temp.Path() / "data", GetParam(), "levels/test/catalog.json");
    tb::test::LogCapture log;
    run.runner.RunFor(0.5);
    ExpectButtonsReachable(run, "GoalPopup");
    run.Play();
    run.runner.RunFor(2.5);  // the ball lands and the camera follows it
    ExpectHudAroundTheBall(run);

    ASSERT_TRUE(run.Click("SettingsButton"));
    ExpectButtonsReachable(run, "Settings");
    ASSERT_TRUE(run.Click("CloseButton"));
    ASSERT_NE(run.Shown("SettingsButton"), nullptr) << "the HUD is back";
    run.World().GetKeyboard().Press(tb::Key::Escape);
    run.runner.Step();
    run.World().GetKeyboard().Release(tb::Key::Escape);
    run.runner.RunFor(0.5);
    ExpectButtonsReachable(run, "ExitWindow");
    EXPECT_FALSE(run.Click("SettingsButton")) << "the HUD shown again stays under the exit window";
    ASSERT_TRUE(run.Click("ExitContinueButton"));

    const Screen upright = run.screen;
    const float before = run.CameraDistance();
    run.Resize(Turned(upright));
    run.runner.RunFor(1.5);
    ExpectHudAroundTheBall(run);
    // Nearer on a wide screen, so that the picture does not shrink to the middle of it.
    auto share = [](glm::ivec2 size) { return Gameplay::Camera::FollowFraming::Share(float(size.x) / float(size.y)); };
    EXPECT_NEAR(run.CameraDistance() / before, share(run.screen.Size) / share(upright.Size), 0.03f);
    run.Resize(upright);

    run.FinishPicture();
    run.runner.RunFor(2.0);  // the count reaches 100 %
    ExpectButtonsReachable(run, "WinPopup");
    ASSERT_TRUE(run.Click("ContinueButton"));
    EXPECT_EQ(run.scene.Flow().PaintableManager->GetGameObject().Name(), "halves");
    ExpectButtonsReachable(run, "GoalPopup");
    run.Play();
    ASSERT_TRUE(run.Click("GalleryButton"));
    ExpectButtonsReachable(run, "Gallery");
    ASSERT_TRUE(run.Click("CloseButton"));
    EXPECT_EQ(run.Shown("Gallery"), nullptr);
    EXPECT_EQ(log.Texts(tb::LogLevel::Warning).size(), 1u) << "only the refused tap on the HUD";
    EXPECT_EQ(log.Texts(tb::LogLevel::Error).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, testing::ValuesIn(kScreens), [](const auto& info) {
    std::string name = std::to_string(info.param.Size.x) + "x" + std::to_string(info.param.Size.y);
    return name;
});

// From level 9 on the level texts are longer; up to five digits they stay apart and whole.
TEST(LayoutTexts, TheHudsLevelTextsNeverTouchAtAnyLevel) {
    tb::test::TempFolder temp;
    for (const Screen& screen : {kScreens[0], kScreens[2]}) {
        std::optional<LayoutRun> run;
        run.emplace(temp.Path() / "data", screen, "levels/test/catalog.json");
        run->Play();
        for (int level : {9, 10, 99, 100, 12345}) {
            auto& progress = run->Get<Game::ISaveLoadService>().PlayerProgress();
            progress.Level = level;
            run->Get<Game::ISaveLoadService>().SaveProgress();
            run->scene.Flow().LoadNextLevel();
            run->runner.Step();
            run->Play();
            SCOPED_TRACE(testing::Message() << screen.Name << ", level " << level);
            const char* texts[] = {"CurrentLevel", "ImagePercent", "NextLevel"};
            for (int i = 0; i < 3; ++i) {
                auto& text = *run->Shown(texts[i])->GetComponent<tb::ui::Text>();
                EXPECT_LE(text.RenderedWidth(), text.GetRectTransform().GetRect().Size.x + 0.5f) << texts[i];
                if (i > 0) {
                    EXPECT_FALSE(Overlap(run->ScreenRect(texts[i - 1]), run->ScreenRect(texts[i])));
                }
            }
        }
    }
}

// The pictures of docs/screenshots: the goal popup, play, the win card and the gallery on a phone held
// both ways up and on a tablet, played by the built-in player from a record at level 13 (twelve
// pictures in the gallery). tools/screenshots copies them from the test's folder into
// docs/screenshots.
TEST(LayoutScreenshots, TheGoalPlayTheWinAndTheGalleryOnPhonesBothWaysUpAndATablet) {
    tb::test::TempFolder temp;
    for (const Screen& screen : {kScreens[1], kScreens[2], kScreens[4]}) {
        SCOPED_TRACE(screen.Name);
        fs::path folder = fs::path(TINTBALL_TEST_OUTPUT_DIR) / "screens" /
                          (std::to_string(screen.Size.x) + "x" + std::to_string(screen.Size.y));
        fs::create_directories(folder);
        fs::path data = temp.Path() / screen.Name;
        fs::create_directories(data);
        std::ofstream(data / "store.json") << R"({"Progress": "{\"Level\":13,\"TutorialPassed\":true}"})";
        LayoutRun run(data, screen, "levels/catalog.json", true);
        auto& render = run.World().GetSubsystem<tb::render::RenderSystem>();
        run.runner.RunFor(0.4);
        render.CapturePng(folder / "goal.png");
        ASSERT_TRUE(run.runner.RunUntil([&] { return run.Count("lifecycle", "StartGame") > 0; }, 600));
        run.runner.RunFor(9);
        render.CapturePng(folder / "play.png");
        ASSERT_TRUE(run.runner.RunUntil([&] { return run.Shown("ContinueButton") != nullptr; }, 240 * 60));
        run.runner.RunFor(GameTuning::WinFillSeconds + 0.2);
        render.CapturePng(folder / "win.png");
        ASSERT_TRUE(run.runner.RunUntil([&] { return run.Count("lifecycle", "StartGame") > 1; }, 600));
        ASSERT_TRUE(run.Click("GalleryButton", 1.0));
        render.CapturePng(folder / "gallery.png");
        for (const char* shot : {"goal.png", "play.png", "win.png", "gallery.png"})
            EXPECT_TRUE(fs::exists(folder / shot)) << shot;
    }
}

}  // namespace
}  // namespace Pomrel::Scene
