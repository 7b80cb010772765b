// The stored progress record, as any text under "Progress". A second, plain parse of the stored text says
// what loading must give: each member of the right kind taken (a whole number within 32 bits for Level,
// true or false for the switches), every other field at its default, a level below 1 played as 1. The
// next save stores a record that reads back whole.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "CodeBase/Game/SaveLoad/SaveLoadService.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/JsonSerializer.h"
#include "engine/services/KeyValueStore.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

using Pomrel::Game::PlayerProgressModel;
using Pomrel::Game::SaveLoadService;
using tb::fuzz::Check;

bool Same(const PlayerProgressModel& a, const PlayerProgressModel& b) {
    return a.Level == b.Level && a.TutorialPassed == b.TutorialPassed && a.SoundEnabled == b.SoundEnabled &&
           a.MusicEnabled == b.MusicEnabled && a.VibrationEnabled == b.VibrationEnabled;
}

void TakeFlag(const nlohmann::ordered_json& record, const char* name, bool& field) {
    auto member = record.find(name);
    if (member != record.end() && member->is_boolean()) field = member->get<bool>();
}

PlayerProgressModel Expected(const std::string& text) {
    PlayerProgressModel expected;
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!text.empty() && !record.is_discarded() && record.is_object()) {
        auto level = record.find("Level");
        if (level != record.end() && level->is_number_integer()) {
            bool fits = level->is_number_unsigned() ? level->get<uint64_t>() <= INT32_MAX
                                                    : level->get<int64_t>() >= INT32_MIN && level->get<int64_t>() <= INT32_MAX;
            if (fits) expected.Level = static_cast<int32_t>(level->get<int64_t>());
        }
        TakeFlag(record, "TutorialPassed", expected.TutorialPassed);
        TakeFlag(record, "SoundEnabled", expected.SoundEnabled);
        TakeFlag(record, "MusicEnabled", expected.MusicEnabled);
        TakeFlag(record, "VibrationEnabled", expected.VibrationEnabled);
    }
    if (expected.Level < 1) expected.Level = 1;
    return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::fuzz::FuzzFolder folder("progress");
    tb::Log::SetConsoleEnabled(false);
    folder.Clear();
    std::string text(reinterpret_cast<const char*>(data), size);
    // The store file holds texts as JSON strings; bytes that are no UTF-8 arrive as replacement characters.
    nlohmann::json store = {{std::string(SaveLoadService::ProgressKey), text}};
    std::string file = store.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    folder.Write("store.json", file);
    std::string stored = file.size() <= tb::services::KeyValueStore::MaxFileSize
                             ? nlohmann::json::parse(file)[std::string(SaveLoadService::ProgressKey)].get<std::string>()
                             : "";

    tb::World world;
    auto& kept = world.AddSubsystem<tb::services::KeyValueStore>(world.GetEvents(), folder.Path());
    SaveLoadService service;
    service.LoadProgress();
    PlayerProgressModel loaded = service.PlayerProgress();
    Check(Same(loaded, Expected(stored)), "every member of the right kind is taken, and only those");
    service.SaveProgress();
    Check(!kept.HasUnsavedChanges(), "the record is saved");

    SaveLoadService again;
    again.LoadProgress();
    Check(Same(again.PlayerProgress(), loaded), "the saved record reads back as it was");
    return 0;
}
