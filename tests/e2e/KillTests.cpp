#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "tests/e2e/TintballProcess.h"
#include "tests/engine/services/TempFolder.h"

namespace tb::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Fifty rounds here (five in a sanitized build); tools/kill-test asks for more, spread over runs with
// seeds of their own.
int FromEnvironment(const char* name, int fallback) {
    const char* given = std::getenv(name);
    return given ? std::atoi(given) : fallback;
}

// Kills `run` as soon as the store's temporary file appears in `folder` (the store is between writing
// it and renaming it), or after `timeout` when it does not.
void KillWhenTheTempFileAppears(TintballProcess& run, int watch, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    alignas(inotify_event) char buffer[4096];
    while (std::chrono::steady_clock::now() < end) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 10) <= 0) continue;
        ssize_t got = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && std::string(event->name).starts_with("store.json.tmp-")) return run.Kill(SIGKILL);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    run.Kill(SIGKILL);
}

// The stored progress text, checked to be one whole record as the game writes it; empty when nothing is
// stored.
std::string StoredRecord(const fs::path& data) {
    if (!fs::exists(data / "store.json")) return "";
    json store = json::parse(ReadText(data / "store.json"), nullptr, false);
    EXPECT_TRUE(store.is_object() && store["Progress"].is_string()) << ReadText(data / "store.json");
    if (!store.is_object() || !store["Progress"].is_string()) return "";
    std::string text = store["Progress"];
    json record = json::parse(text, nullptr, false);
    bool whole = record.is_object() && record.size() == 5 && record["Level"].is_number_integer() &&
                 record["TutorialPassed"].is_boolean() && record["SoundEnabled"].is_boolean() &&
                 record["MusicEnabled"].is_boolean() && record["VibrationEnabled"].is_boolean();
    EXPECT_TRUE(whole) << text;
    return whole ? text : "";
}

// The level of a record text; 0 for none.
int LevelOf(const std::string& record) {
    json parsed = json::parse(record, nullptr, false);
    return parsed.is_object() ? parsed.value("Level", 0) : 0;
}

// Presses the save key every quarter second, for games that save on it, so that kills often land
// in the middle of a save.
fs::path SaveKeyScript(const fs::path& folder) {
    fs::path script = folder / "saves.jsonl";
    std::ofstream out(script);
    for (int i = 1; i <= 2400; ++i) {
        out << R"({"t": )" << i * 0.25 << R"(, "kind": "key", "key": "u", "down": true})" << "\n"
            << R"({"t": )" << i * 0.25 + 0.1 << R"(, "kind": "key", "key": "u", "down": false})" << "\n";
    }
    return script;
}

// A save that stored a level past `level`: the end of a picture.
bool SavedPast(const json& event, int level) {
    if (event.value("kind", "") != "save") return false;
    json record = json::parse(event["fields"].value("text", ""), nullptr, false);
    return record.is_object() && record.value("Level", 0) > level;
}

