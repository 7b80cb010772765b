/*
 * Routes each request to the popup of the given type, then records it in the event log, then
 * updates the HUD. That order matters: a lookup or show that throws leaves no record and no HUD
 * change. The HUD manager is optional, and without it the popups still work.
 */
#include "CodeBase/UI/Popups/PopupManager.h"

#include <stdexcept>
#include <string>

#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/PopupPayloads.h"
#include "engine/core/EventLog.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Pomrel::UI::Popups {

void PopupManager::Construct(HUD::HudManager& hudManager) { _hudManager = hudManager; }

namespace {

// Adds a level field only when the payload is a GoalPayload: a goal for level 7 records level 7,
// while a win payload or none records the type alone.
void Record(const tb::Component& manager, const char* name, PopupType type, const std::any* payload = nullptr) {
    tb::EventLog& events = manager.GetScene().GetWorld().GetEvents();
    // Leaves before the fields are built, so an inactive log costs no strings.
    if (!events.Active()) return;
    tb::EventFields fields{{"type", std::string(PopupTypeName(type))}};
    if (const auto* goal = payload ? std::any_cast<GoalPayload>(payload) : nullptr)
        fields.push_back({"level", static_cast<int64_t>(goal->first)});
    events.Record("popup", name, std::move(fields));
}

}  // namespace

void PopupManager::ShowPopup(PopupType type) {
    Find(type).Show();
    Record(*this, "Show", type);
    if (_hudManager) _hudManager->HideHud();
}

// The HUD is hidden only after the popup's show returns: a payload it refuses leaves the HUD as it was.
void PopupManager::ShowPopup(PopupType type, const std::any& payload) {
    Find(type).Show(payload);
    Record(*this, "Show", type, &payload);
    if (_hudManager) _hudManager->HideHud();
}

void PopupManager::HidePopup(PopupType type, bool showHud) {
    Find(type).Hide();
    Record(*this, "Hide", type);
    // With showHud false the HUD's state is not touched, for instance when another window follows.
    if (showHud && _hudManager) _hudManager->ShowHud();
}

Popup& PopupManager::Find(PopupType type) const {
    // A popup that has been destroyed counts as missing too, because its weak reference then gives
    // null.
    Popup* popup = _popupsDic.GetValue(type).Get();
    if (!popup)
        throw std::logic_error("PopupManager on '" + Name() + "' has no popup of type " +
                               std::to_string(static_cast<int>(type)));
    return *popup;
}

}  // namespace Pomrel::UI::Popups
