#pragma once

#include <filesystem>
#include <string_view>

namespace tb::services {

// Where the per-user data of a program lives: the key-value store and the analytics queues.
class DataFolder {
public:
    // `given` when not empty (the --data-dir option), else $XDG_DATA_HOME/`name`, else
    // ~/.local/share/`name`. Throws std::runtime_error when there is no home folder to fall back to, and
    // std::logic_error when neither a folder nor a name is given.
    static std::filesystem::path Resolve(const std::filesystem::path& given, std::string_view name);
};

}  // namespace tb::services
