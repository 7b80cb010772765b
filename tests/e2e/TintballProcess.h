#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tb::test {

// One run of the tintball executable, its output and errors caught in files of a folder, that a test
// may wait for, watch or kill.
class TintballProcess {
public:
    // Starts tintball with `arguments`; stdout.txt and stderr.txt go into `folder`.
    TintballProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder);
    TintballProcess(const TintballProcess&) = delete;
    TintballProcess& operator=(const TintballProcess&) = delete;
    // Kills a run that is still going: a failed test leaves no game behind.
    ~TintballProcess();

    pid_t Pid() const { return _pid; }
    void Kill(int signal);
    // The exit status; 128 + the signal for a run that a signal ended.
    int Wait();
    // The exit status, or 128 + SIGKILL when the run was still going after `timeout` and was killed: a
    // run that hangs fails its test instead of holding it.
    int Wait(std::chrono::milliseconds timeout);
    std::string Out() const;
    std::string Err() const;

private:
    pid_t _pid = -1;
    bool _waited = false;
    int _status = -1;
    std::filesystem::path _folder;
};

struct RunOutcome {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs tintball to its end.
RunOutcome RunTintball(const std::vector<std::string>& arguments, const std::filesystem::path& folder);
// Runs tintball to its end or kills it after `timeout`.
RunOutcome RunTintball(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                       std::chrono::milliseconds timeout);

std::string ReadText(const std::filesystem::path& file);
// The JSON lines of a file; a last line cut short by a kill is left out.
std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file);
std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& events, const std::string& kind);
// Polls the JSON lines of `file` until one satisfies `found` (true) or `timeout` passes (false).
bool WaitForLine(const std::filesystem::path& file, const std::function<bool(const nlohmann::json&)>& found,
                 std::chrono::milliseconds timeout);
// True in an AddressSanitizer build, where the game runs several times slower and freed memory waits in
// quarantine, so long runs are shortened and resident memory says nothing.
constexpr bool SanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

// The level number the first goal popup of a run's events shows (the level it plays); null before one.
nlohmann::json GoalLevel(const std::filesystem::path& events);
bool IsGoalPopup(const nlohmann::json& event);
// The names in `folder` that start with `prefix`.
std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix);

}  // namespace tb::test
