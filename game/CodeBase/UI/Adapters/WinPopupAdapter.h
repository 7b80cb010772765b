#pragma once

#include "engine/core/IDisposable.h"
#include "engine/core/Trackable.h"
#include "engine/core/WeakRef.h"
#include "engine/di/IInitializable.h"
#include "engine/input/InputEvent.h"

namespace Pomrel::Game {
class SceneEntryPoint;
}
namespace Pomrel::Gameplay::Rules {
class ImagePaintedRule;
}
namespace Pomrel::UI::Popups {
class PopupManager;
}

namespace Pomrel::UI::Adapters {

// Opens the win popup when the image rule announces a finished picture; its continue action loads
// the next level. An entry point of the scene scope: subscribed when the scope is built, unsubscribed
// when it goes. The continue action holds the adapter weakly: the popup may outlive the scope.
class WinPopupAdapter : public tb::di::IInitializable, public tb::IDisposable, public tb::Trackable {
public:
    WinPopupAdapter(Popups::PopupManager& popupManager, Gameplay::Rules::ImagePaintedRule& imagePaintedRule,
                    Game::SceneEntryPoint& sceneEntryPoint);

    void Initialize() override;
    void Dispose() override;

    void OnImagePainted();
    void LoadNextLevel();

private:
    tb::WeakRef<Gameplay::Rules::ImagePaintedRule> _imagePaintedRule;
    tb::WeakRef<Popups::PopupManager> _popupManager;
    tb::WeakRef<Game::SceneEntryPoint> _sceneEntryPoint;
    tb::input::InputEvent<>::Token _subscription = 0;
};

}  // namespace Pomrel::UI::Adapters
