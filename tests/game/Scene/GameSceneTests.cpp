#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <cmath>
#include <optional>
#include <cstdint>
#include <vector>
#include <string>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/UI/HUD/PaintButton.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/AudioService.h"
#include "CodeBase/DI/GameLifetimeScope.h"
#include "CodeBase/DI/SceneLifetimeScope.h"
#include "CodeBase/Game/EventBusEvents/ImagePainted.h"
#include "CodeBase/Game/EventBusEvents/SegmentPainted.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SaveLoad/PaintingStore.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/PlayerVFX/LiquidParticleController.h"
#include "CodeBase/Gameplay/Rules/Rules.h"
#include "CodeBase/Gameplay/Services/InputService.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/ArgumentError.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "CodeBase/UI/Popups/PopupPayloads.h"
#include "Scene/AutoPlayer.h"
#include "Scene/GameScene.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/camera/Animator.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "tests/engine/services/EventCapture.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;

namespace Pomrel::Scene {
namespace {

namespace fs = std::filesystem;

// The frame size fixes the pixel coordinates used by the pointer tests, so changing it moves what
// their presses hit.
tb::app::EngineOptions HeadlessOptions(const fs::path& data) {
    tb::app::EngineOptions options;
    options.FrameSize = {90, 160};
    options.ContentFolder = TINTBALL_CONTENT_DIR;
    options.DataFolder = data;
    return options;
}

// One run of the game scene on the headless engine with the shipped levels (slab: 1 segment, halves: 2,
// bands: 3), 1/60 s frames; without the built-in player tests press the buttons and paint themselves.
class GameRun {
public:
    GameRun(const fs::path& data, bool autoplay)
        : engine(HeadlessOptions(data)),
          events(engine.GetWorld().GetEvents()),
          scene(GameScene::Build(engine.GetWorld(), {.ContentFolder = TINTBALL_CONTENT_DIR, .LevelCatalog = "levels/test/catalog.json", .Autoplay = autoplay})),
          runner(engine.GetWorld()) {
        // One frame is stepped here, so a test begins with the goal popup already shown.
        runner.Step();
    }

    tb::World& World() { return engine.GetWorld(); }
    tb::di::Container& SceneScope() {
        return *World().GetScene().FindFirstObjectByType<DI::SceneLifetimeScope>()->GetContainer();
    }
    template <class T>
    T& Get() {
        return SceneScope().Resolve<T>();
    }
    PaintableManager& Picture() { return *scene.Flow().PaintableManager.Get(); }
    // The object of that name that is on screen: windows share some button names.
    tb::GameObject* Shown(const std::string& name) {
        for (tb::GameObject* root : World().GetScene().Roots()) {
            for (tb::GameObject* object : root->Subtree()) {
                if (object->Name() == name && object->ActiveInHierarchy()) return object;
            }
        }
        return nullptr;
    }
    // A tap at the centre of the shown object of that name, as a finger gives it; one frame.
    void Click(const std::string& name) {
        tb::GameObject* object = Shown(name);
        ASSERT_NE(object, nullptr) << name << " is not on screen";
        glm::vec2 at = tb::ui::RectTransformUtility::ScreenCenter(*object->GetComponent<tb::ui::RectTransform>());
        World().GetPointer().Press(at);
        World().GetPointer().Release(at);
        runner.Step();
    }
    const tb::ui::Text& TextOf(const std::string& name) {
        return *World().GetScene().Find(name)->GetComponent<tb::ui::Text>();
    }
    // Go, then the preview until play starts.
    void Play() {
        Click("GoButton");
        runner.RunUntil([this] { return Count("lifecycle", "StartGame") > started; }, 600);
        ++started;
    }
    // Floods the current segment and lets the next poll find it.
    void FinishCurrentSegment() {
        Picture().CurrentPaintable().Fill();
        runner.RunUntil([this, painted = Count("signal", "SegmentPainted")] {
            return Count("signal", "SegmentPainted") > painted;
        }, 120);
    }
    int Count(const std::string& kind, const std::string& name) const {
        int n = 0;
        for (const tb::Event& e : events.Events()) n += e.Kind == kind && e.Name == name;
        return n;
    }
    std::optional<double> TimeOf(const std::string& kind, const std::string& name) const {
        for (const tb::Event& e : events.Events()) {
            if (e.Kind == kind && e.Name == name) return e.T;
        }
        return std::nullopt;
    }
    // Down in one frame, up in the next.
    void PressKey(tb::Key key) {
        World().GetKeyboard().Press(key);
        runner.Step();
        World().GetKeyboard().Release(key);
        runner.Step();
    }
    // Go, every segment in turn, and the win sequence up to the win popup.
    void PlayToTheEnd() {
        Play();
        for (int segments = Picture().PaintablesCount(); segments > 0; --segments) {
            FinishCurrentSegment();
            runner.RunFor(1.2);  // the poof, and the drop onto the next segment
        }
        int finished = Count("lifecycle", "FinishGame");
        runner.RunUntil([&] { return Count("lifecycle", "FinishGame") > finished; }, 300);
    }
    int Shows(const std::string& popup) const {
        int n = 0;
        for (const tb::Event& e : events.Events()) {
            const tb::EventValue* type = tb::test::EventCapture::Field(e, "type");
            n += e.Kind == "popup" && e.Name == "Show" && type && *type == tb::EventValue(popup);
        }
        return n;
    }
    // The segments announced as painted from the event `from` on, by index.
    std::vector<int64_t> PaintedSegments(size_t from) const {
        std::vector<int64_t> ids;
        for (size_t i = from; i < events.Events().size(); ++i) {
            const tb::Event& e = events.Events()[i];
            if (e.Kind == "signal" && e.Name == "SegmentPainted")
                ids.push_back(std::get<int64_t>(*tb::test::EventCapture::Field(e, "SegmentID")));
        }
        return ids;
    }
    void StoreLevel(int level) {
        Get<Game::ISaveLoadService>().PlayerProgress().Level = level;
        Get<Game::ISaveLoadService>().SaveProgress();
    }

