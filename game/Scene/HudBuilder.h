#pragma once

namespace tb {
class GameObject;
}

namespace Pomrel::Scene {

class FillBar;

// The board scene's overlay canvas, laid out for a portrait phone: the fill bar near the top.
class HudBuilder {
public:
    // Builds on `hud`, a pending root object.
    static FillBar& Build(tb::GameObject& hud);
};

}  // namespace Pomrel::Scene
