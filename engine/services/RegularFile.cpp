#include "engine/services/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "engine/services/StoredFileError.h"

namespace tb::services {
namespace {

[[noreturn]] void FailWithErrno(const char* what) {
    throw StoredFileError(std::string(what) + " (" + std::generic_category().message(errno) + ")");
}

void CheckPlainFile(const struct stat& info) {
    auto refuse = [](const char* kind) { throw StoredFileError(std::string("is ") + kind + ", not a file"); };
    if (S_ISREG(info.st_mode)) return;
    if (S_ISLNK(info.st_mode)) refuse("a link");
    if (S_ISDIR(info.st_mode)) refuse("a folder");
    if (S_ISFIFO(info.st_mode)) refuse("a FIFO");
    if (S_ISSOCK(info.st_mode)) refuse("a socket");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) refuse("a device");
    refuse("something else");
}

}  // namespace

std::optional<RegularFile> RegularFile::Open(const std::filesystem::path& file) {
    struct stat info {};
    // A link is never followed: what it leads to is no file of the data folder.
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        FailWithErrno("cannot be read");
    }
    CheckPlainFile(info);
    // Non-blocking, so that a FIFO put there between the look and the open cannot hold the open; a link
    // put there is refused.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ELOOP) throw StoredFileError("is a link, not a file");
    if (fd < 0) FailWithErrno("cannot be read");
    RegularFile opened(fd);
    if (::fstat(fd, &info) != 0) FailWithErrno("cannot be read");
    CheckPlainFile(info);
    return opened;
}

RegularFile::RegularFile(RegularFile&& other) noexcept : _fd(other._fd) { other._fd = -1; }

RegularFile::~RegularFile() {
    if (_fd >= 0) ::close(_fd);
}

size_t RegularFile::ReadSome(char* into, size_t size) {
    for (;;) {
        ssize_t got = ::read(_fd, into, size);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno != EINTR) FailWithErrno("cannot be read");
    }
}

std::string RegularFile::Read(size_t limit) {
    // In pieces, so a small file costs a small buffer; one byte past the limit tells a file at the limit
    // from a longer one.
    std::array<char, 65536> piece;
    std::string text;
    while (size_t got = ReadSome(piece.data(), std::min(piece.size(), limit + 1 - text.size()))) {
        text.append(piece.data(), got);
        if (text.size() > limit) throw StoredFileError("is larger than " + std::to_string(limit) + " bytes");
    }
    return text;
}

uint64_t RegularFile::CountLines() {
    std::array<char, 65536> piece;
    uint64_t lines = 0;
    while (size_t got = ReadSome(piece.data(), piece.size())) {
        lines += static_cast<uint64_t>(std::count(piece.begin(), piece.begin() + static_cast<long>(got), '\n'));
    }
    return lines;
}

}  // namespace tb::services
