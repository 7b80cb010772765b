// The key-value store's file, as any bytes ("#pad" inputs stand for files past the size limit). A second,
// plain parse says what the store must do: a JSON object of texts within the limit is taken text for text
// and left as it is; anything else is kept aside unchanged with one warning naming the documented problem,
// and the store starts empty. Either way it goes on saving, and what it saved reads back.
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/KeyValueStore.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

using tb::fuzz::Check;
using tb::services::KeyValueStore;
using Texts = std::map<std::string, std::string>;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the store must hold: the texts of a whole JSON object of texts within the limit, else none.
std::optional<Texts> PlainParse(const tb::fuzz::FuzzFolder::Input& input) {
    if (input.Size > KeyValueStore::MaxFileSize) return std::nullopt;
    nlohmann::json json = nlohmann::json::parse(input.Whole(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    Texts texts;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) return std::nullopt;
        texts[key] = value.get<std::string>();
    }
    return texts;
}

// The one file beside the store that holds what the store file held: its size, and its bytes where the
// input was not padded into gigabytes.
bool KeptAside(const tb::fuzz::FuzzFolder& folder, const tb::fuzz::FuzzFolder::Input& input) {
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (!entry.path().filename().string().starts_with("store.json.corrupt-")) continue;
        if (entry.file_size() != input.Size) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string start(input.Bytes.size(), '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        kept += start == input.Bytes;
    }
    return kept == 1;
}

const char* const kProblems[] = {"is not valid JSON", "is not a JSON object of texts",
                                 "holds a value that is not a text under", "is larger than 1048576 bytes"};

bool NamesADocumentedProblem(const std::vector<std::string>& warnings) {
    if (warnings.size() != 1) return false;
    for (const char* problem : kProblems) {
        if (warnings[0].find(problem) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::fuzz::FuzzFolder folder("store");
    tb::Log::SetConsoleEnabled(false);
    folder.Clear();
    tb::fuzz::FuzzFolder::Input input = folder.WriteInput("store.json", data, size);
    std::optional<Texts> expected = PlainParse(input);

    std::vector<std::string> warnings;
    int sink = tb::Log::AddSink([&](tb::LogLevel level, std::string_view text) {
        if (level == tb::LogLevel::Warning) warnings.emplace_back(text);
    });
    tb::Time time;
    tb::EventLog events(time);
    KeyValueStore store(events, folder.Path());
    tb::Log::RemoveSink(sink);
    if (expected) {
        Check(warnings.empty(), "a whole store is taken without a word");
        Check(std::filesystem::exists(folder / "store.json") && ReadAll(folder / "store.json") == input.Whole(),
              "a store that is taken is left as it is");
        for (const auto& [key, text] : *expected) Check(store.GetString(key) == text, "every text is taken as it stands");
    } else {
        Check(!std::filesystem::exists(folder / "store.json"), "a store that is not taken is moved away");
        Check(KeptAside(folder, input), "a store that is not taken is kept aside unchanged");
        Check(NamesADocumentedProblem(warnings), "one warning names what is wrong with it");
        Check(store.GetString("Progress").empty(), "the store starts empty");
    }
    std::string before = store.GetString("Progress");
    store.SetString("Fuzz", "saved");
    Check(!store.HasUnsavedChanges(), "a readable folder takes the next save");
    KeyValueStore reread(events, folder.Path());
    Check(reread.GetString("Fuzz") == "saved" && reread.GetString("Progress") == before,
          "what was saved reads back, with what was taken from the old file");
    return 0;
}
