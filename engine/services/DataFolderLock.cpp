#include "engine/services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace tb::services {
namespace {

std::runtime_error Refused(const std::filesystem::path& folder, const std::string& problem) {
    return std::runtime_error("the data folder '" + folder.string() + "' " + problem);
}

}  // namespace

// The file is opened without truncating or writing it: a game that is refused leaves it as it was.
DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::filesystem::path file = folder / FileName;
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (_fd < 0)
        throw Refused(folder, "cannot be locked: " + file.filename().string() + " cannot be opened (" +
                                  std::generic_category().message(errno) + ")");
    struct stat info {};
    if (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(_fd);
        throw Refused(folder, "cannot be locked: " + file.filename().string() + " is not a file");
    }
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) return;
    int error = errno;
    ::close(_fd);
    _fd = -1;
    if (error == EWOULDBLOCK) throw Refused(folder, "is in use by another game; close it first");
    // A file system without locks (some network shares) still holds the game's files.
    Log::Warning("The data folder '" + folder.string() + "' cannot be locked (" +
                 std::generic_category().message(error) + "); a second game on it would not be noticed.");
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace tb::services
