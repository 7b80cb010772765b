/*
 * Reads a script of timed input events and plays it into a world. Load gathers the text under a
 * size limit and passes it to Parse, which turns each non-blank line into an Event through
 * ParseLine and sorts the events by time. DeliverUntil then walks that sorted list with the index
 * _next, handing due events to Deliver, so it is meant to be called with frame times that do not
 * go back. Values are checked while parsing, and delivery uses them as they are.
 */
#include "engine/app/ScriptedInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/app/ScriptedClick.h"
#include "engine/core/Excerpt.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace tb::app {
namespace {

using nlohmann::json;

// Frame pixels well off any screen, yet each whole pixel exact as a float: a script may drag off the edge,
// but not to where the float the pointer keeps cannot follow.
constexpr double kPointerReach = 1'000'000;

// Carries only the problem with a line; Parse catches it and puts the file name and line number in
// front, which the helpers below do not know.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reference points into the event, so it is good only while that JSON object lives.
const json& Member(const json& event, const char* name) {
    auto it = event.find(name);
    if (it == event.end()) throw BadLine(std::string("\"") + name + "\" is missing");
    return *it;
}

double Number(const json& event, const char* name) {
    const json& value = Member(event, name);
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        throw BadLine(std::string("\"") + name + "\" must be a number");
    }
    return value.get<double>();
}

std::string Text(const json& event, const char* name) {
    const json& value = Member(event, name);
    if (!value.is_string()) throw BadLine(std::string("\"") + name + "\" must be a text");
    return value.get<std::string>();
}

// A misspelt member would otherwise be ignored and the event would do something else than meant.
void OnlyMembers(const json& event, std::set<std::string> allowed) {
    // These two belong to every kind, so callers list just the members of their own kind.
    allowed.insert({"t", "kind"});
    for (const auto& [name, value] : event.items()) {
        if (!allowed.contains(name)) throw BadLine("unknown member \"" + Excerpt(name) + "\"");
    }
}

}  // namespace

// Read in pieces up to the limit, so that a pipe (a script made on the fly) still serves and an endless
// or huge file is refused before it fills memory.
ScriptedInput ScriptedInput::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the input script '" + file.string() + "'");
    std::string text;
    std::array<char, 65536> piece;
    // The last read usually comes up short and sets the fail state, yet its bytes still count:
    // gcount keeps the loop going for that tail, and the next read, with nothing gathered, ends
    // it.
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
        text.append(piece.data(), static_cast<size_t>(in.gcount()));
        // Checked after each piece, so the text never outgrows the limit by more than one piece of
        // 65536 bytes. A script of exactly MaxFileSize bytes passes.
        if (text.size() > MaxFileSize)
            throw std::runtime_error("the input script '" + file.string() + "' is larger than " +
                                     std::to_string(MaxFileSize >> 20) + " MiB, the limit for a script");
    }
    // The loop ends alike at the end of the file and on a read error; bad() tells them apart, so a
    // script cut short by an error is not played.
    if (in.bad()) throw std::runtime_error("cannot read the input script '" + file.string() + "'");
    std::istringstream lines(text);
    return Parse(lines, file.string());
}

ScriptedInput ScriptedInput::Parse(std::istream& lines, const std::string& fileName) {
    ScriptedInput script;
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Blank lines still advance the number, so messages match what an editor shows. The "\r"
        // lets an empty line with Windows line endings count as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            script._events.push_back(ParseLine(line));
        } catch (const BadLine& bad) {
            throw std::runtime_error(fileName + ":" + std::to_string(number) + ": " + bad.what());
        }
    }
    // DeliverUntil stops at the first event not yet due, so it needs time order. The sort must be
    // stable: a press and a release both at 2 have to stay in the order written.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const Event& a, const Event& b) { return a.T < b.T; });
    return script;
}

