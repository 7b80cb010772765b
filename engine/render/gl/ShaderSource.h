#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tb::render::gl {

// The text of one shader stage and the file it came from, so that the compiler's complaints can name
// the file and line.
class ShaderSource {
public:
    // Reads the file; a missing or unreadable file is an error naming it.
    static ShaderSource FromFile(const std::filesystem::path& file);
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
    std::filesystem::path _file;
    std::string _text;
};

}  // namespace tb::render::gl
