#include "CodeBase/UI/ExitWindow.h"

#include <string>

#include "CodeBase/Gameplay/Services/InputService.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"
#include "engine/core/World.h"

namespace Pomrel::UI {

// The service outlives scenes, so the handler holds the window weakly rather than unsubscribing.
void ExitWindow::Construct(Gameplay::Services::InputService& inputService) {
    inputService.ExitButtonPressed.Subscribe([self = tb::WeakRef<ExitWindow>(*this)] {
        if (ExitWindow* window = self.Get()) window->OnBackButtonPressed();
    });
}

namespace {

// In the event log as the popups are: kind "popup", type "Exit".
void Record(const tb::Component& window, const char* name) {
    window.GetScene().GetWorld().GetEvents().Record("popup", name, {{"type", std::string("Exit")}});
}

}  // namespace

void ExitWindow::OnBackButtonPressed() {
    if (GetGameObject().ActiveSelf()) return;
    GetGameObject().SetActive(true);
    Record(*this, "Show");
}

void ExitWindow::Exit() { GetScene().GetWorld().GetApplication().Quit(); }

void ExitWindow::Continue() {
    if (!GetGameObject().ActiveSelf()) return;
    GetGameObject().SetActive(false);
    Record(*this, "Hide");
}

}  // namespace Pomrel::UI
