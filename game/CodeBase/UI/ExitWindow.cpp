#include "CodeBase/UI/ExitWindow.h"

#include "CodeBase/Gameplay/Services/InputService.h"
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

void ExitWindow::OnBackButtonPressed() { GetGameObject().SetActive(true); }

void ExitWindow::Exit() { GetScene().GetWorld().GetApplication().Quit(); }

void ExitWindow::Continue() { GetGameObject().SetActive(false); }

}  // namespace Pomrel::UI