// The game is killed with SIGKILL again and again while it plays and saves: every other round once its
// picture is done and saved (so the stored level goes up round after round), at a random moment after that
// or right as a later save has written its temporary file; the other rounds at a random moment from the
// start, or mid-save. Each time the store holds a whole record, the very one the run's last save event
// recorded (or, killed between a save reaching the disk and its event being written, the save in flight,
// never an older one); nothing is ever set aside as damaged, and the next start plays on from it.
TEST(Kill, EveryKillLeavesTheLastSavedRecordWholeAndTheNextStartPlaysOnFromIt) {
    TempFolder temp;
    fs::path data = temp / "data";
    fs::create_directories(data);
    // Past the tutorial, whose early save would make the first round's wait for a save a short one.
    std::ofstream(data / "store.json") << json{{"Progress", R"({"Level":1,"TutorialPassed":true,"SoundEnabled":true,)"
                                                             R"("MusicEnabled":true,"VibrationEnabled":true})"}}.dump();
    fs::path script = SaveKeyScript(temp.Path());
    const int rounds = FromEnvironment("TINTBALL_KILL_ROUNDS", SanitizedBuild() ? 5 : 50);
    std::mt19937 random(20261224 + FromEnvironment("TINTBALL_KILL_SEED", 0));
    std::string stored = StoredRecord(data);
    int saves = 0, inFlight = 0, advanced = 0;
    std::chrono::milliseconds untilSave = 30s;  // to the end of a picture, measured in the first round
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::path folder = temp / ("round-" + std::to_string(round)), events = folder / "events.jsonl";
        fs::create_directories(folder);
        int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(::inotify_add_watch(watch, data.c_str(), IN_CREATE | IN_MOVED_TO), 0);
        TintballProcess run({"--headless", "--autoplay", "--levels", "levels/test/catalog.json", "--frame-dt", "0.05",
                             "--size", "90x160", "--max-seconds",
                             "3600", "--data-dir", data.string(), "--events", events.string(), "--script",
                             script.string()},
                            folder);
        ASSERT_TRUE(WaitForLine(events, IsGoalPopup, 60s)) << run.Err();
        auto started = std::chrono::steady_clock::now();
        int level = LevelOf(stored);
        EXPECT_EQ(GoalLevel(events), level) << "plays on from the stored record";
        auto pictureSaved = [&] { return WaitForLine(events, [&](const json& e) { return SavedPast(e, level); }, untilSave * 4 + 60s); };
        std::uniform_int_distribution<long> delay(0, untilSave.count() * 5 / 4);
        if (round == 0) {
            ASSERT_TRUE(pictureSaved()) << run.Err();
            untilSave = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
            run.Kill(SIGKILL);
        } else {
            if (round % 2 == 1) {
                ASSERT_TRUE(pictureSaved()) << run.Err();
            }
            // Events of the creations before now are left behind: the watch is for the saves to come.
            std::array<char, 4096> drained;
            while (::read(watch, drained.data(), drained.size()) > 0) {
            }
            if (round % 4 >= 2) {
                KillWhenTheTempFileAppears(run, watch, untilSave * 2);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
                run.Kill(SIGKILL);
            }
        }
        ::close(watch);
        EXPECT_EQ(run.Wait(), 128 + SIGKILL) << run.Err();
        std::vector<json> saved = OfKind(ReadJsonLines(events), "save");
        saves += static_cast<int>(saved.size());
        std::string now = StoredRecord(data), last = saved.empty() ? stored : saved.back()["fields"].value("text", "");
        std::string listing;
        for (const std::string& name : FilesStartingWith(data, "")) listing += " " + name;
        ASSERT_FALSE(now.empty()) << "the data folder holds" << listing << "\n" << run.Err();
        if (now != last) {
            ++inFlight;
            EXPECT_GE(LevelOf(now), LevelOf(last)) << "the store holds an older record than the last save recorded:\n"
                                                   << now << "\n" << last;
        }
        advanced += LevelOf(now) > level;
        stored = now;
        EXPECT_TRUE(FilesStartingWith(data, "store.json.corrupt").empty());
        EXPECT_TRUE(FilesStartingWith(data, "Progress.corrupt").empty());
    }
    EXPECT_GE(advanced, rounds / 2) << "the stored level goes up in every other round at least";
    EXPECT_LE(inFlight, rounds / 5) << "a kill between a save and its event is rare";
    RunOutcome last = RunTintball({"--headless", "--max-seconds", "0.5", "--size", "16x16", "--data-dir", data.string(),
                                   "--events", (temp / "last.jsonl").string()},
                                  temp.Path());
    EXPECT_EQ(last.Status, 0) << last.Err;
    EXPECT_EQ(GoalLevel(temp / "last.jsonl"), LevelOf(stored));
    std::printf("kill: %d rounds survived, %d saves recorded, the stored level went up in %d rounds to %d, %d kills "
                "between a save and its event, a picture saved %ld ms after its start\n",
                rounds, saves, advanced, LevelOf(stored), inFlight, static_cast<long>(untilSave.count()));
}

}  // namespace
}  // namespace tb::test
