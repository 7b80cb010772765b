/*
 * Loads shader text, splices in its includes and adapts it to a context, while `#line` directives
 * keep the compiler's numbers traceable to files. FromFile expands each line through Expand, which
 * gives every include its own block of line numbers; Locate undoes that arithmetic when
 * DescribeCompileError reads a log. WithPreamble and WithHeader leave the source as it is and
 * return a changed copy.
 */
#include "engine/render/gl/ShaderSource.h"

#include <regex>
#include <sstream>
#include <stdexcept>

#include "engine/core/ContentLimits.h"

namespace tb::render::gl {

namespace {

// The file named by a `#pragma include <file>` line, or empty.
std::string IncludedName(const std::string& line) {
    std::istringstream words(line);
    std::string pragma, kind, name;
    words >> pragma >> kind >> name;
    return pragma == "#pragma" && kind == "include" ? name : std::string();
}

}  // namespace

ShaderSource ShaderSource::FromFile(const ContentRoot& root, const std::filesystem::path& file) {
    ShaderSource source(file, "");
    std::istringstream lines(root.Read(file, ContentLimits::Shader));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) source._text += source.Expand(root, line, number) + "\n";
    return source;
}

std::string ShaderSource::Expand(const ContentRoot& root, const std::string& line, int lineNumber) {
    std::string name = IncludedName(line);
    if (name.empty()) return line;
    std::filesystem::path included = root.Resolve(_file, name);
    std::string text = root.Read(included, ContentLimits::Shader);
    std::istringstream lines(text);
    for (std::string inner; std::getline(lines, inner);) {
        if (!IncludedName(inner).empty())
            throw std::runtime_error("shader error: " + included.string() + ": includes do not nest");
    }
    _includes.push_back(included);
    // The n-th include's lines count from n * kIncludeLines: drivers give line numbers back reliably,
    // source string numbers not (Mesa names string 0 for some errors inside an include).
    return "#line " + std::to_string(_includes.size() * kIncludeLines + 1) + "\n" + text + "\n#line " +
           std::to_string(lineNumber + 1);
}

std::string ShaderSource::Locate(int line) const {
    size_t include = static_cast<size_t>(line / kIncludeLines);
    if (include == 0 || include > _includes.size()) return _file.string() + ":" + std::to_string(line);
    return _includes[include - 1].string() + ":" + std::to_string(line % kIncludeLines);
}

ShaderSource ShaderSource::WithPreamble(std::string_view line) const {
    size_t afterVersion = _text.find('\n');
    if (afterVersion == std::string::npos) afterVersion = _text.size();
    std::string text =
        _text.substr(0, afterVersion) + "\n" + std::string(line) + "\n#line 2" + _text.substr(afterVersion);
    return ShaderSource(_file, std::move(text));
}

ShaderSource ShaderSource::WithHeader(std::string_view header) const {
    std::string text(header);
    // Only a #version at the very start of the text counts; after a blank or a comment it is not
    // seen, and the whole text is kept, numbered from 1.
    if (!_text.starts_with("#version")) return ShaderSource(_file, text + "\n#line 1\n" + _text);
    size_t afterVersion = _text.find('\n');
    text += "\n#line 2";
    if (afterVersion != std::string::npos) text += _text.substr(afterVersion);
    return ShaderSource(_file, std::move(text));
}

std::vector<std::vector<std::string>> ShaderSource::Pragmas(std::string_view kind) const {
    std::vector<std::vector<std::string>> found;
    std::istringstream lines(_text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string pragma, lineKind;
        words >> pragma >> lineKind;
        if (pragma != "#pragma" || lineKind != kind) continue;
        std::vector<std::string> arguments;
        for (std::string word; words >> word;) arguments.push_back(word);
        found.push_back(std::move(arguments));
    }
    return found;
}

std::string ShaderSource::DescribeCompileError(std::string_view log) const {
    // Drivers start each message with "<string>:<line>(<column>):" (Mesa) or "<string>(<line>) :".
    static const std::regex location(R"(^\s*\d+[:(](\d+)(?:\(\d+\))?\)?\s*:\s*(.*)$)");
    std::istringstream lines{std::string(log)};
    std::string line;
    std::string fallback;
    while (std::getline(lines, line)) {
        // The pattern's `.` does not match a carriage return, so one left at the end would make
        // the whole match fail.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::smatch match;
        if (!std::regex_match(line, match, location)) {
            if (fallback.empty()) fallback = _file.string() + ": " + line;
            continue;
        }
        std::string described = Locate(std::stoi(match[1].str())) + ": " + match[2].str();
        // Warnings may come first; the first error is what stopped the compile.
        if (line.find("error") != std::string::npos) return described;
        if (fallback.empty()) fallback = described;
    }
    return fallback.empty() ? _file.string() + ": the shader did not compile" : fallback;
}

}  // namespace tb::render::gl
