#pragma once

#include <filesystem>

namespace tb::app {

// Where the game's content (shaders, sounds, input description, levels) is found.
class ContentFolder {
public:
    // `given` (the --content-dir option) when not empty; else "content" beside the executable, as an
    // installed game has it; else `compiledIn`, the source tree's folder a development build knows.
    // Throws std::runtime_error naming what was looked for when the chosen folder does not exist: a
    // folder that was given is never silently replaced by another.
    static std::filesystem::path Resolve(const std::filesystem::path& given,
                                         const std::filesystem::path& executableFolder,
                                         const std::filesystem::path& compiledIn);
};

}  // namespace tb::app
