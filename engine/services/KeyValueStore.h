#pragma once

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
// once and atomically, so the file always holds a whole record. A file that cannot be read is moved
// aside (never deleted) and the store starts empty; a folder that cannot be written to leaves the
// store working in memory.
class KeyValueStore : public Subsystem {
public:
    static constexpr std::string_view FileName = "store.json";

    // Reads the store file in `folder`, if there is one. Each change is recorded in `events` as kind
    // "save", named after the key, with the field "text".
    KeyValueStore(EventLog& events, const std::filesystem::path& folder);

    // The text stored under `key`; empty when there is none.
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string text);

    const std::filesystem::path& FilePath() const { return _file; }

private:
    void Load();
    void SetAside(const std::string& problem);
    void Persist();

    EventLog& _events;
    std::filesystem::path _file;
    std::map<std::string, std::string, std::less<>> _values;
    // Off when an unreadable file could not be moved aside: writing would destroy it.
    bool _mayWrite = true;
    bool _warnedUnwritable = false;
};

}  // namespace tb::services
