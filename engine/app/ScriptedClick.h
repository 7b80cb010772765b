#pragma once

#include <string_view>

namespace tb {
class World;
}

namespace tb::app {

// Clicks a UI object by name the way a finger would: a press and a release at the screen centre of its
// rectangle, queued on the world's pointer like a script's pointer lines, so both take effect in the
// next frame. A pointer still held is let go first, so the tap is never swallowed by a drag. The object
// must be on screen when asked: active, its centre within the screen, and the topmost raycast target
// there being the object or something under it. Otherwise nothing is clicked and one warning names it
// and says why.
class ScriptedClick {
public:
    // True when the click was queued.
    static bool Click(World& world, std::string_view name);
};

}  // namespace tb::app
