/*
 * Follows a settings switch from the stored progress to the thing it controls and back. A load
 * gives the toggle its state, colours and handle position and hands the state to its listeners,
 * which set a mixer channel or the haptics; a click flips the state and goes the same way. The
 * flip lives only in memory until the progress is saved, so another load undoes it. Before the
 * first load a click changes no state, so most tests load first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodeBase/Game/AudioService.h"
#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/UI/DisableAudioChannelAction.h"
#include "CodeBase/UI/DisableVibrationAction.h"
#include "CodeBase/UI/OnSettingCloseAction.h"
#include "CodeBase/UI/Toggle.h"
#include "CodeBase/UI/ToggleAction.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/HapticsOutput.h"
#include "engine/ui/Button.h"
#include "tests/engine/services/EventCapture.h"
#include "tests/game/CodeBase/UI/GameUiFixture.h"
#include "tests/support/LogCapture.h"
#include "engine/core/ContentRoot.h"

using testing::ElementsAre;

namespace Pomrel::UI {
namespace {

// Stands for an action bound in the scene: it notes every state it is handed.
struct StateRecorder : tb::Component {
    std::vector<bool> States;
    void Record(bool state) { States.push_back(state); }
};

// The two sets differ in both colours, so reading a colour back tells which state was applied.
constexpr Toggle::Colors kOn{.Handle = {1, 1, 1, 1}, .Background = {0, 1, 0, 1}};
constexpr Toggle::Colors kOff{.Handle = {0.9f, 0.9f, 0.9f, 1}, .Background = {0.5f, 0.5f, 0.5f, 1}};

class ToggleTest : public test::GameUiFixture {
protected:
    // Runs after the members are initialised, so the mixer already exists. The tests read the
    // Music and SFX volumes from it.
    ToggleTest() { mixer.AddGroups(tb::ContentRoot(TINTBALL_CONTENT_DIR), std::filesystem::path(TINTBALL_CONTENT_DIR) / "sounds" / "mixer.json"); }

    // A switch row as the settings popup has it, bound to a recorder and to the action for its type.
    Toggle& MakeToggle(ToggleType type) {
        tb::GameObject& row = Make("Row");
        Toggle::Settings settings{.Type = type, .EnabledColors = kOn, .DisabledColors = kOff};
        settings.Button = &row.AddComponent<tb::ui::Button>();
        // The handle becomes child 0 and the track child 1. The helpers Handle and Track depend on
        // this order.
        settings.HandleImage = &MakeImage("Handle", &row);
        settings.BackgroundImage = &MakeImage("Track", &row);
        auto& toggle = row.AddComponent<Toggle>(settings);
        toggle.Construct(saveLoad);
        // Points to the recorder of the latest toggle, so a test that makes two would lose sight
        // of the first.
        recorder = &row.AddComponent<StateRecorder>();
        toggle.StateChangedEvent.AddPersistentListener(*recorder, &StateRecorder::Record);
        // Every type other than Vibrations is bound to the music channel. Tests with such a type
        // therefore read the toggle and the recorder, and only the Music test reads the mixer.
        if (type == ToggleType::Vibrations) {
            auto& action = row.AddComponent<DisableVibrationAction>();
            action.Construct(haptics);
            toggle.StateChangedEvent.AddPersistentListener(action, &DisableVibrationAction::SwitchVibration);
        } else {
            auto& action = row.AddComponent<DisableAudioChannelAction>(Game::AudioChannel::Music);
            action.Construct(audioService);
            toggle.StateChangedEvent.AddPersistentListener(action,
                                                           &DisableAudioChannelAction::SwitchAudioChannel);
        }
        return toggle;
    }
    static tb::ui::Image& Handle(Toggle& toggle) {
        return *toggle.GetGameObject()
                    .GetTransform()
                    .GetChild(0)
                    ->GetGameObject()
                    .GetComponent<tb::ui::Image>();
    }
    static tb::ui::Image& Track(Toggle& toggle) {
        return *toggle.GetGameObject()
                    .GetTransform()
                    .GetChild(1)
                    ->GetGameObject()
                    .GetComponent<tb::ui::Image>();
    }
    // Goes through the button's event, so it reaches the toggle only once a first load has bound
    // the click.
    static void Click(Toggle& toggle) {
        toggle.GetGameObject().GetComponent<tb::ui::Button>()->OnClick.Invoke();
    }
    std::string Stored() const { return store.GetString("Progress"); }

    // The order of these members matters: the mixer is created by the audio system, and the audio
    // service is built with that mixer.
    tb::audio::AudioSystem& audio = world.AddSubsystem<tb::audio::AudioSystem>(tb::audio::AudioOutput::Null);
    tb::services::HapticsOutput& output =
        world.AddSubsystem<tb::services::HapticsOutput>(world.GetEvents(), false);
    tb::audio::AudioMixer& mixer = audio.CreateMixer();
    Game::AudioService& audioService = scene.CreateObject("Audio").AddComponent<Game::AudioService>(mixer);
    Game::HapticPlayer haptics;
    StateRecorder* recorder = nullptr;
};

TEST_F(ToggleTest, ALoadShowsTheStoredStateAndHandsItToTheBoundActions) {
    Toggle& music = MakeToggle(ToggleType::Music);
    // The arguments are the level, then sound, then music. Only music is off, so Music must drop
    // to the minimum volume while SFX stays at the maximum.
    StoreProgress(1, true, false);
    saveLoad.LoadProgress();
    EXPECT_FALSE(music.CurrentState());
    // Exactly one entry: a load hands the state over once, not once for the state and again for
    // the display.
    EXPECT_THAT(recorder->States, ElementsAre(false));
    // Off puts the handle the full travel to the left of centre, and on puts it as far to the
    // right.
    EXPECT_EQ(tb::ui::RectTransform::Of(Handle(music)).AnchoredPosition(),
              glm::vec2(-Toggle::HandleTravel, 0));
    EXPECT_EQ(Handle(music).Color(), kOff.Handle);
    EXPECT_EQ(Track(music).Color(), kOff.Background);
    EXPECT_EQ(mixer.GetFloat("Music"), Game::AudioService::MinVolume);
    EXPECT_EQ(mixer.GetFloat("SFX"), Game::AudioService::MaxVolume);

    Click(music);
    EXPECT_EQ(tb::ui::RectTransform::Of(Handle(music)).AnchoredPosition(),
              glm::vec2(Toggle::HandleTravel, 0));
    EXPECT_EQ(Track(music).Color(), kOn.Background);
    EXPECT_EQ(mixer.GetFloat("Music"), Game::AudioService::MaxVolume);
}

// Every load sets the toggle up again; the click it binds on the first one stays the only one.
TEST_F(ToggleTest, AfterManyLoadsAClickFlipsOnceAndAnnouncesOnce) {
    Toggle& music = MakeToggle(ToggleType::Music);
    int announced = 0;
    music.StateChanged.AddListener([&](bool) { ++announced; });
    // Each load announces once, which gives 10, and the click makes 11. If every load bound the
    // click again, one click would flip ten times, ending where it began, and the count would
    // reach 20.
    for (int i = 0; i < 10; ++i) saveLoad.LoadProgress();
    EXPECT_EQ(announced, 10);
    Click(music);
    EXPECT_FALSE(music.CurrentState());
    EXPECT_EQ(announced, 11);
    EXPECT_EQ(recorder->States.back(), false);
}

TEST_F(ToggleTest, AClickBeforeTheFirstLoadChangesNothing) {
    tb::test::LogCapture logs;
    Toggle& sound = MakeToggle(ToggleType::Sound);
    // Called directly because the button has no click bound before the first load.
    sound.OnButtonClick();
    // A click logs 1 on arrival and 2 only when it goes on to change the state. A lone 1 means
    // that it stopped in between.
    EXPECT_THAT(logs.Texts(), ElementsAre("1"));
    EXPECT_TRUE(recorder->States.empty());
    saveLoad.LoadProgress();
    logs.Clear();
    Click(sound);
    EXPECT_THAT(logs.Texts(), ElementsAre("1", "2"));
}

TEST_F(ToggleTest, ClosingTheSettingsStoresTheSwitchAndAChangeNotSavedIsUndoneByTheNextLoad) {
    Toggle& sound = MakeToggle(ToggleType::Sound);
    auto& close = scene.CreateObject("Close").AddComponent<OnSettingCloseAction>();
    close.Construct(saveLoad);
    saveLoad.LoadProgress();
    // The switch starts on, so this turns it off, and the save below makes that the stored state.
    Click(sound);
    close.Save();
    EXPECT_THAT(Stored(), testing::HasSubstr("\"SoundEnabled\":false"));

    // Back on, but only in memory. The load that follows must bring back the saved off state and
    // hand it to the listeners again.
    Click(sound);
    EXPECT_TRUE(sound.CurrentState());
    saveLoad.LoadProgress();
    EXPECT_FALSE(sound.CurrentState()) << "the stored switch is back";
    EXPECT_EQ(recorder->States.back(), false);
}

TEST_F(ToggleTest, TheVibrationSwitchSilencesTheHapticPlayer) {
    tb::test::EventCapture events(world.GetEvents());
    MakeToggle(ToggleType::Vibrations);
    // The fourth argument is vibration, so the load switches the haptics off and the first
    // feedback must raise no event.
    StoreProgress(1, true, true, false);
    saveLoad.LoadProgress();
    haptics.PlayLightFeedback();
    EXPECT_TRUE(events.Names("haptic").empty());
    // The only toggle in the scene, so a search by type finds it. The click turns vibration on,
    // and the next feedback gets through.
    Click(*scene.FindFirstObjectByType<Toggle>());
    haptics.PlayLightFeedback();
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Light"));
}

TEST_F(ToggleTest, ATypeOutsideTheEnumerationKeepsItsStateAndWritesNothing) {
    Toggle& odd = MakeToggle(static_cast<ToggleType>(7));
    saveLoad.LoadProgress();
    // No stored switch belongs to this type, so the load leaves the initial false as it is,
    // although the stored switches are all on.
    EXPECT_THAT(recorder->States, ElementsAre(false));
    Click(odd);
    saveLoad.SaveProgress();
    // Compares the whole save, so a write to any field would show. The click has flipped the
    // toggle, yet all three switches are still true.
    EXPECT_EQ(
        Stored(),
        R"({"Level":1,"TutorialPassed":false,"SoundEnabled":true,"MusicEnabled":true,"VibrationEnabled":true})");
}

TEST(ToggleAction, ShowsTheIconOfTheState) {
    tb::World world;
    auto& icon = world.GetScene().CreateObject("Icon").AddComponent<tb::ui::Image>();
    // The icons are told apart by where their rectangles start: x = 1 is on and x = 2 is off.
    tb::ui::Sprite on(nullptr, tb::ui::Rect{{1, 0}, {1, 1}}), off(nullptr, tb::ui::Rect{{2, 0}, {1, 1}});
    auto& action = icon.GetGameObject().AddComponent<ToggleAction>(icon, on, off);
    // Off comes first and on second, so both icons must really be set and neither check can pass
    // on a leftover.
    action.ToggleOnStateChanged(false);
    EXPECT_EQ(icon.GetSprite().TextureRect().Min.x, 2);
    action.ToggleOnStateChanged(true);
    EXPECT_EQ(icon.GetSprite().TextureRect().Min.x, 1);
}

}  // namespace
}  // namespace Pomrel::UI
