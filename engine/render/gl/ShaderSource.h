#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentRoot.h"

namespace tb::render::gl {

// The text of one shader stage and the file it came from, so that the compiler's complaints can name
// the file and line.
class ShaderSource {
public:
    // Reads the file through the content root; a missing, unreadable or oversized file is a ContentError
    // naming it. Each `#pragma include <file>` line gives way to that file of the same folder (stages
    // share code this way; includes do not nest), numbered so that the compiler's complaints name the
    // included file and its line.
    static ShaderSource FromFile(const ContentRoot& root, const std::filesystem::path& file);
    ShaderSource(std::filesystem::path file, std::string text)
        : _file(std::move(file)), _text(std::move(text)) {}

    const std::filesystem::path& File() const { return _file; }
    const std::string& Text() const { return _text; }

    // The same source with `line` added right after the #version line, numbered so that the compiler
    // still reports the file's own line numbers.
    ShaderSource WithPreamble(std::string_view line) const;
    // The same source for one kind of context: `header` (the context's #version line and what goes with
    // it) in place of the file's own #version line, or before a file without one, numbered likewise.
    ShaderSource WithHeader(std::string_view header) const;

    // The arguments of each `#pragma <kind> ...` line, in order. The engine reads its own pragmas:
    // `kernel <Name>` (compute kernels), `vertex <file>` (the vertex stage a fragment stage uses) and
    // `default <property> <values...>` (GLSL ES has no uniform initialisers). Compilers ignore them.
    std::vector<std::vector<std::string>> Pragmas(std::string_view kind) const;

    // "file:line: message" for the first error in a compiler log.
    std::string DescribeCompileError(std::string_view log) const;

private:
    // The line that stood in the file, with any file it includes in its place.
    std::string Expand(const ContentRoot& root, const std::string& line, int lineNumber);
    // "<file>:<line>" of a line number the compiler gives, in this file or one it includes.
    std::string Locate(int line) const;

    static constexpr int kIncludeLines = 100000;

    std::filesystem::path _file;
    std::string _text;
    std::vector<std::filesystem::path> _includes;
};

}  // namespace tb::render::gl
