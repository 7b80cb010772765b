// The stored progress record, as any text under "Progress": loading it never fails, leaves a level the
// catalogue can use, and the next save stores a record that reads back whole.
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
    return tb::services::JsonSerializer::ToJson(a) == tb::services::JsonSerializer::ToJson(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::fuzz::FuzzFolder folder("progress");
    tb::Log::SetConsoleEnabled(false);
    folder.Clear();
    std::string text(reinterpret_cast<const char*>(data), size);
    // The store file holds texts as JSON strings; bytes that are no UTF-8 arrive as replacement characters.
    nlohmann::json store = {{std::string(SaveLoadService::ProgressKey), text}};
    folder.Write("store.json", store.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));

    tb::World world;
    auto& kept = world.AddSubsystem<tb::services::KeyValueStore>(world.GetEvents(), folder.Path());
    SaveLoadService service;
    service.LoadProgress();
    PlayerProgressModel loaded = service.PlayerProgress();
    Check(loaded.Level >= 1, "a loaded level counts from 1");
    service.SaveProgress();
    Check(!kept.HasUnsavedChanges(), "the record is saved");

    SaveLoadService again;
    again.LoadProgress();
    Check(Same(again.PlayerProgress(), loaded), "the saved record reads back as it was");
    return 0;
}
