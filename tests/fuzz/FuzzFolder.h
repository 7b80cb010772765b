#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tb::fuzz {

// A scratch folder of one fuzzing process, on a RAM disk where there is one (every input writes files,
// and flushes to a real disk would slow each run down a hundredfold). It goes when the process ends.
class FuzzFolder {
public:
    explicit FuzzFolder(std::string_view name);
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;
    ~FuzzFolder();

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

    // Removes everything inside `sub` (the whole folder when empty), then makes sure it exists.
    void Clear(const std::filesystem::path& sub = {}) const;
    void Write(const std::filesystem::path& name, const uint8_t* data, size_t size) const;
    void Write(const std::filesystem::path& name, std::string_view text) const;
    // What a fuzz input made of a file: the bytes written and the file's size, larger where it was padded.
    struct Input {
        std::string Bytes;
        uint64_t Size = 0;
        bool Padded() const { return Size > Bytes.size(); }
        // The file's whole text, zeros and all: for files within a reader's limit only.
        std::string Whole() const { return Bytes + std::string(Size - Bytes.size(), '\0'); }
    };
    // A fuzz input as a file, where an input may stand for a far larger file: one that starts with the line
    // "#pad <bytes>" is the rest of the input grown with zeros (a sparse file) to that many bytes, so
    // inputs of a few bytes reach every size limit.
    Input WriteInput(const std::filesystem::path& name, const uint8_t* data, size_t size) const;

private:
    std::filesystem::path _path;
};

// Ends the process with a message when an invariant of a reader does not hold: the fuzzer keeps the
// input that did it.
void Check(bool holds, std::string_view what);

}  // namespace tb::fuzz
