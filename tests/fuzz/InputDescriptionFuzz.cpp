// The input description, as any text ("#pad" inputs stand for files past the size limit), read as the game
// reads it: through the content root. It is read or refused with its one documented error naming the file;
// a description that was read holds what a second, plain parse finds in it (the set's name, each map's
// name, actions and bindings in order), and it can be enabled and evaluated, keys down and up, stick moved.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/OpenedFiles.h"

namespace {

using tb::fuzz::Check;
using nlohmann::json;

const json& Listed(const json& object, const char* key) {
    static const json none = json::array();
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

void CheckAgainstPlainParse(const tb::input::InputActionAsset& asset, const std::string& text) {
    json root = json::parse(text, nullptr, false);
    Check(root.is_object() && root["name"].is_string(), "a description that is read is an object with a name");
    Check(asset.Name() == root["name"].get<std::string>(), "the set is named as written");
    const json& maps = Listed(root, "maps");
    Check(asset.Maps().size() == maps.size(), "every map written is read");
    for (size_t m = 0; m < maps.size(); ++m) {
        const tb::input::InputActionMap& map = *asset.Maps()[m];
        Check(maps[m].is_object() && map.Name() == maps[m].value("name", "\x01"), "maps keep their names and order");
        const json& actions = Listed(maps[m], "actions");
        Check(map.Actions().size() == actions.size(), "every action written is read");
        for (size_t a = 0; a < actions.size(); ++a)
            Check(actions[a].is_object() && map.Actions()[a]->Name() == actions[a].value("name", "\x01"),
                  "actions keep their names and order");
        const json& bindings = Listed(maps[m], "bindings");
        Check(map.Bindings().size() == bindings.size(), "every binding written is read");
        for (size_t b = 0; b < bindings.size(); ++b)
            Check(bindings[b].is_object() && map.Bindings()[b].Path == bindings[b].value("path", ""),
                  "bindings keep their paths and order");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::fuzz::FuzzFolder folder("input");
    static tb::Keyboard keyboard;
    static tb::input::InputSystem input(keyboard);
    tb::Log::SetConsoleEnabled(false);
    tb::fuzz::FuzzFolder::Input written = folder.WriteInput("content/input/controls.json", data, size);
    std::filesystem::path file = folder / "content/input/controls.json";
    std::unique_ptr<tb::input::InputActionAsset> asset;
    {
        tb::fuzz::OpenedFiles opened;
        try {
            asset = tb::input::InputActionAsset::Load(input, tb::ContentRoot(folder / "content"), file);
        } catch (const std::runtime_error& e) {
            Check(std::string(e.what()).starts_with(file.string() + ": "), "a refusal names the file first");
            Check(std::string(e.what()).find('\n') == std::string::npos, "a refusal is one line");
            opened.CheckAllInside(folder / "content");
            return 0;
        }
        opened.CheckAllInside(folder / "content");
        Check(!opened.Paths().empty(), "the watch sees the description opened");
    }
    Check(written.Size <= tb::ContentLimits::Description.Bytes, "a description past its limit is never read");
    CheckAgainstPlainParse(*asset, written.Whole());
    asset->Enable();
    input.OnInput();
    keyboard.Press(tb::Key::W);
    keyboard.Press(tb::Key::Escape);
    keyboard.BeginFrame();
    input.WriteValue("<Joystick>/stick", {0.5f, -1});
    input.OnInput();
    keyboard.Release(tb::Key::W);
    keyboard.Release(tb::Key::Escape);
    keyboard.BeginFrame();
    input.WriteValue("<Joystick>/stick", {0, 0});
    input.OnInput();
    asset->Disable();
    return 0;
}
