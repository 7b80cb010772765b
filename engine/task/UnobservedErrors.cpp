/*
 * Passes errors from TaskState::Release to one replaceable, process-wide handler, which starts out
 * as LogError. Report contains whatever the handler throws, and Describe turns an exception into
 * text for both logging paths.
 */
#include "engine/task/UnobservedErrors.h"

#include <utility>

#include "engine/core/Log.h"

namespace tb::task {
namespace {

void LogError(const std::exception_ptr& error, std::string_view origin) {
    std::string text = "Unobserved task error";
    if (!origin.empty()) text += " in a task of " + std::string(origin);
    Log::Error(text + ": " + UnobservedErrors::Describe(error));
}

UnobservedErrors::Handler& CurrentHandler() {
    // A function-local static is built on first use, so a call during another file's static
    // initialization still finds a handler.
    static UnobservedErrors::Handler handler = LogError;
    return handler;
}

}  // namespace

void UnobservedErrors::SetHandler(Handler handler) {
    CurrentHandler() = handler ? std::move(handler) : Handler(LogError);
}

void UnobservedErrors::Report(const std::exception_ptr& error, std::string_view origin) noexcept {
    // Reports come from frame teardown, where nothing may escape.
    try {
        CurrentHandler()(error, origin);
    } catch (...) {
        // Building the text or logging it may throw as well, and an exception leaving this
        // noexcept function would terminate the process.
        try {
            Log::Error("Unobserved-error handler failed: " + Describe(std::current_exception()));
        } catch (...) {
        }
    }
}

std::string UnobservedErrors::Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace tb::task
