#pragma once

#include <exception>

namespace tb::task {

// Thrown out of a wait whose cancellation token (or routine owner) asked it to stop. A task that ends with
// it counts as cancelled, not as failed, and is never reported as an error.
class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "the operation was canceled"; }
};

}  // namespace tb::task
