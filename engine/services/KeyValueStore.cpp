#include "engine/services/KeyValueStore.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/EventLog.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/RegularFile.h"
#include "engine/services/StoredFileError.h"
#include "engine/services/UtcClock.h"

namespace tb::services {
namespace {

std::map<std::string, std::string, std::less<>> ParseStore(const std::string& text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) throw StoredFileError("is not valid JSON");
    if (!json.is_object()) throw StoredFileError("is not a JSON object of texts");
    std::map<std::string, std::string, std::less<>> values;
    for (auto& [key, value] : json.items()) {
        if (!value.is_string()) throw StoredFileError("holds a value that is not a text under \"" + Excerpt(key) + "\"");
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

// "<base>.corrupt-20240517-093000", with a counter when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& base) {
    std::filesystem::path stamped = base;
    stamped += ".corrupt-" + UtcClock::FileStampNow();
    std::filesystem::path candidate = stamped;
    std::error_code error;
    for (int n = 2; std::filesystem::symlink_status(candidate, error).type() != std::filesystem::file_type::not_found;
         ++n) {
        // Starts again from the stamped name, so the third file ends in "-3" and not in "-2-3".
        candidate = stamped;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

// A key as a file name: anything but letters, digits, '-' and '_' becomes '_'.
std::string FileNameOf(std::string_view key) {
    std::string name(key);
    for (char& c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) c = '_';
    }
    return name;
}

}  // namespace

KeyValueStore::KeyValueStore(EventLog& events, const std::filesystem::path& folder)
    : _events(events), _file(folder / FileName) {
    AtomicFile::RemoveLeftovers(_file);
    Load();
}

std::string KeyValueStore::GetString(std::string_view key) const {
    // The map's std::less<> comparator lets the view be looked up without building a string.
    auto it = _values.find(key);
    return it == _values.end() ? std::string() : it->second;
}

void KeyValueStore::SetString(std::string_view key, std::string text) {
    // The text has been moved into the map, so the event below reads it from there. The entry
    // stays in the map even if the write fails.
    const std::string& stored = _values.insert_or_assign(std::string(key), std::move(text)).first->second;
    if (Persist()) _events.Record("save", key, {{"text", stored}});
}

std::filesystem::path KeyValueStore::KeepAside(std::string_view key) const {
    std::filesystem::path aside = AsideName(_file.parent_path() / FileNameOf(key));
    AtomicFile::Write(aside, GetString(key));
    return aside;
}

void KeyValueStore::Load() {
    try {
        // A missing file is no error and leaves the map empty. Opening, reading and parsing all
        // throw before the assignment, so a refused file leaves nothing in _values.
        if (std::optional<RegularFile> file = RegularFile::Open(_file)) _values = ParseStore(file->Read(MaxFileSize));
    } catch (const StoredFileError& bad) {
        SetAside(bad.what());
    }
}

// Whatever the file is, it is only renamed: a damaged record, a folder or a FIFO stays there to be looked at.
void KeyValueStore::SetAside(const std::string& problem) {
    std::filesystem::path aside = AsideName(_file);
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    if (error) {
        // From here on Persist refuses to write, since replacing the file would destroy what could
        // not be moved.
        _mayWrite = false;
        Log::Warning("The store file " + _file.string() + " " + problem + " and cannot be moved aside (" +
                     error.message() + "); it is left as it is and the game keeps its data in memory only.");
        return;
    }
    Log::Warning("The store file " + _file.string() + " " + problem + "; it was kept as " + aside.string() +
                 " and the game starts with an empty store.");
}

bool KeyValueStore::Persist() {
    if (!_mayWrite) return FailedToPersist("the unreadable file in its place is kept");
    // A data folder that has vanished is not made again: whatever took it (the player clearing the game's
    // data, a storage card taken out) would not see the game write beside it.
    try {
        AtomicFile::Write(_file, nlohmann::json(_values).dump(2) + "\n");
    } catch (const std::system_error& e) {
        return FailedToPersist(e.what());
    }
    // The file is written, but a browser keeps it only where its storage takes the copy.
    if (std::optional<std::string> failure = platform::PersistentStorage::Failure()) return FailedToPersist(*failure);
    _unsaved = false;
    _written = true;
    return true;
}

bool KeyValueStore::HasUnsavedChanges() const {
    return _unsaved || (_written && platform::PersistentStorage::Failure());
}

bool KeyValueStore::FailedToPersist(const std::string& reason) {
    _unsaved = true;
    // The flag is not reset by a later success, so a store warns once however often writing fails.
    if (!_warnedUnsaved) {
        _warnedUnsaved = true;
        Log::Warning("Cannot write the store file " + _file.string() + " (" + reason +
                     "); progress is not being saved, the game keeps it in memory only.");
    }
    return false;
}

}  // namespace tb::services
