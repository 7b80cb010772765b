#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"

namespace tb {
class EventLog;
}

namespace tb::services {

// The game's persistent texts by key, kept in one file of the data folder. Every change is written at
// once and atomically, so the file always holds a whole record. A file that cannot be read (damaged,
// too large, or not a plain file at all) is moved aside, never deleted, with one warning, and the store
// starts empty; a folder that cannot be written to leaves the store working in memory.
class KeyValueStore : public Subsystem {
public:
    static constexpr std::string_view FileName = "store.json";
    // The store holds a few small records; a larger file is not one the game wrote.
    static constexpr size_t MaxFileSize = size_t{1} << 20;

    // Reads the store file in `folder`, if there is one.
    KeyValueStore(EventLog& events, const std::filesystem::path& folder);

    // The text stored under `key`; empty when there is none.
    std::string GetString(std::string_view key) const;
    // Keeps `text` under `key` and writes the store. Once the file is on disk the change is recorded in
    // the event log as kind "save", named after the key, with the field "text". A change that cannot be
    // written stays in memory only; the first such failure warns that progress is not being saved.
    void SetString(std::string_view key, std::string text);
    // True while the file lacks changes the store holds in memory: the last write failed, or (in a
    // browser) the storage that keeps the file has refused it since a write.
    bool HasUnsavedChanges() const;

    // Writes the text under `key` to a file of its own beside the store ("<key>.corrupt-<UTC time>"),
    // so that a record the game could not take is still there to look at after it is replaced. Returns
    // that file; throws std::system_error when it cannot be written.
    std::filesystem::path KeepAside(std::string_view key) const;

    const std::filesystem::path& FilePath() const { return _file; }

private:
    void Load();
    void SetAside(const std::string& problem);
    bool Persist();
    bool FailedToPersist(const std::string& reason);

    EventLog& _events;
    std::filesystem::path _file;
    std::map<std::string, std::string, std::less<>> _values;
    // Off when an unreadable file could not be moved aside: writing would destroy it.
    bool _mayWrite = true;
    bool _unsaved = false;
    bool _written = false;
    bool _warnedUnsaved = false;
};

}  // namespace tb::services