    // The order of these members matters. The capture is attached before the scene is built, so
    // events raised during building are recorded. Destruction runs backwards, so the engine goes
    // last, after the objects built from its world.
    tb::app::Engine engine;
    tb::test::EventCapture events;
    GameScene scene;
    tb::app::HeadlessRunner runner;
    int started = 0;
};

// Only one engine can exist at a time: a test that needs another run ends the first.
class GameSceneTest : public testing::Test {
protected:
    // Later runs take the first one's place, so `run` names whichever is current.
    GameRun& Restart(bool autoplay = false) {
        // The old engine has to be gone before the next is built. The data folder stays, so the
        // new run loads what the old one saved.
        current.reset();
        return current.emplace(temp / "data", autoplay);
    }

    // `run` must stay last: its initialiser calls Restart, which already uses the folder and the
    // optional. On teardown the run also ends before the folder object does.
    tb::test::TempFolder temp;
    std::optional<GameRun> current;
    GameRun& run = Restart();
};

template <class T>
T* In(tb::di::Container& scope) {
    // Returning the address lets a test compare identity, to show that the scope hands out the
    // scene's own object and not a second one.
    return &scope.Resolve<T>();
}

// The real scene's wiring; the order and sharing of the scopes themselves are the DI tests'.
TEST_F(GameSceneTest, TheScopesOfferTheScenesObjectsAndTheAdapterOpensTheWinPopup) {
    tb::di::Container& sceneScope = run.SceneScope();
    EXPECT_EQ(sceneScope.Parent(),
              run.World().GetScene().FindFirstObjectByType<DI::GameLifetimeScope>()->GetContainer());
    EXPECT_EQ(In<Catalogs::LevelCatalog>(sceneScope)->Levels.size(), 3u);
    EXPECT_EQ(run.World().GetScene().FindObjectsByType<Game::GameManager>().size(), 1u);
    EXPECT_EQ(In<Game::SceneEntryPoint>(sceneScope), &run.scene.Flow());
    EXPECT_EQ(In<Gameplay::Player::Player>(sceneScope), &run.scene.Ball());
    auto& rules = *run.World().GetScene().FindFirstObjectByType<Gameplay::Rules::Rules>();
    EXPECT_EQ(In<Gameplay::Rules::ImagePaintedRule>(sceneScope), &rules.ImagePaintedRule);
    EXPECT_EQ(In<Gameplay::Rules::SegmentPaintedRule>(sceneScope), &rules.SegmentPaintedRule);
    // Invoking the rule's event by hand skips painting and the timeline, so only the link from the
    // rule to the popup is tested.
    rules.ImagePaintedRule.ImagePainted.Invoke();
    EXPECT_TRUE(run.World().GetScene().Find("WinPopup")->ActiveSelf());
}

// The one-segment picture: its first completion finishes the level, on the rules' timeline.
TEST_F(GameSceneTest, ALevelRunsFromItsGoalToTheWinPopupOnTheRulesTimeline) {
    EXPECT_EQ(run.Count("popup", "Show"), 1);
    EXPECT_EQ(run.scene.Ball().GetTransform().Position().y, Game::SceneEntryPoint::BallStartHeight);
    run.Play();
    EXPECT_EQ(run.Count("signal", "PaintStartedSig"), 1);
    EXPECT_TRUE(run.scene.Ball().Enabled());
    run.FinishCurrentSegment();
    double painted = *run.TimeOf("signal", "ImagePainted");
    // An optional is compared with a plain number here, so a missing event fails the check instead
    // of being dereferenced.
    EXPECT_EQ(run.TimeOf("signal", "SegmentPainted"), painted);
    EXPECT_EQ(run.TimeOf("save", "Progress"), painted) << "the level is saved at once";
    EXPECT_EQ(run.Get<Game::ISaveLoadService>().PlayerProgress().Level, 2);
    EXPECT_EQ(run.TimeOf("signal", "ImagePaintedPreCameraSig"), painted);

    auto& animator = *run.World().GetScene().FindFirstObjectByType<tb::camera::Animator>();
    // The two samples lie on either side of the camera's switch: it still follows the ball 0.35 s
    // after completion and shows the full picture at 0.45 s.
    run.runner.RunFor(0.35);
    EXPECT_EQ(animator.CurrentStateName(), "PlayerFollow");
    run.runner.RunFor(0.1);
    EXPECT_EQ(animator.CurrentStateName(), "ShowFullPicture");
    run.runner.RunUntil([&] { return run.Count("lifecycle", "FinishGame") > 0; }, 200);
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s, about 0.017 s, since
    // events can only fall on frames.
    for (const char* name : {"LevelCompleted"}) EXPECT_NEAR(*run.TimeOf("analytics", name), painted + 1.7, 0.02);
    EXPECT_NEAR(*run.TimeOf("signal", "ImagePaintedSignal"), painted + 1.7, 0.02);
    EXPECT_NEAR(*run.TimeOf("lifecycle", "FinishGame"), painted + 1.7, 0.02);
    EXPECT_TRUE(run.World().GetScene().Find("WinPopup")->ActiveSelf());

    run.runner.RunFor(0.5);
    run.Click("ContinueButton");
    // The level saved at completion is 2, so the button's single frame is enough to load the
    // second entry.
    EXPECT_EQ(run.Picture().GetGameObject().Name(), "halves");
    EXPECT_TRUE(run.World().GetScene().Find("GoalPopup")->ActiveSelf());
    EXPECT_FALSE(run.World().GetScene().Find("WinPopup")->ActiveSelf());
    EXPECT_TRUE(run.Get<UI::HUD::HudManager>().GetGameObject().ActiveSelf());
}

// Under the goal popup and through the preview the ball waits hidden where the level flow put it;
// painting starts with its drop onto the first segment, greeted by one landing tap.
TEST_F(GameSceneTest, TheBallWaitsHiddenUntilPaintingStartsAndThenDropsOntoTheFirstSegment) {
    Gameplay::Player::Player& ball = run.scene.Ball();
    run.runner.RunFor(2);
    EXPECT_FALSE(ball.Renderer->Enabled());
    EXPECT_EQ(ball.GetTransform().Position().y, Game::SceneEntryPoint::BallStartHeight) << "parked, not fallen";
    run.Play();
    EXPECT_TRUE(ball.Renderer->Enabled());
    const Paintable& first = run.Picture().CurrentPaintable();
    // A segment without a spawn point of its own falls back to its transform's position.
    glm::vec3 spawn = first.SpawnPosition() ? first.SpawnPosition()->Position() : first.GetTransform().Position();
    // The tolerance leaves no room for falling, so this has to be read on the frame in which play
    // starts.
    EXPECT_NEAR(glm::distance(ball.GetTransform().Position(), spawn + glm::vec3(0, 8, 0)), 0, 1e-4f);
    run.runner.RunFor(2);
    EXPECT_LT(ball.GetTransform().Position().y, 1.5f) << "landed";
    EXPECT_THAT(run.events.Names("haptic"), ElementsAre("Light"));
}

// A lost GPU mid-level (a device reset) right after a measurement: the next frame is the frame before,
// paint, particles and interface included, and the level plays on to its end.
TEST_F(GameSceneTest, ADeviceResetMidLevelDrawsTheSameFrameAndPlayGoesOn) {
    GameRun& played = Restart(true);
    tb::render::RenderSystem& render = played.engine.Render();
    render.SetDrawCondition([] { return false; });  // drawn only here
    // Stopped in the frame of a measurement that found a fifth of the segment painted.
    auto measuredFifth = [&] {
        const std::vector<tb::Event>& events = played.events.Events();
        int frame = played.World().GetTime().FrameCount();
        for (auto e = events.rbegin(); e != events.rend() && e->Frame == frame; ++e) {
            const tb::EventValue* fill = played.events.Field(*e, "FillPercent");
            if (e->Name == "SegmentFillPercentChanged" && fill && std::get<double>(*fill) >= 20) return true;
        }
        return false;
    };
    ASSERT_TRUE(played.runner.RunUntil(measuredFifth, 60 * 60));
    render.RenderFrame();
    std::vector<uint8_t> before = render.Device().ReadFrame();
    render.Device().Reset();
    render.RenderFrame();
    std::vector<uint8_t> after = render.Device().ReadFrame();
    ASSERT_EQ(after.size(), before.size());
    size_t apart = 0;
    for (size_t i = 0; i < after.size(); ++i) apart += after[i] != before[i];
    EXPECT_EQ(apart, 0u) << "bytes that differ";
    played.runner.RunUntil([&] { return played.Count("signal", "ImagePainted") > 0; }, 60 * 60);
    EXPECT_EQ(played.Count("signal", "ImagePainted"), 1);
}

// Resets in the unhappy orders: while a reloaded level's old picture waits for the end of its frame to
// go, and right after it went; the level plays on (the sanitized build checks what is touched).
TEST_F(GameSceneTest, ADeviceResetDuringALevelReloadRestoresOnlyWhatStillExists) {
    tb::render::GraphicsDevice& device = run.engine.Render().Device();
    run.Play();
    run.Picture().CurrentPaintable().Fill();
    run.runner.RunFor(1);
    run.scene.Flow().LoadNextLevel();
    device.Reset();  // the old picture is still there, to be destroyed at the end of the frame
    run.runner.Step();
    device.Reset();
    run.Play();
    EXPECT_EQ(run.Count("signal", "PaintStartedSig"), 2);
    run.runner.RunFor(1);
    EXPECT_EQ(device.TakeGlError(), "");
}

// The trail listens to segment changes only during play, which starts after a level's first one.
TEST_F(GameSceneTest, EachLevelsTrailTakesTheColourOfItsFirstSegment) {
    auto* trail = run.World().GetScene().FindFirstObjectByType<Gameplay::PlayerVFX::LiquidParticleController>();
    auto& drops = *trail->GetComponent<tb::particles::ParticleSystem>();
    // Both levels are played in the same run, so the second pass also shows that the colour left
    // by the first is replaced.
    for (int level : {1, 2}) {
        run.StoreLevel(level);
        run.scene.Flow().LoadNextLevel();
        run.runner.Step();
        run.Play();
        EXPECT_EQ(drops.Main().StartColor.Min, run.Picture().CurrentPaintable().color) << "level " << level;
    }
}

TEST_F(GameSceneTest, TimeStandingStillHaltsTheWinSequenceAfterItsFirstStep) {
    run.Play();
    run.FinishCurrentSegment();
    // The first signal came in the same frame as the completion, so it is already counted. The
    // runner's frames go on for five seconds, but the later steps wait on scaled time.
    run.World().GetTime().SetTimeScale(0);
    run.runner.RunFor(5);
    EXPECT_EQ(run.Count("signal", "ImagePaintedPreCameraSig"), 1);
    EXPECT_EQ(run.Count("analytics", "LevelCompleted"), 0);
    run.World().GetTime().SetTimeScale(1);
    // The sequence needs 1.7 s after completion, so 1.8 s of moving time is just enough to finish
    // it.
    run.runner.RunFor(1.8);
    EXPECT_EQ(run.Count("analytics", "LevelCompleted"), 1);
}

TEST_F(GameSceneTest, TheRulesIgnoreTheirSignalsOnceTheGameIsFinished) {
    run.Play();
    run.FinishCurrentSegment();
    // Two seconds cover the 1.7 s win sequence, so the game is finished before the signals are
    // repeated.
    run.runner.RunFor(2);
    ASSERT_EQ(run.Count("lifecycle", "FinishGame"), 1);
    auto& bus = run.Get<Game::SignalBus>();
    Game::SegmentPainted last{};
    bus.Raise(last);
    bus.Raise<Game::ImagePainted>();
    // A second win sequence would have the same two seconds to show itself, so the unchanged
    // counts below mean that none began.
    run.runner.RunFor(2);
    EXPECT_EQ(run.Count("save", "Progress"), 1);
    EXPECT_EQ(run.Count("signal", "ImagePaintedPreCameraSig"), 1);
    EXPECT_EQ(run.Get<Game::ISaveLoadService>().PlayerProgress().Level, 2);
}

// Stored levels 1..5 with three entries: slab, halves, bands, slab, halves; the popup shows the number
// as stored, with the entry's goal picture.
TEST_F(GameSceneTest, LevelsPastTheLastEntryStartTheCatalogueAgain) {
    const auto& catalog = run.Get<Catalogs::LevelCatalog>();
    const char* expected[] = {"slab", "halves", "bands", "slab", "halves"};
    auto& goalImage = *run.World().GetScene().Find("GoalImage")->GetComponent<tb::ui::Image>();
    auto& levelText = *run.World().GetScene().Find("LevelText")->GetComponent<tb::ui::Text>();
    for (int level : {1, 2, 3, 4, 5, 13}) {
        run.StoreLevel(level);
        run.scene.Flow().LoadNextLevel();
        run.runner.Step();
        int entry = (level - 1) % 3;
        EXPECT_EQ(run.Picture().GetGameObject().Name(), expected[entry]) << level;
        EXPECT_EQ(goalImage.GetSprite().Texture(), catalog.GetInfoByLevel(level).GoalIco.Texture()) << level;
        EXPECT_EQ(levelText.GetText(), "Level <color=yellow>" + std::to_string(level) + "</color>");
    }
    EXPECT_EQ(run.World().GetScene().FindObjectsByType<PaintableManager>().size(), 1u)
        << "each load leaves only its own picture";
}

// L mid-play: the old picture goes with its polling, and only the new one's task measures.
TEST_F(GameSceneTest, ReloadingALevelMidPlayLeavesNoPollingOfTheOldPicture) {
    // Level 3 has three segments, so finishing one moves play to the second and leaves the level
    // unfinished when it is reloaded.
    run.StoreLevel(3);
    run.scene.Flow().LoadNextLevel();
    run.runner.Step();
    run.Play();
    run.FinishCurrentSegment();
    run.runner.RunFor(0.5);
    // The weak reference does not keep the picture alive, and it can still be asked after the
    // picture is destroyed.
    tb::WeakRef<PaintableManager> old = run.Picture();
    run.World().GetKeyboard().Press(tb::Key::L);
    run.runner.Step();
    run.World().GetKeyboard().Release(tb::Key::L);
    run.runner.Step();
    EXPECT_FALSE(old.Alive());
    int before = run.Count("signal", "SegmentFillPercentChanged");
    run.runner.RunFor(3.0);
    // Three events in three seconds are one task measuring once a second; a surviving old task
    // would raise the number.
    EXPECT_EQ(run.Count("signal", "SegmentFillPercentChanged") - before, 3) << "the old picture's two tasks went";
}

// A moment of a level (two segments, stored level 2) at which L is pressed.
struct ReloadMoment {
    const char* Name;
    std::function<void(GameRun&)> Reach;
    int Finished;  // pictures finished before the reload
};

void PrintTo(const ReloadMoment& moment, std::ostream* out) { *out << moment.Name; }

void FinishBothSegments(GameRun& r) {
    r.Play();
    r.FinishCurrentSegment();
    r.runner.RunFor(1.2);
    r.FinishCurrentSegment();
}

const ReloadMoment kReloadMoments[] = {
    {"Preview", [](GameRun& r) { r.Click("GoButton"); r.runner.RunFor(0.5); }, 0},
    {"MidPlay", [](GameRun& r) { r.Play(); r.runner.RunFor(0.5); }, 0},
    {"MidPoof", [](GameRun& r) { r.Play(); r.FinishCurrentSegment(); r.runner.RunFor(0.3); }, 0},
    {"FinalJump", [](GameRun& r) { FinishBothSegments(r); r.runner.RunFor(0.2); }, 1},
    {"WinCount",
     [](GameRun& r) {
         FinishBothSegments(r);
         r.runner.RunUntil([&] { return r.Count("lifecycle", "FinishGame") > 0; }, 300);
         r.runner.RunFor(0.3);
     },
     1},
};

class LevelReloadTest : public GameSceneTest, public testing::WithParamInterface<ReloadMoment> {};

// L at any moment leaves the level whole: its preview, polling, win sequence and win popup end, the ball
// is off and hidden, and the game it started is finished once. The next level then plays to its end as a
// first one does, and the stored level has risen by one per finished picture.
TEST_P(LevelReloadTest, EndsTheLevelAndTheNextOnePlaysToItsEnd) {
    const ReloadMoment& moment = GetParam();
    tb::test::LogCapture log;
    run.StoreLevel(2);
    run.scene.Flow().LoadNextLevel();
    run.runner.Step();
    // What listens under a goal popup, before any game: what a level registers at its start must be gone
    // again once it is left.
    auto& bus = run.Get<Game::SignalBus>();
    auto& lifecycle = *run.World().GetScene().FindFirstObjectByType<Game::GameManager>();
    const size_t receivers = bus.ReceiverCount(), listeners = lifecycle.ListenerCount();
    moment.Reach(run);
    const int started = run.Count("lifecycle", "StartGame");
    const int wins = run.Shows("Win");
    EXPECT_EQ(started, std::string(moment.Name) == "Preview" ? 0 : 1);
    run.PressKey(tb::Key::L);
    const size_t reloaded = run.events.Events().size();
    const int level = 2 + moment.Finished;
    const char* pictures[] = {"slab", "halves", "bands"};
    EXPECT_EQ(run.Picture().GetGameObject().Name(), pictures[(level - 1) % 3]);
    EXPECT_EQ(run.Count("lifecycle", "FinishGame"), started) << "the game it started ends with it";
    EXPECT_FALSE(run.scene.Ball().Enabled());
    EXPECT_FALSE(run.scene.Ball().Renderer->Enabled());
    EXPECT_EQ(run.Shown("WinPopup"), nullptr);
    EXPECT_NE(run.Shown("GoalPopup"), nullptr);
    auto& animator = *run.World().GetScene().FindFirstObjectByType<tb::camera::Animator>();
    EXPECT_EQ(animator.CurrentStateName(), "ShowFullPicture") << "the picture in view under its goal";
    EXPECT_EQ(bus.ReceiverCount(), receivers) << "the level's receivers left the bus";
    EXPECT_EQ(lifecycle.ListenerCount(), listeners) << "the ball's per-frame listeners too";

    run.runner.RunFor(3);  // longer than what the old level had left of its preview or its win
    EXPECT_EQ(run.Count("lifecycle", "StartGame"), started);
    EXPECT_EQ(run.Count("lifecycle", "FinishGame"), started);
    EXPECT_EQ(run.Shows("Win"), wins);
    EXPECT_EQ(run.Get<Game::ISaveLoadService>().PlayerProgress().Level, level);
    EXPECT_NE(run.Shown("GoalPopup"), nullptr);
    // The finished picture is kept once the camera has reached it, not from a board the next level took.
    EXPECT_EQ(fs::exists(run.Get<Game::PaintingStore>().FileOf(2)), std::string(moment.Name) == "WinCount");

    run.PlayToTheEnd();
    EXPECT_EQ(run.Count("lifecycle", "StartGame"), started + 1);
    EXPECT_EQ(run.Count("lifecycle", "FinishGame"), started + 1);
    EXPECT_EQ(run.Count("signal", "ImagePainted"), moment.Finished + 1);
    EXPECT_EQ(run.Get<Game::ISaveLoadService>().PlayerProgress().Level, level + 1);
    std::vector<int64_t> everySegment(run.Picture().PaintablesCount());
    for (size_t i = 0; i < everySegment.size(); ++i) everySegment[i] = static_cast<int64_t>(i);
    EXPECT_EQ(run.PaintedSegments(reloaded), everySegment) << "each segment of the next level once, in turn";
    EXPECT_NE(run.Shown("WinPopup"), nullptr);
    EXPECT_EQ(run.Shows("Win"), wins + 1);
    EXPECT_EQ(bus.ReceiverCount(), receivers);
    EXPECT_THAT(log.Texts(tb::LogLevel::Error), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(AtEachMoment, LevelReloadTest, testing::ValuesIn(kReloadMoments),
                         [](const testing::TestParamInfo<ReloadMoment>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(GameSceneTest, AGoalPayloadOfAnotherTypeIsRefusedAndLeavesTheHudAsItWas) {
    auto& popups = run.Get<UI::Popups::PopupManager>();
    tb::GameObject& hud = run.Get<UI::HUD::HudManager>().GetGameObject();
    // With the goal popup closed the HUD is active, which gives the refused call a visible state
    // that it could disturb.
    popups.HidePopup(UI::Popups::PopupType::Goal, true);
    ASSERT_TRUE(hud.ActiveSelf());
    try {
        popups.ShowPopup(UI::Popups::PopupType::Goal, std::any(std::string("level 7")));
        // Without this line a call that accepts the wrong payload would pass unnoticed, as the
        // checks sit in the catch block.
        ADD_FAILURE() << "no error";
    } catch (const UI::Popups::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid payload type. Expected Tuple<int, Sprite>.");
        EXPECT_EQ(e.ParamName(), "payload");
    }
    // An accepted popup hides the HUD, so this shows that the payload is refused before either
    // window changes.
    EXPECT_TRUE(hud.ActiveSelf());
    EXPECT_FALSE(run.World().GetScene().Find("GoalPopup")->ActiveSelf());
}

// U saves, I loads: a change made in memory is stored by U and undone by I when not stored.
TEST_F(GameSceneTest, TheDebugKeysSaveAndLoadTheProgress) {
    // The key is released in a frame of its own, so the next press counts as a new one.
    auto press = [&](tb::Key key) {
        run.World().GetKeyboard().Press(key);
        run.runner.Step();
        run.World().GetKeyboard().Release(key);
        run.runner.Step();
    };
    Game::PlayerProgressModel& progress = run.Get<Game::ISaveLoadService>().PlayerProgress();
    progress.Level = 5;
    press(tb::Key::U);
    EXPECT_EQ(run.Count("save", "Progress"), 1);
    progress.Level = 9;
    press(tb::Key::I);
    EXPECT_EQ(progress.Level, 5);
    EXPECT_EQ(run.scene.Flow().CurrentLevel(), 5);
    EXPECT_EQ(run.Count("lifecycle", "StartLevel"), 1) << "neither key loads a level";
}

// The 90 x 160 frame's lower half is the joystick's: a drag of 30 pixels there deflects it fully.
TEST_F(GameSceneTest, AHeldDragOnTheJoystickSteersAndPaintsAsHeldKeysDo) {
    // The lambdas capture this variable by reference, so pointing it at the current run's world
    // redirects them after a restart.
    tb::World* world = nullptr;
    const struct {
        const char* Label;
        std::function<void()> Hold, Release;
    } cases[] = {
        {"keys", [&] { world->GetKeyboard().Press(tb::Key::D); }, [&] { world->GetKeyboard().Release(tb::Key::D); }},
        {"drag",
         [&] {
             world->GetPointer().Press({30, 40});
             // The press gets its own frame, so the joystick has a starting point before the
             // finger moves 30 pixels right at the same height.
             run.runner.Step();
             world->GetPointer().MoveTo({60, 40});
         },
         [&] { world->GetPointer().Release({60, 40}); }},
    };
    double fill[2], travel[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].Label);
        // The keys use the fixture's first run; the drag gets a new one, so both start from an
        // unpainted first level.
        if (i > 0) Restart();
        world = &run.World();
        run.Play();
        run.runner.RunFor(1.0);  // landed
        // Resolved on each pass, because the service of the earlier run ended with it.
        auto& input = run.Get<Gameplay::Services::InputService>();
        cases[i].Hold();
        run.runner.Step();
        EXPECT_TRUE(input.IsUnderControl());
        float from = run.scene.Ball().GetTransform().Position().x;
        run.runner.RunFor(1.2);
        cases[i].Release();
        run.runner.Step();
        EXPECT_FALSE(input.IsUnderControl()) << "let go";
        travel[i] = run.scene.Ball().GetTransform().Position().x - from;
        // The wait is longer than the one-second fill poll, so at least one poll has run since the
        // steering ended.
        run.runner.RunFor(1.5);
        fill[i] = run.Picture().CurrentPaintable().GetFillPercent();
    }
    EXPECT_GT(travel[1], 1) << "to the right";
    EXPECT_NEAR(travel[1], travel[0], 0.1);
    EXPECT_GT(fill[1], 1) << "the segment's fill grows under the drag";
    EXPECT_NEAR(fill[1], fill[0], 1) << "as under the keys: full deflection is the keys' unit vector";
}

// Taps go by name through the pointer, then steers; a button that is not on screen is one warning.
TEST_F(GameSceneTest, TheBuiltInPlayerTapsGoAndSteersAndTapsOnlyWhatIsOnScreen) {
    Restart(true);
    auto& input = run.Get<Gameplay::Services::InputService>();
    // The limit of 8 * 60 frames gives the player eight seconds to tap go and sit through the
    // preview.
    ASSERT_TRUE(run.runner.RunUntil([&] { return input.IsUnderControl(); }, 8 * 60)) << "past go, steering";
    EXPECT_EQ(run.Count("signal", "PopupGoalGoButtonClicked"), 1);
    // The capture starts only now, so the count of one warning covers the refused tap and not the
    // start of the level.
    tb::test::LogCapture log;
    AutoPlayer& player = *run.World().GetScene().FindFirstObjectByType<AutoPlayer>();
    EXPECT_FALSE(player.Click("ContinueButton"));
    EXPECT_THAT(log.Texts(tb::LogLevel::Warning), testing::SizeIs(1));
    EXPECT_THAT(log.Texts(tb::LogLevel::Warning)[0], testing::StartsWith("Cannot click 'ContinueButton': "));
    EXPECT_TRUE(run.runner.RunUntil([&] { return input.IsUnderControl(); }, 10)) << "steering on";
}

// Escape and the back key open the exit window over whatever is open; it continues or quits.
// A reload while it steers: the built-in player lets go, taps go under the new goal and paints on there.
TEST_F(GameSceneTest, TheBuiltInPlayerPlaysOnThroughAReload) {
    run.StoreLevel(2);
    Restart(true);
    auto& input = run.Get<Gameplay::Services::InputService>();
    ASSERT_TRUE(run.runner.RunUntil([&] { return input.IsUnderControl(); }, 8 * 60)) << "past go, steering";
    run.runner.RunFor(1);
    run.PressKey(tb::Key::L);
    EXPECT_FALSE(input.IsUnderControl()) << "let go";
    const size_t reloaded = run.events.Events().size();
    EXPECT_TRUE(run.runner.RunUntil([&] { return !run.PaintedSegments(reloaded).empty(); }, 60 * 60));
    EXPECT_EQ(run.PaintedSegments(reloaded), std::vector<int64_t>{0}) << "the new picture's first segment";
    EXPECT_EQ(run.Count("signal", "PopupGoalGoButtonClicked"), 2);
}

TEST_F(GameSceneTest, TheExitKeysOpenTheExitWindowWhichContinuesOrQuits) {
    auto exitEvents = [&] {
        std::vector<std::string> names;
        for (const tb::Event& e : run.events.Events()) {
            const tb::EventValue* type = run.events.Field(e, "type");
            if (e.Kind == "popup" && type && std::get<std::string>(*type) == "Exit") names.push_back(e.Name);
        }
        return names;
    };
    for (tb::Key key : {tb::Key::Escape, tb::Key::Back}) {
        Restart();
        EXPECT_EQ(run.Shown("ExitWindow"), nullptr);
        for (int press = 0; press < 2; ++press) {  // the second, with the window open, keeps it open
            run.World().GetKeyboard().Press(key);
            run.runner.Step();
            run.World().GetKeyboard().Release(key);
            run.runner.Step();
            ASSERT_NE(run.Shown("ExitWindow"), nullptr) << tb::KeyName(key);
        }
        run.runner.RunFor(0.5);
        EXPECT_FALSE(run.World().GetApplication().QuitRequested());
        run.Click("ExitContinueButton");
        EXPECT_EQ(run.Shown("ExitWindow"), nullptr);
        EXPECT_NE(run.Shown("GoalPopup"), nullptr) << "the goal is still there underneath";
        EXPECT_THAT(exitEvents(), ElementsAre("Show", "Hide"));
    }
    run.World().GetKeyboard().Press(tb::Key::Escape);
    run.runner.Step();
    run.Click("ExitQuitButton");
    EXPECT_TRUE(run.World().GetApplication().QuitRequested());
}

// The HUD shown again after a window closed stays beneath the next window: the exit window's backdrop
// takes a tap on the gear, which opens nothing.
TEST_F(GameSceneTest, AWindowOpenedOverTheHudShownAgainTakesTheTapsMeantForTheHud) {
    run.Play();
    run.Click("SettingsButton");
    run.Click("CloseButton");
    ASSERT_NE(run.Shown("SettingsButton"), nullptr) << "the HUD is back";
    glm::vec2 gear = tb::ui::RectTransformUtility::ScreenCenter(
        *run.Shown("SettingsButton")->GetComponent<tb::ui::RectTransform>());
    run.World().GetKeyboard().Press(tb::Key::Escape);
    run.runner.Step();
    run.World().GetKeyboard().Release(tb::Key::Escape);
    ASSERT_NE(run.Shown("ExitWindow"), nullptr);
    run.World().GetPointer().Press(gear);
    run.World().GetPointer().Release(gear);
    run.runner.Step();
    EXPECT_EQ(run.Shown("Settings"), nullptr);
    EXPECT_NE(run.Shown("ExitWindow"), nullptr);
}

TEST_F(GameSceneTest, TheHudShowsTheLevelAndTheFillsOnceTheGoalIsConfirmed) {
    EXPECT_EQ(run.Shown("CurrentLevel"), nullptr) << "under the goal popup";
    run.Play();
    EXPECT_EQ(run.TextOf("CurrentLevel").GetText(), "Level <color=yellow>1");
    EXPECT_EQ(run.TextOf("NextLevel").GetText(), "Level <color=yellow>2");
    EXPECT_EQ(run.TextOf("ImagePercent").GetText(), "0%");
    const auto& segmentBar = *run.World().GetScene().Find("SegmentFill")->GetComponent<tb::ui::Image>();
    EXPECT_EQ(segmentBar.Color(), run.Picture().CurrentPaintable().color) << "made current under the goal popup";
    EXPECT_EQ(run.Shown("GalleryButton"), nullptr) << "nothing finished yet";
    EXPECT_NE(run.Shown("SettingsButton"), nullptr);
    EXPECT_EQ(run.Shown("PaintButton"), nullptr) << "until the segment is painted enough";
    run.FinishCurrentSegment();
    EXPECT_EQ(run.TextOf("ImagePercent").GetText(), "100%");
}

// The switches are stored when the settings close, and the stored ones silence the mixer's channels
// and the vibration from the start of the next run.
TEST_F(GameSceneTest, SwitchesTakeEffectAtOnceAreSavedOnCloseAndApplyAgainAtTheNextStart) {
    run.Play();
    run.Click("SettingsButton");
    ASSERT_NE(run.Shown("Settings"), nullptr);
    EXPECT_EQ(run.Shown("CurrentLevel"), nullptr) << "the HUD hides under a popup";
    // Each switch silences its own channel and leaves the other alone.
    Game::GeneralAudioSource& channels = run.Get<Game::GeneralAudioSource>();
    auto silenced = [](tb::audio::AudioSource* channel) {
        return channel->OutputGroup()->Volume() == Game::AudioService::MinVolume;
    };
    run.Click("SoundToggle");
    EXPECT_TRUE(silenced(channels.UIButtons_SFXChannel));
    EXPECT_TRUE(silenced(channels.UI_SFXChannel));
    EXPECT_FALSE(silenced(channels.MusicChannel));
    run.Click("MusicToggle");
    EXPECT_TRUE(silenced(channels.MusicChannel));
    run.Click("SoundToggle");
    EXPECT_FALSE(silenced(channels.UIButtons_SFXChannel)) << "sound back on";
    EXPECT_TRUE(silenced(channels.MusicChannel));
    run.Click("SoundToggle");
    run.Click("VibrationToggle");
    EXPECT_TRUE(silenced(channels.MusicChannel));
    EXPECT_TRUE(silenced(channels.UIButtons_SFXChannel));
    run.Click("CloseButton");
    EXPECT_EQ(run.Shown("Settings"), nullptr);
    EXPECT_NE(run.Shown("CurrentLevel"), nullptr);

    Restart();
    Game::GeneralAudioSource& again = run.Get<Game::GeneralAudioSource>();
    EXPECT_EQ(again.MusicChannel->OutputGroup()->Volume(), Game::AudioService::MinVolume);
    EXPECT_EQ(again.UIButtons_SFXChannel->OutputGroup()->Volume(), Game::AudioService::MinVolume);
    run.runner.RunFor(1.5);
    EXPECT_THAT(run.events.Names("haptic"), testing::IsEmpty()) << "the landing is not felt";
}

// The paint button, once the poll switched it on, completes the segment: the rule praises it, moves on and
// stops the ball (held keys or not) until it drops onto the next one. On the last segment it completes
// the picture without praise, and the rule floods that segment, bare as the skip left it.
TEST_F(GameSceneTest, ThePaintButtonSkipsToTheNextSegmentWithPraise) {
    run.StoreLevel(2);
    run.scene.Flow().LoadNextLevel();
    run.runner.Step();
    run.Play();
    auto& button =
        *run.Get<UI::HUD::HudManager>().GetElement<UI::HUD::PaintButton>(UI::HUD::HudElement::PaintButton);
    auto skip = [&] {
        button.Switch(true);
        run.runner.Step();
        run.Click("PaintButton");
    };
    auto ballX = [&] { return run.scene.Ball().GetTransform().Position().x; };
    run.runner.RunFor(1.0);  // landed
    run.World().GetKeyboard().Press(tb::Key::A);
    run.runner.RunFor(0.2);
    const float rolling = ballX();
    run.runner.RunFor(0.1);
    ASSERT_LT(ballX(), rolling - 0.05f) << "rolling left under the key";
    skip();
    EXPECT_EQ(run.Picture().CurrentPaintableID(), 1);
    EXPECT_EQ(run.Shown("PaintButton"), nullptr);
    ASSERT_NE(run.Shown("PraiseText"), nullptr);
    EXPECT_NE(run.TextOf("PraiseText").GetText(), "");
    const float stopped = ballX();
    run.runner.RunFor(0.5);  // the poof: the ball is back only after a second
    EXPECT_NEAR(ballX(), stopped, 1e-3f) << "stopped at the change, with the key still held";
    run.World().GetKeyboard().Release(tb::Key::A);
    run.runner.RunFor(3);
    EXPECT_EQ(run.Shown("PraiseText"), nullptr);

    ASSERT_LT(run.Picture().CurrentPaintable().GetFillPercent(), 50) << "the last segment, barely painted";
    skip();
    EXPECT_EQ(run.Count("signal", "ImagePainted"), 1);
    EXPECT_EQ(run.Shown("PraiseText"), nullptr) << "no praise for the last segment";
    Paintable& last = run.Picture().CurrentPaintable();
    std::vector<glm::vec4> shown = last.GetExtend()->ReadTexels();
    auto bare = std::count_if(shown.begin(), shown.end(),
                              [&](glm::vec4 texel) { return glm::distance(texel, last.color) > 2.0f / 255; });
    EXPECT_EQ(bare, 0) << "flooded: every texel shown in the segment's colour";
}

// The gallery lists the goal pictures of the levels before the stored one; a press opens one large.
TEST_F(GameSceneTest, TheGalleryListsTheFinishedPicturesAndOpensOneLarge) {
    run.StoreLevel(3);
    // The restart makes the game read level 3 from the saved file, so the gallery is filled as it
    // would be at a normal start.
    Restart();
    run.Play();
    run.Click("GalleryButton");
    ASSERT_NE(run.Shown("Gallery"), nullptr);
    tb::GameObject& items = *run.World().GetScene().Find("Items");
    // With level 3 stored, levels 1 and 2 are finished, which makes two items.
    ASSERT_EQ(items.GetTransform().ChildCount(), 2);
    const auto& levels = run.Get<Catalogs::LevelCatalog>();
    for (int i = 0; i < 2; ++i) {
        tb::GameObject& item = items.GetTransform().GetChild(i)->GetGameObject();
        const tb::ui::Image& picture = *item.GetTransform().GetChild(0)->GetGameObject().GetComponent<tb::ui::Image>();
        // GetInfoByLevel takes a level number counted from 1, so item 0 is compared with level 1.
        EXPECT_EQ(picture.GetSprite().Texture(), levels.GetInfoByLevel(i + 1).GoalIco.Texture()) << "level " << i + 1;
    }
    run.runner.RunFor(0.5);
    // The items share this name, and Shown returns the first visible one it meets, so the tap
    // opens a single picture.
    run.Click("GalleryItem");
    run.runner.RunFor(0.5);
    ASSERT_NE(run.Shown("ImageView"), nullptr);
    // The large view closes by a tap on itself, and the gallery underneath stays open until its
    // own button is pressed.
    run.Click("ImageView");
    run.runner.RunFor(0.5);
    EXPECT_EQ(run.Shown("ImageView"), nullptr);
    run.Click("CloseButton");
    EXPECT_EQ(run.Shown("Gallery"), nullptr);
    EXPECT_NE(run.Shown("CurrentLevel"), nullptr) << "the HUD comes back";
}

}  // namespace
}  // namespace Pomrel::Scene
