// The key-value store's file, as any bytes: the store starts whatever the file holds, takes it or keeps
// it aside byte for byte, and goes on saving.
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/KeyValueStore.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

using tb::fuzz::Check;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The one file of the folder besides the store that holds `bytes`, if any.
bool KeptAside(const tb::fuzz::FuzzFolder& folder, const std::string& bytes) {
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        std::string name = entry.path().filename();
        if (name.starts_with("store.json.corrupt-") && ReadAll(entry.path()) == bytes) ++kept;
    }
    return kept == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::fuzz::FuzzFolder folder("store");
    tb::Log::SetConsoleEnabled(false);
    folder.Clear();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    folder.Write("store.json", bytes);

    tb::Time time;
    tb::EventLog events(time);
    tb::services::KeyValueStore store(events, folder.Path());
    bool taken = std::filesystem::exists(folder / "store.json");
    Check(taken ? ReadAll(folder / "store.json") == bytes : KeptAside(folder, bytes),
          "the store file is either read as it is or kept aside unchanged");
    std::string before = store.GetString("Progress");
    store.SetString("Fuzz", "saved");
    Check(!store.HasUnsavedChanges(), "a readable folder takes the next save");
    tb::services::KeyValueStore reread(events, folder.Path());
    Check(reread.GetString("Fuzz") == "saved" && reread.GetString("Progress") == before,
          "what was saved reads back, with what was taken from the old file");
    return 0;
}
