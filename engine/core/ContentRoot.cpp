#include "engine/core/ContentRoot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Excerpt.h"

namespace tb {

// A descriptor that closes itself.
class ContentRoot::OpenFile {
public:
    explicit OpenFile(int fd) : _fd(fd) {}
    OpenFile(OpenFile&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    OpenFile& operator=(OpenFile&&) = delete;
    ~OpenFile() {
        if (_fd >= 0) ::close(_fd);
    }
    int Fd() const { return _fd; }

private:
    int _fd;
};

struct ContentRoot::OpenFolder {
    OpenFile Folder;
};

namespace {

std::string Errno(int error) { return std::generic_category().message(error); }

// What a name that is not a regular file turned out to be.
std::string NotAFile(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
    if (S_ISFIFO(info.st_mode)) return "is a FIFO, not a file";
    if (S_ISSOCK(info.st_mode)) return "is a socket, not a file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "is a device, not a file";
    return "is not a file";
}

// What an open that found something else than it was looking for says. A link met on the way was not
// there when the path was resolved: the file changed while it was being opened.
std::string OpenProblem(int error) {
    if (error == ENOENT) return "is missing or not a file";
    if (error == ELOOP || error == ENOTDIR) return "changed while it was being opened";
    return "cannot be read (" + Errno(error) + ")";
}

std::string Bytes(uint64_t bytes) {
    if (bytes % (uint64_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

[[noreturn]] void TooLarge(const std::filesystem::path& file, const ContentLimit& limit) {
    throw ContentError(file, "is larger than " + Bytes(limit.Bytes) + ", the limit for " + std::string(limit.Kind));
}

}  // namespace

ContentRoot::ContentRoot(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) throw ContentError(folder, "is not a content folder");
    _folder = std::filesystem::canonical(folder, error);
    if (error) throw ContentError(folder, "is not a content folder");
    int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw ContentError(folder, "cannot be opened as the content folder (" + Errno(errno) + ")");
    _open = std::make_shared<const OpenFolder>(OpenFolder{OpenFile(fd)});
}

bool ContentRoot::Contains(const std::filesystem::path& file) const {
    std::error_code error;
    std::filesystem::path resolved =
        std::filesystem::weakly_canonical(std::filesystem::absolute(file), error);
    return !error && Inside(resolved);
}

// Component by component, so "/content-other" does not pass for "/content".
bool ContentRoot::Inside(const std::filesystem::path& resolved) const {
    auto [folderEnd, fileAt] = std::mismatch(_folder.begin(), _folder.end(), resolved.begin(), resolved.end());
    return folderEnd == _folder.end() && fileAt != resolved.end();
}

std::filesystem::path ContentRoot::Resolve(const std::filesystem::path& referrer,
                                           std::string_view name) const {
    if (name.empty()) throw ContentError(referrer, "names an empty file name");
    std::string quoted = "'" + Excerpt(name) + "'";
    if (name.find('\0') != std::string_view::npos) throw ContentError(referrer, "names " + quoted + ", which is no file name");
    std::filesystem::path file = referrer.parent_path() / std::filesystem::path(name);
    try {
        Open(file);
    } catch (const ContentError& refused) {
        throw ContentError(referrer, "names " + quoted + ", which " + refused.Problem());
    }
    return file;
}

// The path is resolved first, links and all, and must lead inside the folder; then it is walked again
// from the folder opened at the start, each step refusing a link. A file that changed in between is
// refused, and whatever the names lead to, only a regular file inside the folder is opened.
ContentRoot::OpenFile ContentRoot::Open(const std::filesystem::path& file) const {
    if (!Contains(file)) throw ContentError(file, "lies outside the content folder");
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(std::filesystem::absolute(file), error);
    if (error) throw ContentError(file, OpenProblem(error.value()));
    // Resolved again: the links may have changed since the look above.
    if (!Inside(resolved)) throw ContentError(file, "lies outside the content folder");
    std::filesystem::path relative = resolved.lexically_relative(_folder);
    std::vector<std::filesystem::path> steps(relative.begin(), relative.end());
    std::vector<OpenFile> folders;
    int at = _open->Folder.Fd();
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        int next = ::openat(at, steps[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) throw ContentError(file, OpenProblem(errno));
        at = folders.emplace_back(next).Fd();
    }
    // Non-blocking, so that a FIFO cannot hold the open; it is refused as what it is.
    OpenFile opened(::openat(at, steps.back().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened.Fd() < 0) throw ContentError(file, OpenProblem(errno));
    struct stat info {};
    if (::fstat(opened.Fd(), &info) != 0) throw ContentError(file, "cannot be read (" + Errno(errno) + ")");
    if (!S_ISREG(info.st_mode)) throw ContentError(file, NotAFile(info));
    return opened;
}

std::string ContentRoot::Read(const std::filesystem::path& file, const ContentLimit& limit) const {
    OpenFile opened = Open(file);
    struct stat info {};
    if (::fstat(opened.Fd(), &info) != 0) throw ContentError(file, "cannot be read (" + Errno(errno) + ")");
    if (static_cast<uint64_t>(info.st_size) > limit.Bytes) TooLarge(file, limit);
    // The size is checked again as it is read: a file that grows meanwhile stops at the limit.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    std::array<char, 65536> piece;
    for (;;) {
        ssize_t got = ::read(opened.Fd(), piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw ContentError(file, "cannot be read (" + Errno(errno) + ")");
        if (got == 0) return bytes;
        if (bytes.size() + static_cast<size_t>(got) > limit.Bytes) TooLarge(file, limit);
        bytes.append(piece.data(), static_cast<size_t>(got));
    }
}

}  // namespace tb
