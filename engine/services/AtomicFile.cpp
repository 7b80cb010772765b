#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/platform/PersistentStorage.h"

namespace tb::services {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), what + " " + file.string());
}

void WriteAll(int fd, std::string_view text, const std::filesystem::path& file) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", file);
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
}

// The temporary file, created or truncated: its name is this process's own, so a truncated file can only
// be one this process left behind. A name taken by a FIFO, a link or anything else that is not a plain
// file fails the write; that thing is left alone. Only the game's user may read it.
int OpenTemp(const std::filesystem::path& temp) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) Fail("cannot create", temp);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw std::system_error(std::make_error_code(std::errc::file_exists),
                                "cannot create " + temp.string() + ": the name is taken by something that is not a file");
    }
    return fd;
}

void WriteAndClose(int fd, std::string_view text, const std::filesystem::path& temp) {
    try {
        WriteAll(fd, text, temp);
        if (::fsync(fd) != 0) Fail("cannot flush", temp);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) Fail("cannot close", temp);
}

// Makes the rename itself durable. Some file systems cannot flush a folder; the rename has happened
// by then, so that is not a failure of the write.
void FlushFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    return temp;
}

void AtomicFile::RemoveLeftovers(const std::filesystem::path& file) {
    std::string prefix = file.filename().string() + ".tmp-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        bool leftover = entry.path().filename().string().starts_with(prefix) &&
                        entry.symlink_status(error).type() == std::filesystem::file_type::regular;
        if (leftover) std::filesystem::remove(entry.path(), error);
    }
}

void AtomicFile::Write(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path temp = TempPath(file);
    int fd = OpenTemp(temp);
    try {
        WriteAndClose(fd, text, temp);
        if (::rename(temp.c_str(), file.c_str()) != 0) Fail("cannot replace", file);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    FlushFolder(file.parent_path());
    platform::PersistentStorage::Sync();
}

}  // namespace tb::services
