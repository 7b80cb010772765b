// The --script file, as any text: it is read or refused with one error naming the file and the line,
// and a script that was read delivers all of its events to a running world, clicks on objects that are
// there or not included.
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/app/ScriptedInput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

// A world that takes every kind of event: keys, the pointer, clicks and the stick.
struct ScriptWorld {
    ScriptWorld() {
        World.AddSubsystem<tb::ui::EventSystem>(World);
        World.AddSubsystem<tb::input::InputSystem>(World.GetKeyboard());
        World.GetScene().CreateObject("GoButton");
    }
    tb::World World;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptWorld target;
    tb::Log::SetConsoleEnabled(false);
    tb::World& world = target.World;
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::optional<tb::app::ScriptedInput> script;
    try {
        script = tb::app::ScriptedInput::Parse(lines, "script.jsonl");
    } catch (const std::runtime_error&) {
        return 0;
    }
    script->DeliverUntil(world, std::numeric_limits<double>::infinity());
    tb::fuzz::Check(script->Remaining() == 0, "every event is delivered by the end of time");
    world.Frame(1.0f / 60);
    return 0;
}
