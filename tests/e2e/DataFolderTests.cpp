#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "tests/e2e/TintballProcess.h"
#include "tests/engine/services/TempFolder.h"

namespace tb::test {
namespace {

using nlohmann::json;
using testing::HasSubstr;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kOldStore = R"({"Progress": "{\"Level\":4,\"TutorialPassed\":true}"})";

// Sets or clears the immutable flag, which holds even for root: nothing in the folder can be made,
// renamed or removed. False where the file system has no such flag.
bool SetImmutable(const fs::path& folder, bool immutable) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

std::string ShellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class DataFolderTest : public testing::Test {
protected:
    DataFolderTest() {
        fs::create_directories(data);
        std::ofstream(data / "store.json") << kOldStore;
    }

    std::vector<std::string> Arguments() const {
        return {"--headless", "--autoplay", "--levels", "levels/test/catalog.json", "--until-level", "99",
                "--max-seconds", "40", "--frame-dt", "0.05",
                "--size", "90x160", "--data-dir", data.string(), "--events", (temp / "events.jsonl").string()};
    }

    // The game played on to the end of its picture, warned once that progress is not being saved, and
    // said so in its exit status; the text below the warning names the store.
    void ExpectPlayedOnUnsaved(int status, const std::string& err) const {
        EXPECT_EQ(status, 3) << err;
        EXPECT_EQ(Count(err, "progress is not being saved"), 1) << err;
        EXPECT_THAT(err, HasSubstr("tintball: progress could not be saved to " + (data / "store.json").string()));
        std::vector<json> lifecycle = OfKind(ReadJsonLines(temp / "events.jsonl"), "lifecycle");
        EXPECT_TRUE(std::any_of(lifecycle.begin(), lifecycle.end(), [](const json& e) { return e["name"] == "FinishGame"; }))
            << "the game plays on to the end of the picture";
        EXPECT_TRUE(OfKind(ReadJsonLines(temp / "events.jsonl"), "save").empty());
    }

    // Runs the game and does `fail` to its data folder once play has begun.
    RunOutcome RunAndThen(const std::function<void()>& fail) const {
        TintballProcess run(Arguments(), temp.Path());
        bool started = WaitForLine(
            temp / "events.jsonl", [](const json& e) { return e.value("name", "") == "StartGame"; }, 60s);
        EXPECT_TRUE(started) << run.Err();
        fail();
        int status = run.Wait();
        return {status, run.Out(), run.Err()};
    }

    TempFolder temp;
    fs::path data = temp / "data";
};

TEST_F(DataFolderTest, AFolderMadeUnwritableDuringPlayKeepsWhatItHeld) {
    if (!SetImmutable(data, false)) GTEST_SKIP() << "the file system has no immutable flag";
    RunOutcome run = RunAndThen([&] { ASSERT_TRUE(SetImmutable(data, true)); });
    SetImmutable(data, false);
    ExpectPlayedOnUnsaved(run.Status, run.Err);
    EXPECT_EQ(ReadText(data / "store.json"), kOldStore);
}

TEST_F(DataFolderTest, AFolderThatVanishesDuringPlayIsNotMadeAgain) {
    RunOutcome run = RunAndThen([&] { fs::rename(data, temp / "moved"); });
    ExpectPlayedOnUnsaved(run.Status, run.Err);
    EXPECT_FALSE(fs::exists(data));
    EXPECT_EQ(ReadText(temp / "moved" / "store.json"), kOldStore);
}

// The data folder is a small RAM disk of its own, filled up before the game starts, in a mount
// namespace of the run's own; the store is copied out before the disk goes with the namespace.
TEST_F(DataFolderTest, AFullFolderTakesNoSaveAndKeepsWhatItHeld) {
    if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespaces here";
    std::string script =
        "mount -t tmpfs -o size=64k tmpfs \"$0\" || exit 99; printf '%s' '" + kOldStore +
        "' > \"$0/store.json\"; head -c 1M /dev/zero > \"$0/filler\" 2>/dev/null; \"$@\"; status=$?; "
        "cp \"$0/store.json\" \"$0/../store-after.json\"; exit $status";
    std::vector<std::string> words = {"unshare", "-m", "sh", "-c", script, data.string(), TINTBALL_EXECUTABLE};
    for (const std::string& argument : Arguments()) words.push_back(argument);
    std::string command;
    for (const std::string& word : words) command += ShellQuoted(word) + " ";
    int status = std::system((command + ">/dev/null 2>" + ShellQuoted((temp / "stderr.txt").string())).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "cannot mount a RAM disk here";
    ExpectPlayedOnUnsaved(WEXITSTATUS(status), ReadText(temp / "stderr.txt"));
    EXPECT_EQ(ReadText(temp / "store-after.json"), kOldStore);
}

// Every file of the folder with its size and time of last change.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Listing(const fs::path& folder) {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    return files;
}

// One game per data folder: a second game started on a folder in use says so in one line and exits with
// status 1, and every file of the first game stays as it was. Once the first has gone, a game starts.
TEST_F(DataFolderTest, ASecondGameOnAFolderInUseIsOneLineAndStatus1AndChangesNothing) {
    auto arguments = [&](const std::string& events) {
        return std::vector<std::string>{"--headless", "--levels", "levels/test/catalog.json", "--max-seconds", "60",
                                        "--size", "16x16", "--data-dir", data.string(), "--events", (temp / events).string()};
    };
    // Waiting at its goal popup, the first game writes nothing more.
    TintballProcess first(arguments("events.jsonl"), temp.Path());
    ASSERT_TRUE(WaitForLine(temp / "events.jsonl", IsGoalPopup, 60s)) << first.Err();
    auto before = Listing(data);
    fs::create_directories(temp / "second");
    RunOutcome second = RunTintball(arguments("second.jsonl"), temp / "second", 60s);
    EXPECT_EQ(second.Status, 1) << second.Err;
    EXPECT_EQ(second.Err, "tintball: the data folder '" + data.string() + "' is in use by another game; close it first\n");
    EXPECT_EQ(Listing(data), before);
    first.Kill(SIGKILL);
    first.Wait();
    RunOutcome third = RunTintball(arguments("third.jsonl"), temp / "second", 60s);
    EXPECT_EQ(third.Status, 0) << third.Err;
    EXPECT_EQ(GoalLevel(temp / "third.jsonl"), 4);
}

}  // namespace
}  // namespace tb::test
