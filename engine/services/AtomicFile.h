#pragma once

#include <filesystem>
#include <string_view>

namespace tb::services {

// Replaces a file's contents so that a crash or a kill at any moment leaves either the old file or the
// new one, never a mix: the text goes to a temporary file beside it (readable by its user only), is
// flushed to disk, and is renamed
// over the old file; then the folder entry is flushed too, and in a browser the data folder copied to
// IndexedDB (platform::PersistentStorage).
class AtomicFile {
public:
    // Throws std::system_error naming the file when the text cannot be written; the old file is intact then.
    static void Write(const std::filesystem::path& file, std::string_view text);
    // The temporary file Write goes through, named for this process, so two processes writing one file
    // never share it. A leftover one (from a crash) is never read.
    static std::filesystem::path TempPath(const std::filesystem::path& file);
    // Removes the temporary files a crashed writer of `file` left behind: plain files by that name and
    // nothing else. Only for the one process that writes the file (the data folder's lock holder).
    static void RemoveLeftovers(const std::filesystem::path& file);
};

}  // namespace tb::services
