/*
 * Carries a finished picture to the win popup and the popup's answer on to the next level.
 * Initialize subscribes to the rule, OnImagePainted shows the popup with a callback as its
 * payload, and that callback comes back to LoadNextLevel. Initialize needs the rule alive; the
 * later steps do nothing when their object has gone.
 */
#include "CodeBase/UI/Adapters/WinPopupAdapter.h"

#include <any>

#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Gameplay/Rules/ImagePaintedRule.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "CodeBase/UI/Popups/PopupPayloads.h"

namespace Pomrel::UI::Adapters {

WinPopupAdapter::WinPopupAdapter(Popups::PopupManager& popupManager,
                                 Gameplay::Rules::ImagePaintedRule& imagePaintedRule,
                                 Game::SceneEntryPoint& sceneEntryPoint)
    : _imagePaintedRule(imagePaintedRule), _popupManager(popupManager), _sceneEntryPoint(sceneEntryPoint) {}

void WinPopupAdapter::Initialize() {
    // The handler captures a bare this, so Dispose must run before the adapter goes; the token is
    // kept for that.
    _subscription = _imagePaintedRule->ImagePainted.Subscribe([this] { OnImagePainted(); });
}

void WinPopupAdapter::Dispose() {
    if (Gameplay::Rules::ImagePaintedRule* rule = _imagePaintedRule.Get()) rule->ImagePainted.Unsubscribe(_subscription);
}

void WinPopupAdapter::OnImagePainted() {
    tb::WeakRef<WinPopupAdapter> self(*this);
    // Typed as WinPayload rather than auto, because std::any stores the exact type and a cast back
    // to WinPayload would fail on a lambda.
    Popups::WinPayload next = [self] {
        if (WinPopupAdapter* alive = self.Get()) alive->LoadNextLevel();
    };
    if (Popups::PopupManager* popups = _popupManager.Get()) popups->ShowPopup(Popups::PopupType::Win, std::any(next));
}

void WinPopupAdapter::LoadNextLevel() {
    if (Game::SceneEntryPoint* flow = _sceneEntryPoint.Get()) flow->LoadNextLevel();
}

}  // namespace Pomrel::UI::Adapters
