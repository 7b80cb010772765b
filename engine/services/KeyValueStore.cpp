#include "engine/services/KeyValueStore.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/UtcClock.h"

namespace tb::services {
namespace {

struct BadStoreFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BadStoreFile("cannot be read");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw BadStoreFile("cannot be read");
    return text;
}

std::map<std::string, std::string, std::less<>> ParseStore(const std::string& text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) throw BadStoreFile("is not valid JSON");
    if (!json.is_object()) throw BadStoreFile("is not a JSON object of texts");
    std::map<std::string, std::string, std::less<>> values;
    for (auto& [key, value] : json.items()) {
        if (!value.is_string()) throw BadStoreFile("holds a value that is not a text under \"" + key + "\"");
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

// "store.json.corrupt-20240517-093000", with a counter when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::filesystem::path base = file;
    base += ".corrupt-" + UtcClock::FileStampNow();
    std::filesystem::path candidate = base;
    for (int n = 2; std::filesystem::exists(candidate); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace

KeyValueStore::KeyValueStore(EventLog& events, const std::filesystem::path& folder)
    : _events(events), _file(folder / FileName) {
    Load();
}

std::string KeyValueStore::GetString(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string() : it->second;
}

void KeyValueStore::SetString(std::string_view key, std::string text) {
    _events.Record("save", key, {{"text", text}});
    _values.insert_or_assign(std::string(key), std::move(text));
    Persist();
}

void KeyValueStore::Load() {
    std::error_code error;
    if (!std::filesystem::exists(_file, error)) return;
    try {
        _values = ParseStore(ReadWholeFile(_file));
    } catch (const BadStoreFile& bad) {
        SetAside(bad.what());
    }
}

void KeyValueStore::SetAside(const std::string& problem) {
    std::filesystem::path aside = AsideName(_file);
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    if (error) {
        _mayWrite = false;
        Log::Error("The store file " + _file.string() + " " + problem + " and cannot be moved aside (" +
                   error.message() + "); it is left as it is and the game keeps its data in memory only.");
        return;
    }
    Log::Error("The store file " + _file.string() + " " + problem + "; it was kept as " + aside.string() +
               " and the game starts with an empty store.");
}

void KeyValueStore::Persist() {
    if (!_mayWrite) return;
    try {
        std::filesystem::create_directories(_file.parent_path());
        AtomicFile::Write(_file, nlohmann::json(_values).dump(2) + "\n");
    } catch (const std::system_error& e) {
        if (_warnedUnwritable) return;
        _warnedUnwritable = true;
        Log::Warning("Cannot write the store file " + _file.string() + " (" + e.what() +
                     "); the game keeps its data in memory only.");
    }
}

}  // namespace tb::services