ScriptedInput::Event ScriptedInput::ParseLine(const std::string& line) {
    // With exceptions turned off, a syntax error gives a discarded value, which becomes a BadLine
    // like the other problems.
    json event = json::parse(line, nullptr, false);
    if (event.is_discarded() || !event.is_object()) throw BadLine("not a JSON object");
    Event parsed;
    parsed.T = Number(event, "t");
    if (parsed.T < 0) throw BadLine("\"t\" must not be negative");
    std::string kind = Text(event, "kind");
    if (kind == "key") {
        // What is not set in this branch because an Event starts out as Kind::Key.
        OnlyMembers(event, {"key", "down"});
        std::string name = Text(event, "key");
        auto key = KeyFromName(name);
        if (!key) throw BadLine("\"key\" names no key: \"" + Excerpt(name) + "\"");
        const json& down = Member(event, "down");
        if (!down.is_boolean()) throw BadLine("\"down\" must be true or false");
        parsed.Which = *key;
        parsed.Down = down.get<bool>();
    } else if (kind == "pointer") {
        OnlyMembers(event, {"action", "x", "y"});
        std::string action = Text(event, "action");
        if (action == "press") parsed.What = Kind::Press;
        else if (action == "move") parsed.What = Kind::Move;
        else if (action == "release") parsed.What = Kind::Release;
        else throw BadLine("\"action\" must be \"press\", \"move\" or \"release\", not \"" + Excerpt(action) + "\"");
        const double x = Number(event, "x"), y = Number(event, "y");
        // Tested as doubles, before the assignment below narrows them to float.
        if (std::abs(x) > kPointerReach || std::abs(y) > kPointerReach) {
            throw BadLine("the pointer's \"x\" and \"y\" must lie within -1000000..1000000");
        }
        parsed.Value = {x, y};
    } else if (kind == "stick") {
        OnlyMembers(event, {"x", "y"});
        parsed.What = Kind::Stick;
        const double x = Number(event, "x"), y = Number(event, "y");
        // Each axis is checked alone, so a diagonal of 1, 1 passes although its length is about
        // 1.41.
        if (std::abs(x) > 1 || std::abs(y) > 1)
            throw BadLine("the stick's \"x\" and \"y\" must lie within -1..1");
        parsed.Value = {x, y};
    } else if (kind == "click") {
        OnlyMembers(event, {"name"});
        parsed.What = Kind::Click;
        parsed.Name = Text(event, "name");
        // Whether such an object exists can only be told when the click is delivered, since scenes
        // change during a run.
        if (parsed.Name.empty()) throw BadLine("\"name\" must name a UI object");
    } else {
        throw BadLine("\"kind\" must be \"key\", \"pointer\", \"stick\" or \"click\", not \"" + Excerpt(kind) + "\"");
    }
    return parsed;
}

void ScriptedInput::DeliverUntil(World& world, double frameTime) {
    // Frame times are sums of float frame lengths: a hair of tolerance keeps "t": 0.5 in the frame at 0.5.
    constexpr double kTolerance = 1e-6;
    while (_next < _events.size() && _events[_next].T <= frameTime + kTolerance) Deliver(world, _events[_next++]);
}

void ScriptedInput::Deliver(World& world, const Event& event) {
    switch (event.What) {
        case Kind::Key:
            if (event.Down) world.GetKeyboard().Press(event.Which);
            else world.GetKeyboard().Release(event.Which);
            return;
        case Kind::Press:
            world.GetPointer().Press(event.Value);
            return;
        case Kind::Move:
            world.GetPointer().MoveTo(event.Value);
            return;
        case Kind::Release:
            world.GetPointer().Release(event.Value);
            return;
        case Kind::Stick:
            world.GetSubsystem<input::InputSystem>().WriteValue("<Joystick>/stick", event.Value);
            return;
        case Kind::Click:
            // The result is dropped because a failed click has already logged its warning. A click
            // between a scripted press and its release ends that hold, as ScriptedClick releases
            // the pointer first.
            ScriptedClick::Click(world, event.Name);
            return;
    }
}

}  // namespace tb::app
