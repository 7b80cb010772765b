/*
 * Picks the first usable content folder from an ordered list of candidates, or throws so that the
 * caller never gets a path that was not found.
 */
#include "engine/app/ContentFolder.h"

#include <stdexcept>
#include <system_error>

namespace tb::app {
namespace {

// The error_code overload turns a failed lookup, such as a denied one, into false instead of an
// exception. A plain file does not count as a folder.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_directory(path, ignored);
}

}  // namespace

std::filesystem::path ContentFolder::Resolve(const std::filesystem::path& given,
                                             const std::filesystem::path& executableFolder,
                                             const std::filesystem::path& compiledIn) {
    if (!given.empty()) {
        if (IsFolder(given)) return given;
        throw std::runtime_error("the content folder '" + given.string() + "' does not exist");
    }
    std::filesystem::path beside = executableFolder / "content";
    if (IsFolder(beside)) return beside;
    if (IsFolder(compiledIn)) return compiledIn;
    // Names both candidates, because neither came from the user.
    throw std::runtime_error("no content folder: neither '" + beside.string() + "' nor '" + compiledIn.string() +
                             "' exists; give one with --content-dir");
}

}  // namespace tb::app
