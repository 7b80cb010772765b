#pragma once

#include <stdexcept>

namespace tb::services {

// A file of the data folder that cannot be taken as it is. The text says what is wrong in words that
// follow the file's name: "is a folder, not a file", "is larger than 1048576 bytes".
class StoredFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tb::services
