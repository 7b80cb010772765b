// The --script file, as any text ("#pad" inputs stand for files past the size limit), loaded as the game
// loads it. It is read or refused with one short error naming the file and the first bad line (or, past
// its limit, the limit); a script that was read holds one event for each line that is not blank, as a
// second, plain count finds, and delivers all of them to a running world, clicks on objects that are there
// or not included.
#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/ScriptedInput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

using tb::fuzz::Check;

// A world that takes every kind of event: keys, the pointer, clicks and the stick.
struct ScriptWorld {
    ScriptWorld() {
        World.AddSubsystem<tb::ui::EventSystem>(World);
        World.AddSubsystem<tb::input::InputSystem>(World.GetKeyboard());
        World.GetScene().CreateObject("GoButton");
    }
    tb::World World;
};

// The numbers of the lines that hold something, as a reader of lines counts them.
std::vector<size_t> FilledLines(const std::string& text) {
    std::vector<size_t> filled;
    std::istringstream lines(text);
    std::string line;
    for (size_t number = 1; std::getline(lines, line); ++number) {
        if (line.find_first_not_of(" \t\r") != std::string::npos) filled.push_back(number);
    }
    return filled;
}

// "<file>:<line>: <problem>", the line one that holds something.
bool NamesAFilledLine(const std::string& message, const std::string& file, const std::vector<size_t>& filled) {
    if (!message.starts_with(file + ":")) return false;
    size_t end = message.find(": ", file.size() + 1);
    if (end == std::string::npos) return false;
    std::string digits = message.substr(file.size() + 1, end - file.size() - 1);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    return std::find(filled.begin(), filled.end(), std::stoul(digits)) != filled.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::fuzz::FuzzFolder folder("script");
    static ScriptWorld target;
    tb::Log::SetConsoleEnabled(false);
    tb::fuzz::FuzzFolder::Input written = folder.WriteInput("script.jsonl", data, size);
    std::string file = (folder / "script.jsonl").string();
    // What a reader of the whole file would see, padding included (only ever made up to the limit).
    std::string text = written.Size <= tb::app::ScriptedInput::MaxFileSize ? written.Whole() : "";
    std::optional<tb::app::ScriptedInput> script;
    try {
        script = tb::app::ScriptedInput::Load(file);
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        Check(message.find('\n') == std::string::npos && message.size() < file.size() + 300, "a refusal is one short line");
        if (written.Size > tb::app::ScriptedInput::MaxFileSize) {
            Check(message == "the input script '" + file + "' is larger than 4 MiB, the limit for a script",
                  "a script past its limit is refused for it");
        } else {
            Check(NamesAFilledLine(message, file, FilledLines(text)), "a refusal names the file and a line");
        }
        return 0;
    }
    Check(written.Size <= tb::app::ScriptedInput::MaxFileSize, "a script past its limit is never read");
    Check(script->Remaining() == FilledLines(text).size(), "every line that holds something is one event");
    script->DeliverUntil(target.World, std::numeric_limits<double>::infinity());
    Check(script->Remaining() == 0, "every event is delivered by the end of time");
    target.World.Frame(1.0f / 60);
    return 0;
}
