/*
 * Gives a fuzz target a scratch folder of its own, made on construction and removed on
 * destruction, and turns raw fuzz input into files inside it. The text and fuzz input writers both
 * end in the one byte writer, which creates parent folders and throws if the write fails.
 */
#include "tests/fuzz/FuzzFolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace tb::fuzz {
namespace {

std::filesystem::path ScratchBase() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

}  // namespace

FuzzFolder::FuzzFolder(std::string_view name) {
    // mkdtemp replaces the six X's in place with a unique ending, so the string must be writable
    // and afterwards holds the real path.
    std::string pattern = (ScratchBase() / ("tintball-fuzz-" + std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder like " + pattern);
    _path = pattern;
}

FuzzFolder::~FuzzFolder() {
    // Errors are dropped because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void FuzzFolder::Clear(const std::filesystem::path& sub) const {
    std::filesystem::path folder = sub.empty() ? _path : _path / sub;
    std::error_code ignored;
    // With an error code, a missing folder gives an empty loop instead of an exception, and is
    // then created below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    std::filesystem::create_directories(folder);
}

void FuzzFolder::Write(const std::filesystem::path& name, const uint8_t* data, size_t size) const {
    std::filesystem::path file = _path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write the scratch file " + file.string());
}

void FuzzFolder::Write(const std::filesystem::path& name, std::string_view text) const {
    Write(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

FuzzFolder::Input FuzzFolder::WriteInput(const std::filesystem::path& name, const uint8_t* data, size_t size) const {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    uint64_t padded = 0;
    size_t lineEnd = input.find('\n');
    if (input.starts_with("#pad ") && lineEnd != std::string_view::npos) {
        std::string digits(input.substr(5, lineEnd - 5));
        // At most ten digits, so stoull cannot overflow. Any other first line stays part of the
        // content.
        if (!digits.empty() && digits.size() <= 10 && digits.find_first_not_of("0123456789") == std::string::npos) {
            padded = std::stoull(digits);
            input.remove_prefix(lineEnd + 1);
        }
    }
    Write(name, input);
    // "#pad 100" before "abc" writes 3 bytes and grows the file to 100; "#pad 2" leaves it at 3,
    // though its line is still dropped.
    if (padded <= input.size()) return {std::string(input), input.size()};
    std::filesystem::resize_file(_path / name, padded);
    return {std::string(input), padded};
}

void Check(bool holds, std::string_view what) {
    if (holds) return;
    // A string_view need not end in a zero, so its length is passed along.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace tb::fuzz
