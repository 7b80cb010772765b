#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tb::services {

// A file of the data folder, opened for reading only when it is a plain file. A folder, a FIFO, a
// device or a link (to anything) is refused before it is opened, so reading can neither hang nor run on
// for ever nor read a file elsewhere, and nothing is read past a limit.
class RegularFile {
public:
    // Nothing when there is no such file. Throws StoredFileError when there is something else by that
    // name or it cannot be opened.
    static std::optional<RegularFile> Open(const std::filesystem::path& file);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    RegularFile& operator=(RegularFile&&) = delete;
    ~RegularFile();

    // The whole file. Throws StoredFileError when it holds more than `limit` bytes or cannot be read.
    std::string Read(size_t limit);
    // The number of line ends in the file, read in pieces whatever its size.
    uint64_t CountLines();

private:
    explicit RegularFile(int fd) : _fd(fd) {}
    // Up to `size` bytes at `into`; 0 at the end of the file.
    size_t ReadSome(char* into, size_t size);

    int _fd;
};

}  // namespace tb::services
