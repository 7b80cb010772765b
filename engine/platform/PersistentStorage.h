#pragma once

#include <optional>
#include <string>

namespace tb::platform {

// Where the data folder's files live beyond the process. On the desktop a file is kept once it is written
// and flushed. In a browser the files are in memory and IndexedDB keeps them: the page mounts the data
// folder from it before the game starts (web/PersistentStorage.js), and each durable write copies the
// folder back.
class PersistentStorage {
public:
    // After a durable write to the data folder: starts the copy to IndexedDB, one at a time, a write during
    // a copy being copied by the next. Nothing on the desktop.
    static void Sync();
    // Why the browser does not keep the data folder's files, once it has refused to (its storage blocked
    // or full); never on the desktop, where a failed write is the writer's to see.
    static std::optional<std::string> Failure();
};

}  // namespace tb::platform
