#pragma once

#include <filesystem>

namespace tb::services {

// Where the per-user data of the game lives: the progress store and the analytics queues.
class DataFolder {
public:
    // `given` when not empty (the --data-dir option), else $XDG_DATA_HOME/tintball, else
    // ~/.local/share/tintball. Throws std::runtime_error when there is no home folder to fall back to.
    static std::filesystem::path Resolve(const std::filesystem::path& given = {});
};

}  // namespace tb::services
