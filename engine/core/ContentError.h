#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Excerpt.h"

namespace tb {

// Content that cannot be used: a file that is missing, unreadable, malformed or inconsistent. The
// message is one line, "<file>: <problem>", so a loader's caller can print it as it is; a file name made
// from a name in content is quoted short.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::filesystem::path& file, const std::string& problem)
        : std::runtime_error(Excerpt(file.string(), 240) + ": " + problem), _file(file), _problem(problem) {}

    const std::filesystem::path& File() const { return _file; }
    // The message without the file: "lies outside the content folder".
    const std::string& Problem() const { return _problem; }

private:
    std::filesystem::path _file;
    std::string _problem;
};

}  // namespace tb
