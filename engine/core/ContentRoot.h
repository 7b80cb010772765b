#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tb {

// The folder content is read from, and the one gate content files are opened through: a file counts
// as content only when it is a regular file inside this folder once links are resolved, so a name in
// a content file can never make a loader open something elsewhere. Nothing here writes.
class ContentRoot {
public:
    // A folder that does not exist is a ContentError.
    explicit ContentRoot(const std::filesystem::path& folder);

    bool Contains(const std::filesystem::path& file) const;

    // The file `name` names, relative to the folder of `referrer` (the content file that names it).
    // A name that leads outside the folder or to no regular file is a ContentError about `referrer`.
    std::filesystem::path Resolve(const std::filesystem::path& referrer, std::string_view name) const;
    // The bytes of a content file; a file outside the folder, missing or unreadable is a ContentError
    // about it.
    std::string Read(const std::filesystem::path& file) const;

private:
    std::filesystem::path _folder;  // canonical
};

}  // namespace tb
