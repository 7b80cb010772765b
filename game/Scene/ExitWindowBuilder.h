#pragma once

namespace tb {
class GameObject;
}
namespace Pomrel::UI {
class ExitWindow;
}

namespace Pomrel::Scene {

class UiKit;

// The exit window over everything else: a question, "Stay" (ExitContinueButton) and "Quit"
// (ExitQuitButton). Built hidden; the exit action shows it once it is injected.
class ExitWindowBuilder {
public:
    static UI::ExitWindow& Build(tb::GameObject& popups, const UiKit& kit);
};

}  // namespace Pomrel::Scene
