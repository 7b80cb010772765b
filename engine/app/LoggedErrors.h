#pragma once

#include <string>

namespace tb::app {

// Counts the error lines the log gets while it lives: a run in which a component failed (the engine
// logs the failure and goes on) is not a clean run.
class LoggedErrors {
public:
    LoggedErrors();
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;
    ~LoggedErrors();

    int Count() const { return _count; }
    const std::string& First() const { return _first; }

private:
    int _sink = 0;
    int _count = 0;
    std::string _first;
};

}  // namespace tb::app
