#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ContentLimit.h"

namespace tb {

// The folder content is read from, and the one gate content files are opened through: a file counts
// as content only when it is a regular file inside this folder once links are resolved, so a name in
// a content file can never make a loader open something elsewhere. A file is opened once, from the
// folder opened when the root was made, one folder at a time without following links, and what was
// opened is what is checked and read: a file swapped for a link, a FIFO or a device between a look and
// the read is refused, never followed. Nothing here writes. Copies share the open folder.
class ContentRoot {
public:
    // A folder that does not exist is a ContentError.
    explicit ContentRoot(const std::filesystem::path& folder);

    // The folder, its links resolved.
    const std::filesystem::path& Folder() const { return _folder; }
    bool Contains(const std::filesystem::path& file) const;

    // The file `name` names, relative to the folder of `referrer` (the content file that names it).
    // A name that leads outside the folder or to no regular file is a ContentError about `referrer`.
    std::filesystem::path Resolve(const std::filesystem::path& referrer, std::string_view name) const;
    // The bytes of a content file. A file outside the folder, missing, not a regular file, larger than
    // `limit` or unreadable is a ContentError about it.
    std::string Read(const std::filesystem::path& file, const ContentLimit& limit) const;

private:
    class OpenFile;
    struct OpenFolder;

    // Whether a path without links or dots lies inside the folder.
    bool Inside(const std::filesystem::path& resolved) const;
    // The file opened read-only and checked to be a regular file; a ContentError about `file` otherwise.
    OpenFile Open(const std::filesystem::path& file) const;

    std::shared_ptr<const OpenFolder> _open;
    std::filesystem::path _folder;  // canonical
};

}  // namespace tb
