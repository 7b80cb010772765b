/*
 * Plays the board scene on a headless engine and checks what comes out of it: the events it
 * reports, the objects on screen, the ball and the stored progress. BoardRun owns one engine with
 * the scene built in its world, and its helpers tap, paint and look things up as a test needs
 * them. The fixture starts a run before each test body and can replace it with a new one over the
 * same data folder, which is how saved levels and switches are seen to survive. Input is only
 * acted on by frames, so a test feeds it, steps the runner and then looks at the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/AudioService.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Services/IAnalyticsService.h"
#include "CodeBase/Gameplay/Services/InputService.h"
#include "Scene/AutoPlayer.h"
#include "Scene/BoardFlow.h"
#include "Scene/BoardGameScope.h"
#include "Scene/BoardLayers.h"
#include "Scene/BoardPalette.h"
#include "Scene/BoardSceneScope.h"
#include "Scene/BoardSegments.h"
#include "Scene/PaintBoardScene.h"
#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Game/EventBusEvents/SegmentFillPercentChanged.h"
#include "CodeBase/UI/GalleryButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/ScriptedInput.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/Container.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyToID.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/services/EventCapture.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;

namespace Pomrel::Scene {
namespace {

namespace fs = std::filesystem;

// The small frame matters to more than speed: the drag test gives its pointer positions in these
// pixels, so another size would change how far its drag deflects the joystick.
tb::app::EngineOptions HeadlessOptions(const fs::path& data) {
    tb::app::EngineOptions options;
    options.FrameSize = {90, 160};
    options.ContentFolder = TINTBALL_CONTENT_DIR;
    options.DataFolder = data;
    return options;
}

// One run of the board scene on the headless engine: a small frame, 1/60 s frames, a data folder that
// later runs can share.
class BoardRun {
public:
    // The capture is attached before the scene is built, so events raised during the build are
    // kept too; GameplayStarted is expected before the first frame has run.
    BoardRun(const fs::path& data, bool autoplay)
        : engine(HeadlessOptions(data)),
          events(engine.GetWorld().GetEvents()),
          scene(PaintBoardScene::Build(engine.GetWorld(), {.ContentFolder = TINTBALL_CONTENT_DIR, .Autoplay = autoplay})),
          runner(engine.GetWorld()) {}

    tb::World& World() { return engine.GetWorld(); }
    // The events of one kind with the value of one field, "Name:value".
    std::vector<std::string> Named(const std::string& kind, const std::string& field) const {
        // Only a whole-number field is appended. An event that lacks the field, or holds another
        // type in it, gives its bare name, which is why one list can read GameplayStarted,
        // LevelStarted:1.
        std::vector<std::string> out;
        for (const tb::Event& e : events.Events()) {
            if (e.Kind != kind) continue;
            const tb::EventValue* value = tb::test::EventCapture::Field(e, field);
            std::ostringstream text;
            text << e.Name;
            if (value && std::holds_alternative<int64_t>(*value)) text << ":" << std::get<int64_t>(*value);
            out.push_back(text.str());
        }
        return out;
    }
    // Floods the current segment and lets the next fill poll find it.
    void FinishCurrentSegment() {
        // Filling alone changes nothing in the flow: the handover to the next segment happens in
        // the frames that follow. One second is 60 frames, and callers rely on exactly one segment
        // being finished per call.
        scene.Segments().Current().Fill();
        runner.RunFor(1.0);
    }
    // The fill of the current segment at the last poll.
    double SegmentFill() const {
        // Goes through all events since the run began, so the last report wins; 0 when there has
        // been none. The event must carry FillPercent as a double, since the field is read without
        // a check.
        double fill = 0;
        for (const tb::Event& e : events.Events()) {
            if (e.Name != "SegmentFillPercentChanged") continue;
            fill = std::get<double>(*tb::test::EventCapture::Field(e, "FillPercent"));
        }
        return fill;
    }
    Gameplay::Services::InputService& Input() {
        // Taken from the game-wide scope; the scene's scope hands out the same object, as the
        // first test checks.
        tb::di::Container& scope = *World().GetScene().FindFirstObjectByType<BoardGameScope>()->GetContainer();
        return scope.Resolve<Gameplay::Services::InputService>();
    }
    // The object of that name that is on screen: windows share some button names.
    tb::GameObject* Shown(const std::string& name) {
        // The first match in root and subtree order is returned. Activity is judged through the
        // parents, so a button inside a hidden window is passed over, and null means that nothing
        // of that name is showing, which tests use to check that a window is closed.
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
        // A failed assertion leaves only this function: the test goes on, with no tap made.
        ASSERT_NE(object, nullptr) << name << " is not on screen";
        glm::vec2 at = tb::ui::RectTransformUtility::ScreenCenter(*object->GetComponent<tb::ui::RectTransform>());
        // Press and release both arrive ahead of the same frame, and that frame is run here, so
        // callers can check the effect of the tap straight away.
        World().GetPointer().Press(at);
        World().GetPointer().Release(at);
        runner.Step();
    }
    // The object and its text must exist, as neither is checked; tests that are unsure ask Shown
    // first.
    const tb::ui::Text& TextOf(const std::string& name) {
        return *World().GetScene().Find(name)->GetComponent<tb::ui::Text>();
    }
    Game::GeneralAudioSource& Channels() {
        return *World().GetScene().FindFirstObjectByType<Game::GeneralAudioSource>();
    }
    tb::di::Container& SceneScope() {
        return *World().GetScene().FindFirstObjectByType<BoardSceneScope>()->GetContainer();
    }
    glm::vec4 BallColor() { return scene.Ball().Renderer->GetMaterial().GetColor(tb::render::PropertyToID("_BaseColor")); }

    // The order of these members is the order of construction: the world comes first, then the
    // capture that must hear the scene being built, then the scene and the runner. Destruction
    // goes the other way, so the engine outlives everything made from its world.
    tb::app::Engine engine;
    tb::test::EventCapture events;
    PaintBoardScene scene;
    tb::app::HeadlessRunner runner;
};

// Only one engine can exist at a time: a test that needs a second run ends the first.
class PaintBoardSceneTest : public testing::Test {
protected:
    // Later runs take the first one's place, so `run` names whichever is current.
    BoardRun& Restart(bool autoplay = false) {
        // The old engine is gone before the next one is made, while the data folder stays, so
        // whatever the old run saved is there for the new one to load.
        current.reset();
        return current.emplace(temp / "data", autoplay);
    }

    // Declared first, so the folder is there for the initial run and is removed only after the
    // last run has ended.
    tb::test::TempFolder temp;
    std::optional<BoardRun> current;
    // The optional keeps its value in place, so this reference, bound once, stays good across
    // restarts. It must come last, since its initialiser uses both members above. While current is
    // empty, between a reset and the next Restart, it must not be used.
    BoardRun& run = Restart();
};

// Gives the address, so that tests can compare identity: two equal pointers mean one shared
// instance.
template <class T>
T* Resolve(tb::di::Container& scope) {
    return &scope.Resolve<T>();
}

TEST_F(PaintBoardSceneTest, TheSceneScopeHandsOutTheGameWideServicesOncePerScope) {
    tb::di::Container& sceneScope = *run.World().GetScene().FindFirstObjectByType<BoardSceneScope>()->GetContainer();
    tb::di::Container& gameScope = *run.World().GetScene().FindFirstObjectByType<BoardGameScope>()->GetContainer();
    EXPECT_EQ(sceneScope.Parent(), &gameScope);
    // The same address from both scopes shows that the scene's scope passes these requests up
    // instead of making services of its own.
    EXPECT_EQ(Resolve<Game::ISaveLoadService>(sceneScope), Resolve<Game::ISaveLoadService>(gameScope));
    EXPECT_EQ(Resolve<Game::SignalBus>(sceneScope), Resolve<Game::SignalBus>(gameScope));
    EXPECT_EQ(Resolve<Gameplay::Services::IAnalyticsService>(sceneScope),
              Resolve<Gameplay::Services::IAnalyticsService>(gameScope));
    EXPECT_EQ(Resolve<Gameplay::Services::InputService>(sceneScope), Resolve<Gameplay::Services::InputService>(gameScope));
    EXPECT_NE(Resolve<Catalogs::SoundCatalog>(sceneScope)->GameplaySoundCatalog.BallPaint, nullptr);
    EXPECT_NE(Resolve<Game::AudioService>(sceneScope), nullptr);
    // Asked twice of one scope: the second request has to return the first object, not a new one.
    EXPECT_EQ(Resolve<Game::HapticPlayer>(sceneScope), Resolve<Game::HapticPlayer>(sceneScope));
    EXPECT_EQ(Resolve<Gameplay::Player::Player>(sceneScope), &run.scene.Ball());
    // The one GameManager and the shared channels are template copies kept across scene changes.
    Game::GameManager* gameManager = Resolve<Game::GameManager>(sceneScope);
    EXPECT_EQ(gameManager, run.World().GetScene().FindFirstObjectByType<Game::GameManager>());
    EXPECT_TRUE(gameManager->GetGameObject().Persistent());
    EXPECT_TRUE(Resolve<Game::GeneralAudioSource>(sceneScope)->GetGameObject().Persistent());
}

TEST_F(PaintBoardSceneTest, BeforeTheFirstFrameTheRoundStartsWithTheBallDroppedOverTheFirstSegment) {
    // Checked with no frame run yet, so this event can only come from building the scene.
    EXPECT_THAT(run.events.Names("analytics"), ElementsAre("GameplayStarted")) << "at creation";
    run.runner.Step();
    EXPECT_THAT(run.events.Names("lifecycle"), ElementsAre("StartLevel", "StartGame"));
    EXPECT_THAT(run.Named("analytics", "level"), ElementsAre("GameplayStarted", "LevelStarted:1"));
    EXPECT_THAT(run.events.Names("signal"),
                ElementsAre("PaintableChanged", "PaintStartedSig", "PopupGoalGoButtonClicked"))
        << "the board's stand-in for the go button starts the tutorial";

    Gameplay::Player::Player& ball = run.scene.Ball();
    EXPECT_TRUE(ball.Enabled());
    glm::vec3 at = ball.GetTransform().Position();
    glm::vec3 spawn = run.scene.Segments().Current().SpawnPosition()->Position();
    EXPECT_NEAR(at.x, spawn.x, 1e-3f);
    EXPECT_NEAR(at.z, spawn.z, 1e-3f);
    // One frame has already passed, so the ball may have begun to fall; the 0.1 leaves room for
    // that, while sideways it must still be right over the spawn point.
    EXPECT_GT(at.y, BoardFlow::SpawnHeight - 0.1f);
    EXPECT_EQ(run.BallColor(), BoardPalette::Segments[0]);

    EXPECT_EQ(run.scene.Segments().Current().GetGameObject().Layer(), BoardLayers::Paintable);
    tb::audio::AudioSource& music = *run.World().GetScene().FindFirstObjectByType<Game::GeneralAudioSource>()->MusicChannel;
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Loop());
    EXPECT_EQ(music.OutputGroup()->Name(), "Music");
    EXPECT_EQ(ball.GetComponent<tb::audio::AudioSource>()->OutputGroup()->Name(), "SFX");

    // Long enough for the ball to drop from its spawn height onto the board. The exact list also
    // shows that nothing else vibrates in that time.
    run.runner.RunFor(1.5);
    EXPECT_THAT(run.events.Names("haptic"), ElementsAre("Light")) << "the landing";
}

TEST_F(PaintBoardSceneTest, APaintedSegmentHandsOverToTheNextAtTheNextPoll) {
    run.runner.Step();
    run.FinishCurrentSegment();
    BoardSegments& segments = run.scene.Segments();
    EXPECT_EQ(segments.CurrentIndex(), 1);
    // The full list fixes the order: both fills are reported before the segment counts as painted,
    // and the next paintable is announced last. Only SegmentPainted shows a number, as it alone
    // carries a whole-number SegmentID here. A second fill report within the same second would
    // fail the check.
    EXPECT_THAT(run.Named("signal", "SegmentID"),
                ElementsAre("PaintableChanged", "PaintStartedSig", "PopupGoalGoButtonClicked",
                            "SegmentFillPercentChanged",
                            "ImageFillPercentChanged", "SegmentPainted:0", "PaintableChanged"));
    std::vector<int> layers;
    // The layer decides what can be painted, and just one segment may have the paintable one: the
    // finished segment must lose it and the third must not have it yet.
    for (tb::GameObject* object : {run.World().GetScene().Find("Segment0"), run.World().GetScene().Find("Segment1"),
                                   run.World().GetScene().Find("Segment2")}) {
        layers.push_back(object->Layer());
    }
    EXPECT_THAT(layers, ElementsAre(BoardLayers::NonPaintable, BoardLayers::Paintable, BoardLayers::NonPaintable));
    EXPECT_EQ(run.BallColor(), BoardPalette::Segments[1]) << "the ball takes the new segment's colour";
    tb::ui::Image& bar = *run.World().GetScene().Find("SegmentFill")->GetComponent<tb::ui::Image>();
    EXPECT_EQ(bar.Color(), BoardPalette::Segments[1]) << "the bar takes the new segment's colour";
    // The finished segment left the bar full, so zero shows that the handover resets it along with
    // the colour.
    EXPECT_EQ(bar.FillAmount(), 0);
    EXPECT_EQ(run.World().GetScene().Find("SegmentPercent")->GetComponent<tb::ui::Text>()->GetText(), "0%");
}

TEST_F(PaintBoardSceneTest, ThePictureCompletesTheLevelWhichTheNextRunStartsFrom) {
    run.runner.Step();
    // The board has three segments, so the third call completes the picture.
    for (int i = 0; i < 3; ++i) run.FinishCurrentSegment();
    EXPECT_TRUE(run.scene.Segments().PictureComplete());
    // The level moves on within the same run, as soon as the picture is complete; the new run
    // below shows that it was stored as well.
    EXPECT_EQ(run.scene.Flow().Level(), 2);
    EXPECT_FALSE(run.scene.Ball().Enabled());
    EXPECT_THAT(run.events.Names("lifecycle"), ElementsAre("StartLevel", "StartGame", "FinishGame"));
    EXPECT_THAT(run.Named("analytics", "level"), ElementsAre("GameplayStarted", "LevelStarted:1", "LevelCompleted"));
    // One save for the whole level: finishing a segment stores nothing.
    EXPECT_THAT(run.events.Names("save"), ElementsAre("Progress"));
    auto painted = run.Named("signal", "SegmentID");
    // Only the end of the list matters here; the last segment is reported before the picture is.
    EXPECT_THAT(std::vector<std::string>(painted.end() - 2, painted.end()), ElementsAre("SegmentPainted:2", "ImagePainted"));

    // Same data folder, new engine: starting at level 2 can only come from the progress saved
    // above.
    Restart();
    run.runner.Step();
    EXPECT_THAT(run.Named("analytics", "level"), ElementsAre("GameplayStarted", "LevelStarted:2"));
}

TEST_F(PaintBoardSceneTest, TheExitKeysOpenTheExitWindowWhichContinuesOrQuits) {
    for (tb::Key key : {tb::Key::Escape, tb::Key::Back}) {
        // Each key gets a run of its own, so the window opened by the first cannot pass for the
        // work of the second.
        Restart();
        run.runner.Step();
        EXPECT_EQ(run.Shown("ExitWindow"), nullptr);
        run.World().GetKeyboard().Press(key);
        run.runner.Step();
        // Let go here, so that the press of Escape below is a new one even when Escape was the key
        // that opened the window.
        run.World().GetKeyboard().Release(key);
        ASSERT_NE(run.Shown("ExitWindow"), nullptr) << tb::KeyName(key);
        // Escape stays down from here to the end of the pass. Half a second of that must neither
        // close the window nor quit the game.
        run.World().GetKeyboard().Press(tb::Key::Escape);
        run.runner.RunFor(0.5);
        EXPECT_NE(run.Shown("ExitWindow"), nullptr) << "pressed again, it stays open";
        EXPECT_FALSE(run.World().GetApplication().QuitRequested());
        run.Click("ExitContinueButton");
        EXPECT_EQ(run.Shown("ExitWindow"), nullptr);
        EXPECT_TRUE(run.scene.Ball().Enabled()) << "play went on underneath";
    }
    // Escape is still held from the last pass; a frame with it up makes the next press a fresh
    // one.
    run.World().GetKeyboard().Release(tb::Key::Escape);
    run.runner.Step();
    run.World().GetKeyboard().Press(tb::Key::Escape);
    run.runner.Step();
    run.Click("ExitQuitButton");
    EXPECT_TRUE(run.World().GetApplication().QuitRequested());
}

TEST_F(PaintBoardSceneTest, TheHudShowsTheLevelAndTheFillsWithTheGalleryButtonHiddenOnLevelOne) {
    run.runner.Step();
    EXPECT_EQ(run.TextOf("CurrentLevel").GetText(), "Level <color=yellow>1");
    EXPECT_EQ(run.TextOf("NextLevel").GetText(), "Level <color=yellow>2");
    EXPECT_EQ(run.TextOf("ImagePercent").GetText(), "0%");
    EXPECT_EQ(run.Shown("GalleryButton"), nullptr);
    EXPECT_NE(run.Shown("SettingsButton"), nullptr);
    EXPECT_EQ(run.Shown("PaintButton"), nullptr) << "until the segment is painted enough";
    run.FinishCurrentSegment();
    // One of three segments is full: 100 / 3 is 33.3, shown as 33%.
    EXPECT_EQ(run.TextOf("ImagePercent").GetText(), "33%");
}

// The switches are stored when the settings close, and the stored ones silence the mixer's channels
// and the vibration from the start of the next run.
TEST_F(PaintBoardSceneTest, SwitchesTakeEffectAtOnceAreSavedOnCloseAndApplyAgainAtTheNextStart) {
    run.runner.Step();
    run.Click("SettingsButton");
    ASSERT_NE(run.Shown("Settings"), nullptr);
    EXPECT_EQ(run.Shown("CurrentLevel"), nullptr) << "the HUD hides under a popup";
    // Everything is on in a new data folder, so one tap on each switch turns it off.
    for (const char* toggle : {"SoundToggle", "MusicToggle", "VibrationToggle"}) run.Click(toggle);
    // Read while the settings are still open, which shows that the volumes do not wait for the
    // window to close.
    EXPECT_EQ(run.Channels().MusicChannel->OutputGroup()->Volume(), Game::AudioService::MinVolume);
    EXPECT_EQ(run.Channels().UIButtons_SFXChannel->OutputGroup()->Volume(), Game::AudioService::MinVolume);
    run.Click("CloseButton");
    EXPECT_EQ(run.Shown("Settings"), nullptr);
    EXPECT_NE(run.Shown("CurrentLevel"), nullptr);
    ASSERT_FALSE(run.events.Names("save").empty());
    EXPECT_THAT(run.Named("popup", "type"), ElementsAre("Show", "Hide"));

    Restart();
    run.runner.Step();
    // One frame into the new run and with no switch touched, so the silence comes from the stored
    // settings.
    EXPECT_EQ(run.Channels().MusicChannel->OutputGroup()->Volume(), Game::AudioService::MinVolume);
    EXPECT_EQ(run.Channels().UIButtons_SFXChannel->OutputGroup()->Volume(), Game::AudioService::MinVolume);
    // The same 1.5 s in which a run with vibration on reports one Light for the landing.
    run.runner.RunFor(1.5);
    EXPECT_THAT(run.events.Names("haptic"), testing::IsEmpty()) << "the landing is not felt";
}

// The stand-in rules: the paint button shows once the segment is painted enough; pressed, it moves on
// and the segment is praised.
TEST_F(PaintBoardSceneTest, ThePaintButtonSkipsToTheNextSegmentWithPraise) {
    run.runner.Step();
    // The signal is raised by hand, so the button's rule is tested without painting anything:
    // listeners see 90 percent while the segment itself stays as it was.
    Game::SegmentFillPercentChanged fill;
    fill.FillPercent = 90;
    run.SceneScope().Resolve<Game::SignalBus>().Raise(fill);
    ASSERT_NE(run.Shown("PaintButton"), nullptr);
    run.Click("PaintButton");
    // Click runs a single frame, so the skip happens on the tap and does not wait for a fill poll.
    EXPECT_EQ(run.scene.Segments().CurrentIndex(), 1);
    EXPECT_EQ(run.Shown("PaintButton"), nullptr);
    ASSERT_NE(run.Shown("PraiseText"), nullptr);
    EXPECT_NE(run.TextOf("PraiseText").GetText(), "");
    EXPECT_NE(run.Shown("Confetti"), nullptr);
    // Praise and confetti go away by themselves; nothing is tapped in these three seconds.
    run.runner.RunFor(3);
    EXPECT_EQ(run.Shown("PraiseText"), nullptr);
    EXPECT_EQ(run.Shown("Confetti"), nullptr) << "released after the run";
}

// The gallery lists the goal pictures of the levels before the stored one; a press opens one large.
TEST_F(PaintBoardSceneTest, TheGalleryListsTheFinishedPicturesAndOpensOneLarge) {
    // The first run has to end before the file is written, so that the store is in place when the
    // next engine starts and no earlier run is left to touch it.
    current.reset();
    // Nothing has been saved in this test, so the folder may not exist yet, and the stream would
    // not create it.
    fs::create_directories(temp / "data");
    // The value of Progress is itself JSON kept as a string, hence the escaped quotes inside.
    // Level 3 means that levels 1 and 2 are finished, so the gallery should list two pictures.
    std::ofstream(temp / "data" / "store.json") << R"({"Progress": "{\"Level\":3}"})";
    Restart();
    run.runner.Step();
    run.Click("GalleryButton");
    ASSERT_NE(run.Shown("Gallery"), nullptr);
    tb::GameObject& items = *run.World().GetScene().Find("Items");
    ASSERT_EQ(items.GetTransform().ChildCount(), 2);
    const auto& levels = run.SceneScope().Resolve<Catalogs::LevelCatalog>();
    for (int i = 0; i < 2; ++i) {
        tb::GameObject& item = items.GetTransform().GetChild(i)->GetGameObject();
        EXPECT_EQ(item.GetComponentInChildren<UI::GalleryButton>() != nullptr, true);
        const tb::ui::Image& picture = *item.GetTransform().GetChild(0)->GetGameObject().GetComponent<tb::ui::Image>();
        // Children count from 0 and levels from 1: the first item must show the goal of level 1,
        // the second that of level 2.
        EXPECT_EQ(picture.GetSprite().Texture(), levels.GetInfoByLevel(i + 1).GoalIco.Texture()) << "level " << i + 1;
    }
    run.runner.RunFor(0.5);
    run.Click("GalleryItem");
    run.runner.RunFor(0.5);
    ASSERT_NE(run.Shown("ImageView"), nullptr);
    // Half a second after the tap the picture must have reached its full size.
    EXPECT_FLOAT_EQ(run.Shown("Picture")->GetTransform().LocalScale().x, 1);
    run.Click("ImageView");
    run.runner.RunFor(0.5);
    EXPECT_EQ(run.Shown("ImageView"), nullptr);
    // The settings window has a button of this name too; Click takes the one that is on screen.
    run.Click("CloseButton");
    EXPECT_EQ(run.Shown("Gallery"), nullptr);
    EXPECT_NE(run.Shown("CurrentLevel"), nullptr) << "the HUD comes back";
}

// The 90 x 160 frame's lower half is the joystick's: a drag of 30 pixels there deflects it fully.
TEST_F(PaintBoardSceneTest, AHeldDragOnTheJoystickSteersAndPaintsAsHeldKeysDo) {
    // Two ways to ask for the same movement: the key d held from 1.6 s to 4.5 s, and a finger put
    // down at x 30, moved to x 60 at 1.6 s and lifted at 4.5 s. The move of 30 pixels straight to
    // the right is a full deflection, so both should push the ball equally.
    const struct {
        const char* Label;
        const char* Script;
    } cases[] = {
        {"keys", R"({"t": 1.6, "kind": "key", "key": "d", "down": true}
{"t": 4.5, "kind": "key", "key": "d", "down": false})"},
        {"drag", R"({"t": 1.5, "kind": "pointer", "action": "press", "x": 30, "y": 40}
{"t": 1.6, "kind": "pointer", "action": "move", "x": 60, "y": 40}
{"t": 4.5, "kind": "pointer", "action": "release", "x": 60, "y": 40})"},
    };
    // Index 0 is the run with keys and 1 the run with the drag, in the order of the cases.
    double fill[2], travel[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].Label);
        Restart();
        std::istringstream lines(cases[i].Script);
        tb::app::ScriptedInput script = tb::app::ScriptedInput::Parse(lines, "steer.jsonl");
        // The hook refers to the script of this pass, so the run must not be given frames once the
        // pass is over; after the loop only the collected numbers are used.
        run.runner.SetHooks({.BeforeFrame = [&](double t) { script.DeliverUntil(run.World(), t); }, .AfterFrame = {}});
        // Stops 0.1 s after steering began at 1.6 s, so control is already on when the starting
        // position is taken.
        run.runner.RunFor(1.7);
        EXPECT_TRUE(run.Input().IsUnderControl());
        float from = run.scene.Ball().GetTransform().Position().x;
        // 1.7 + 2.8 = 4.5 s, the moment at which the key or the finger is let go.
        run.runner.RunFor(2.8);
        EXPECT_FALSE(run.Input().IsUnderControl()) << "let go";
        travel[i] = run.scene.Ball().GetTransform().Position().x - from;
        // The fill is only known from polls, so time is left for one that counts the last of the
        // paint.
        run.runner.RunFor(1.5);
        fill[i] = run.SegmentFill();
    }
    EXPECT_GT(travel[1], 1) << "to the right";
    EXPECT_NEAR(travel[1], travel[0], 0.05);
    EXPECT_GT(fill[1], 5) << "the segment's fill grows under the drag";
    EXPECT_NEAR(fill[1], fill[0], 1) << "as under the keys: full deflection is the keys' unit vector";
}

TEST_F(PaintBoardSceneTest, TheBuiltInPlayerTapsButtonsByNameAndSteersOn) {
    Restart(true);
    // A button made for this test, anchored at a single point halfway across and a fifth of the
    // way up, which puts it over the joystick's half of the screen.
    tb::GameObject& button = run.World().GetScene().Find("Hud")->CreateChild("GoButton");
    auto& rect = button.AddComponent<tb::ui::RectTransform>();
    rect.SetAnchorMin({0.5f, 0.2f});
    rect.SetAnchorMax({0.5f, 0.2f});
    button.AddComponent<tb::ui::Image>();
    int clicks = 0;
    button.AddComponent<tb::ui::Button>().OnClick.AddListener([&] { ++clicks; });
    AutoPlayer& player = *run.World().GetScene().FindFirstObjectByType<AutoPlayer>();
    // The limit is in frames: 5 * 60 is 5 s of game time. Waiting until the player steers means
    // that the tap below has to interrupt a held drag.
    ASSERT_TRUE(run.runner.RunUntil([&] { return run.Input().IsUnderControl(); }, 5 * 60)) << "steering";

    // Created only now, so warnings logged while the game started up are not in the list checked
    // below.
    tb::test::LogCapture log;
    // The result tells whether the button was found; the listener has run by the end of the next
    // frame, so clicks is checked after the step.
    EXPECT_TRUE(player.Click("GoButton")) << "over the joystick's touch area, on the HUD's canvas above it";
    EXPECT_FALSE(player.Click("ContinueButton"));
    run.runner.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(log.Texts(tb::LogLevel::Warning),
                ElementsAre("Cannot click 'ContinueButton': there is no such object"));
    // Ten frames are enough for the player to take up the joystick again after its tap.
    EXPECT_TRUE(run.runner.RunUntil([&] { return run.Input().IsUnderControl(); }, 10)) << "steering again";
}

TEST_F(PaintBoardSceneTest, TheBuiltInPlayerPaintsTheFirstSegment) {
    Restart(true);
    // Stops at the first frame in which the second segment is current, or gives up after 20 * 60 =
    // 1200 frames.
    bool painted = run.runner.RunUntil([&] { return run.scene.Segments().CurrentIndex() == 1; }, 20 * 60);
    EXPECT_TRUE(painted) << "within 20 s of game time";
}

}  // namespace
}  // namespace Pomrel::Scene
