#pragma once

#include <filesystem>
#include <string_view>

namespace tb::services {

// One game per data folder: held for as long as a game uses the folder, by an exclusive lock on a file in
// it. A second game on the same folder is refused before it reads or writes anything there, so it can
// neither see a half-made record nor replace one. The lock goes with the process, however it ends. In a
// browser each page keeps a data folder of its own in memory and Emscripten's flock always succeeds: the
// lock is a no-op there.
class DataFolderLock {
public:
    static constexpr std::string_view FileName = "lock";

    // Throws std::runtime_error naming the folder when another game holds it or the lock file cannot be
    // made (a link or anything but a plain file in its place is left alone). A file system that has no
    // locks is one warning, and the game goes on.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int _fd = -1;
};

}  // namespace tb::services
