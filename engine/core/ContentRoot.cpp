/*
 * Turns file names found in content into paths and bytes, refusing whatever does not lie under one
 * folder. The constructor stores that folder in canonical form and Contains compares resolved
 * paths with it; Resolve and Read both pass that check before they test for a regular file.
 * Resolve reports errors against the file that holds the name, Read against the file being read.
 */
#include "engine/core/ContentRoot.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/ContentError.h"

namespace tb {
namespace {

bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

}  // namespace

ContentRoot::ContentRoot(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) throw ContentError(folder, "is not a content folder");
    _folder = std::filesystem::canonical(folder);
}

bool ContentRoot::Contains(const std::filesystem::path& file) const {
    std::error_code error;
    // Also resolves a path whose last parts do not exist, so a missing file can still be placed
    // inside or outside.
    std::filesystem::path resolved =
        std::filesystem::weakly_canonical(std::filesystem::absolute(file), error);
    if (error) return false;
    // Component by component, so "/content-other" does not pass for "/content".
    auto [folderEnd, fileAt] =
        std::mismatch(_folder.begin(), _folder.end(), resolved.begin(), resolved.end());
    // The folder itself does not count: for "/content", "/content/a.gltf" passes, while "/content"
    // and "/content/../x" fail.
    return folderEnd == _folder.end() && fileAt != resolved.end();
}

std::filesystem::path ContentRoot::Resolve(const std::filesystem::path& referrer,
                                           std::string_view name) const {
    // An absolute name replaces the parent path here, so the containment check has to judge it
    // too.
    std::filesystem::path file = referrer.parent_path() / std::filesystem::path(name);
    std::string quoted = "'" + std::string(name) + "'";
    if (name.empty()) throw ContentError(referrer, "names an empty file name");
    if (!Contains(file))
        throw ContentError(referrer, "names " + quoted + ", which lies outside the content folder");
    if (!IsRegularFile(file)) throw ContentError(referrer, "names " + quoted + ", which is not a file");
    return file;
}

std::string ContentRoot::Read(const std::filesystem::path& file) const {
    if (!Contains(file)) throw ContentError(file, "lies outside the content folder");
    if (!IsRegularFile(file)) throw ContentError(file, "is missing or not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file, "cannot be read");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw ContentError(file, "cannot be read");
    return bytes;
}

}  // namespace tb
