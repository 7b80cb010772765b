#pragma once

class VirtualJoystickFloating;
namespace tb {
class GameObject;
}
namespace Pomrel::Gameplay::Tutorial {
class TutorialManager;
}

namespace Pomrel::Scene {

// The touch controls on an overlay canvas of their own, laid out for a portrait phone: the floating
// joystick over the lower half of the screen, resting where the thumb does and hiding between touches
// once it has been used, and the tutorial that points at it. Drawn from the generated sprites, so the
// current graphics device is needed.
class JoystickBuilder {
public:
    struct Built {
        VirtualJoystickFloating* Joystick = nullptr;
        Gameplay::Tutorial::TutorialManager* Tutorial = nullptr;
    };

    // Builds on `root`, a pending root object whose components the scene scope injects.
    static Built Build(tb::GameObject& root);
};

}  // namespace Pomrel::Scene
