/*
 * Puts its own open and openat in front of the C library's, forwards each call to the next
 * definition and notes where the returned descriptor leads. The notes go into one process-wide
 * list that an OpenedFiles clears and switches on when built, and switches off when destroyed. Two
 * watches alive at once would share that list, and either one ending stops both.
 */
#include "tests/fuzz/OpenedFiles.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>

#include "tests/fuzz/FuzzFolder.h"

namespace tb::fuzz {
namespace {

bool gWatching = false;
std::vector<std::string> gPaths;

void Note(int fd) {
    if (fd < 0 || !gWatching) return;
    char target[4096];
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    // A failed readlink leaves an empty path, which CheckAllInside counts as outside.
    gPaths.emplace_back(target, length > 0 ? static_cast<size_t>(length) : 0);
}

mode_t ModeOf(int flags, va_list& rest) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(rest, int)) : 0;
}

template <class Function>
Function Real(const char* name) {
    // RTLD_NEXT skips this program's own definition; a plain lookup could find it and recurse
    // without end.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

OpenedFiles::OpenedFiles() {
    gPaths.clear();
    gWatching = true;
}

OpenedFiles::~OpenedFiles() { gWatching = false; }

const std::vector<std::string>& OpenedFiles::Paths() const { return gPaths; }

void OpenedFiles::CheckAllInside(const std::filesystem::path& folder) const {
    std::string inside = std::filesystem::canonical(folder).string();
    for (const std::string& path : gPaths) {
        // The slash keeps out siblings: with /tmp/content, /tmp/content/a passes and
        // /tmp/content2/a does not.
        bool within = path == inside || path.starts_with(inside + "/");
        if (!within) std::fprintf(stderr, "opened outside %s: %s\n", inside.c_str(), path.c_str());
        Check(within, "nothing outside the content folder is opened");
    }
}

}  // namespace tb::fuzz

// The process's own open and openat, in front of the C library's: every file the readers open passes here.
extern "C" int open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    mode_t mode = tb::fuzz::ModeOf(flags, rest);
    va_end(rest);
    static auto real = tb::fuzz::Real<int (*)(const char*, int, ...)>("open");
    int fd = real(path, flags, mode);
    tb::fuzz::Note(fd);
    return fd;
}

extern "C" int openat(int folder, const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    mode_t mode = tb::fuzz::ModeOf(flags, rest);
    va_end(rest);
    static auto real = tb::fuzz::Real<int (*)(int, const char*, int, ...)>("openat");
    int fd = real(folder, path, flags, mode);
    tb::fuzz::Note(fd);
    return fd;
}
