#pragma once

#include "CodeBase/Game/EventBusEvents/JoystickTapSignal.h"
#include "CodeBase/Game/EventBusEvents/PopupGoalGoButtonClicked.h"
#include "CodeBase/Game/SaveLoad/IProgressReader.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

class VirtualJoystick;
namespace tb::ui {
class Text;
}
namespace Pomrel::Game {
class ISaveLoadService;
class SignalBus;
}  // namespace Pomrel::Game

namespace Pomrel::Gameplay::Tutorial {

class TutorialFinger;

// Teaches the joystick until it has once been touched. Step 1, when go is pressed on the goal popup:
// the first hint shows and the finger slides up from the knob, over and over. Step 2, at the first
// joystick press: the finger and the first hint go, the second hint shows, rises and fades, and the
// tutorial is stored as passed, so that neither step runs again in this run or a later one. The
// animations are tied to the manager and end silently with it.
class TutorialManager : public tb::Component,
                        public Game::IProgressReader,
                        public Game::ISigReceiver<Game::JoystickTapSignal>,
                        public Game::ISigReceiver<Game::PopupGoalGoButtonClicked> {
public:
    // Authored: the hints and the finger start hidden.
    struct Settings {
        TutorialFinger* Finger = nullptr;
        tb::ui::Text* TutorialText = nullptr;
        tb::ui::Text* TutorialTextStep2 = nullptr;
        VirtualJoystick* FloatingJoystick = nullptr;
    };

    explicit TutorialManager(const Settings& settings);

    // Registers with both and stays registered until disabled; enabling again does not register anew.
    void Construct(Game::ISaveLoadService& saveLoadService, Game::SignalBus& signalBus);
    void OnDisable() override;

    void LoadProgress(Game::PlayerProgressModel& progress) override;
    void OnEvent(Game::PopupGoalGoButtonClicked& event) override;
    void OnEvent(Game::JoystickTapSignal& event) override;
    const Game::UniqueId& Id() const override { return _id; }

private:
    void EngageTutorialStep1();
    void EngageTutorialStep2();
    void ShowFinger(bool shown);

    TutorialFinger* _finger;
    tb::ui::Text* _tutorialText;
    tb::ui::Text* _tutorialTextStep2;
    VirtualJoystick* _floatingJoystick;
    Game::ISaveLoadService* _saveLoadService = nullptr;
    tb::tween::Sequence _step1Seq;
    Game::SignalBus* _signalBus = nullptr;
    bool _tutorialPassed = false;
    Game::UniqueId _id;
};

}  // namespace Pomrel::Gameplay::Tutorial
