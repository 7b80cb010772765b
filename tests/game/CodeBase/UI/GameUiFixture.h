/*
 * Sets up a world with tasks, a key-value store, a lifecycle manager, a signal bus and one canvas,
 * so that a test can hang widgets under the canvas and drive them by events and by steps of fixed
 * length. Members are built in declaration order and several are made from those above them, so
 * their order matters. A derived fixture's constructor runs after all of them and may call the
 * Make helpers at once.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/SaveLoad/SaveLoadService.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/KeyValueStore.h"
#include "engine/task/TaskScheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/services/TempFolder.h"

namespace Pomrel::UI::test {

// The game's services around UI components, without a GPU: the lifecycle, the signal bus, progress in a
// store of its own, tasks, and an overlay canvas to build on.
class GameUiFixture : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Without a parent the object goes under the canvas. The RectTransform is added first, so
    // MakeText and MakeImage put their graphic on an object that already has one.
    tb::GameObject& Make(const std::string& name, tb::GameObject* parent = nullptr) {
        tb::GameObject& object =
            scene.CreateObject(name, parent ? &parent->GetTransform() : &canvas.GetTransform());
        object.AddComponent<tb::ui::RectTransform>();
        return object;
    }
    tb::ui::Text& MakeText(const std::string& name, tb::GameObject* parent = nullptr) {
        return Make(name, parent).AddComponent<tb::ui::Text>();
    }
    tb::ui::Image& MakeImage(const std::string& name, tb::GameObject* parent = nullptr) {
        return Make(name, parent).AddComponent<tb::ui::Image>();
    }
    // Stores a progress record as the game writes it, ready for the next load.
    void StoreProgress(int level, bool sound = true, bool music = true, bool vibration = true) {
        // The booleans are spelled out as words because std::to_string would turn them into 1 and
        // 0.
        store.SetString("Progress",
                        "{\"Level\":" + std::to_string(level) +
                            ",\"TutorialPassed\":false,\"SoundEnabled\":" + (sound ? "true" : "false") +
                            ",\"MusicEnabled\":" + (music ? "true" : "false") +
                            ",\"VibrationEnabled\":" + (vibration ? "true" : "false") + "}");
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }
    // Rounds to the nearest whole frame: 0.15 s gives 9 frames. A bare cast would lose a frame
    // whenever the float quotient fell just below the whole number.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Declared before the world, so it is destroyed after it: the store inside the world is given
    // this folder's path.
    tb::test::TempFolder folder;
    tb::World world;
    tb::task::TaskScheduler& tasks = world.AddSubsystem<tb::task::TaskScheduler>(world);
    tb::services::KeyValueStore& store =
        world.AddSubsystem<tb::services::KeyValueStore>(world.GetEvents(), folder.Path());
    tb::Scene& scene = world.GetScene();
    Game::GameManager& gameManager = scene.CreateObject("GameManager").AddComponent<Game::GameManager>();
    Game::SignalBus bus;
    Game::SaveLoadService saveLoad;
    tb::GameObject& canvas = [this]() -> tb::GameObject& {
        tb::GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<tb::ui::RectTransform>();
        auto& overlay = root.AddComponent<tb::ui::Canvas>();
        overlay.SetTargetSize({540, 960});
        return root;
    }();
};

}  // namespace Pomrel::UI::test
