/*
 * Builds the path of a per-user data folder from an explicit choice, then the environment, then
 * the user's home, without creating or checking the folder.
 */
#include "engine/services/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace tb::services {
namespace {

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset; taken as it is, it would make the result a relative path.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when no entry matches, so `found` is tested too.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    throw std::runtime_error("cannot find the user's home folder for the game's data; give --data-dir");
}

}  // namespace

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& given, std::string_view name) {
    if (!given.empty()) return given;
    if (name.empty()) throw std::logic_error("a data folder needs a name when none is given");
    // XDG treats a relative XDG_DATA_HOME as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / name;
    return HomeFolder() / ".local" / "share" / name;
}

}  // namespace tb::services
