#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tb::fuzz {

// Watches the process open files, below the code under test: every open and openat that succeeds while a
// watch is on is noted with the path the new descriptor leads to, links resolved by the kernel. So a
// target can check that a reader opened nothing outside a folder, whatever the reader believed.
class OpenedFiles {
public:
    OpenedFiles();
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;
    ~OpenedFiles();

    const std::vector<std::string>& Paths() const;
    // Fails the input (Check) when a path opened lies outside `folder` (the folder itself counts as inside).
    void CheckAllInside(const std::filesystem::path& folder) const;
};

}  // namespace tb::fuzz
