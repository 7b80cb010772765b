#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace tb::task {

// Where the errors of tasks that nobody awaited or inspected end up. By default they go to Log::Error.
class UnobservedErrors {
public:
    // `origin` names the owner a task was tied to ("Type on 'Object'"), or is empty for a plain task.
    using Handler = std::function<void(const std::exception_ptr& error, std::string_view origin)>;

    // An empty handler brings the default back.
    static void SetHandler(Handler handler);
    static void Report(const std::exception_ptr& error, std::string_view origin) noexcept;
    static std::string Describe(const std::exception_ptr& error);
};

}  // namespace tb::task
