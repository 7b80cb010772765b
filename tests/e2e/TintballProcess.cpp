/*
 * Starts the game as a child process with its output sent to files, waits for it or kills it, and
 * reads back what it wrote. Tests hold a process object while they watch a running game, or use
 * the run-to-the-end functions, which return the status and both output texts. The child is reaped
 * once: the waits share a flag and a stored status, and killing checks that flag. The file helpers
 * read an event log afresh on each call, so they also work while the game is still writing it.
 */
#include "tests/e2e/TintballProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tb::test {

TintballProcess::TintballProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder)
    : _folder(folder) {
    std::vector<std::string> words{TINTBALL_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `words`, so they are taken only once `words` is
    // complete: adding to it later could move the strings.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::filesystem::path out = folder / "stdout.txt", err = folder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Truncating means a second run in the same folder replaces the first one's output.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int spawned = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly. After this throw the destructor does not run,
    // so no unset pid is ever signalled.
    if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);
}

TintballProcess::~TintballProcess() {
    if (_waited) return;
    Kill(SIGKILL);
    Wait();
}

void TintballProcess::Kill(int signal) {
    // Once the child is reaped the system may give its pid to another process, so no signal is
    // sent after that.
    if (!_waited) ::kill(_pid, signal);
}

int TintballProcess::Wait() {
    if (_waited) return _status;
    int status = 0;
    while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    _waited = true;
    // A death by signal is reported as a shell does it: SIGKILL, 9, gives 137, which stays apart
    // from an ordinary small exit code.
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return _status;
}

// Polls without blocking until the child exits or the time is up, then ends through the blocking
// wait. If the child was reaped in the loop, the kill does nothing and the stored status comes
// back; otherwise it is killed and the result is normally 137. A timeout of zero kills at once.
int TintballProcess::Wait(std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!_waited && std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _waited = true;
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    Kill(SIGKILL);
    return Wait();
}

std::string TintballProcess::Out() const { return ReadText(_folder / "stdout.txt"); }
std::string TintballProcess::Err() const { return ReadText(_folder / "stderr.txt"); }

RunOutcome RunTintball(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
    TintballProcess run(arguments, folder);
    // Waiting comes first so that the output files are complete when they are read.
    int status = run.Wait();
    return {status, run.Out(), run.Err()};
}

RunOutcome RunTintball(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                       std::chrono::milliseconds timeout) {
    TintballProcess run(arguments, folder);
    int status = run.Wait(timeout);
    return {status, run.Out(), run.Err()};
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Parsing without exceptions lets a half-written last line, common after a kill or during
        // a run, be skipped; a later read picks it up once it is whole.
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
    }
    return lines;
}

std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& events, const std::string& kind) {
    std::vector<nlohmann::json> out;
    std::copy_if(events.begin(), events.end(), std::back_inserter(out),
                 [&](const nlohmann::json& e) { return e.value("kind", "") == kind; });
    return out;
}

bool WaitForLine(const std::filesystem::path& file, const std::function<bool(const nlohmann::json&)>& found,
                 std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    // The file is checked at least once, even with a timeout of zero. Each pass starts from the
    // first line, so an event logged before the call counts too.
    do {
        std::vector<nlohmann::json> lines = ReadJsonLines(file);
        if (std::any_of(lines.begin(), lines.end(), found)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

bool IsGoalPopup(const nlohmann::json& event) {
    return event.value("kind", "") == "popup" && event.value("name", "") == "Show" &&
           event.contains("fields") && event["fields"].value("type", "") == "Goal";
}

nlohmann::json GoalLevel(const std::filesystem::path& events) {
    for (const nlohmann::json& e : ReadJsonLines(events)) {
        if (IsGoalPopup(e)) return e["fields"]["level"];
    }
    // A null equals no level number, so a comparison fails when no goal was shown.
    return nullptr;
}

std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> found;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception. An empty prefix matches every name.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename();
        if (name.starts_with(prefix)) found.push_back(name);
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace tb::test
