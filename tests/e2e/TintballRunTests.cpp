#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/TintballProcess.h"
#include "tests/engine/services/TempFolder.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using tb::test::FilesStartingWith;
using tb::test::OfKind;
using tb::test::ReadText;
using tb::test::RunOutcome;
using tb::test::RunTintball;

std::vector<json> ReadEvents(const fs::path& file) { return tb::test::ReadJsonLines(file); }

std::vector<std::string> Names(const std::vector<json>& events) {
    std::vector<std::string> names;
    for (const json& e : events) names.push_back(e["name"]);
    return names;
}

// GoogleTest builds a new fixture object for each test, so every test has a temp of its own; the
// runs within one test share it and need separate names for what they must not share.
class TintballRun : public testing::Test {
protected:
    tb::test::TempFolder temp;
};

// The events that tell the road of a level, in order; fill measurements, joystick taps, logs and
// haptics left out.
std::vector<std::string> Road(const std::vector<json>& events) {
    std::vector<std::string> road;
    for (const json& e : events) {
        std::string kind = e["kind"], name = e["name"];
        // These events depend on how the painting happens to go, or are side effects of a step, so
        // their number and place are no part of the road.
        if (kind == "log" || kind == "haptic" || name.ends_with("FillPercentChanged") ||
            name == "JoystickTapSignal")
            continue;
        std::string step = kind + " " + name;
        // A popup's name is only Show or Hide; the type tells which window it is, as in "popup
        // Hide Goal".
        if (kind == "popup") step += " " + e["fields"]["type"].get<std::string>();
        // The level is added only where the event carries one: showing the goal of level 2 gives
        // "popup Show Goal 2", while the win popup stays "popup Show Win".
        if (name == "LevelStarted" || (kind == "popup" && e["fields"].contains("level")))
            step += " " + std::to_string(e["fields"]["level"].get<int>());
        // Ten characters are just enough for {"Level":1 with a level of one digit, which leaves
        // the rest of the saved text out of the comparison.
        if (kind == "save") step += " " + e["fields"]["text"].get<std::string>().substr(0, 10);
        road.push_back(step);
    }
    return road;
}

// Three test levels (one, two and three segments) played by the built-in player through the pointer,
// the UI and the physics, each the whole road: goal, go, preview, play, every segment, the picture, the
// win popup, continue, and the next level's goal with the HUD back.
TEST_F(TintballRun, AnAutoplayedRunPlaysEachLevelsRoadInOrderUntilTheLevelAsked) {
    RunOutcome run =
        RunTintball({"--headless", "--autoplay", "--until-level", "4", "--max-seconds", "300", "--seed", "7",
                     "--levels", "levels/test/catalog.json", "--size", "180x320", "--data-dir",
                     (temp / "data").string(), "--events", (temp / "events.jsonl").string()},
                    temp.Path());
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    std::vector<json> events = ReadEvents(temp / "events.jsonl");
    for (const json& e : events) {
        ASSERT_TRUE(e.contains("t") && e.contains("frame") && e.contains("kind") && e.contains("name")) << e;
    }
    std::vector<std::string> expected{"analytics GameplayStarted"};
    auto goal = [&](int level) {
        for (const std::string& step : std::vector<std::string>{
                 "lifecycle StartLevel", "popup Show Goal " + std::to_string(level), "hud Hide"})
            expected.push_back(step);
    };
    for (int level = 1; level <= 3; ++level) {
        if (level == 1) goal(1);
        expected.push_back("signal PaintableChanged");
        for (const std::string& step : std::vector<std::string>{
                 "signal PopupGoalGoButtonClicked", "popup Hide Goal", "hud Show", "analytics DesignEvent",
                 "lifecycle StartGame", "analytics LevelStarted " + std::to_string(level),
                 "signal PaintStartedSig"})
            expected.push_back(step);
        // The first touch of the joystick passes the tutorial, which is saved at once.
        if (level == 1) expected.push_back("save Progress {\"Level\":1");
        for (int segment = 0; segment < level; ++segment) {
            expected.push_back("signal SegmentPainted");
            if (segment + 1 < level) expected.push_back("signal PaintableChanged");
        }
        for (const std::string& step : std::vector<std::string>{
                 "signal ImagePainted", "save Progress {\"Level\":" + std::to_string(level + 1),
                 "signal ImagePaintedPreCameraSig", "hud Hide", "analytics LevelCompleted",
                 "signal ImagePaintedSignal", "popup Show Win", "hud Hide", "lifecycle FinishGame"})
            expected.push_back(step);
        // Continue: the level is left, which closes its win popup, the next one's goal opens, and the
        // button's own hide brings the HUD back.
        expected.push_back("popup Hide Win");
        goal(level + 1);
        for (const std::string& step : std::vector<std::string>{"popup Hide Win", "hud Show"})
            expected.push_back(step);
    }
    expected.push_back("signal PaintableChanged");
    EXPECT_THAT(Road(events), testing::ElementsAreArray(expected));

    // Segments as their index in the level; the timeline of the rules; go starts the preview at once.
    double painted = 0;
    for (const json& e : events) {
        std::string name = e["name"];
        const json& fields = e.contains("fields") ? e["fields"] : json::object();
        if (name == "PaintStartedSig") {
            EXPECT_EQ(fields["PaintableManager"], 0);
        } else if (name == "PaintableChanged") {
            int previous = fields["PrevPaintable"].is_null() ? -1 : fields["PrevPaintable"].get<int>();
            EXPECT_EQ(fields["CurrPaintable"].get<int>(), previous + 1) << e;
        } else if (name == "ImagePainted") {
            painted = e["t"];
        } else if (name == "ImagePaintedSignal") {
            EXPECT_NEAR(e["t"].get<double>() - painted, 1.7, 0.02);
        }
        if (name == "DesignEvent") {
            EXPECT_THAT(e["fields"]["name"].get<std::string>(),
                        testing::MatchesRegex("test_event:user_(first|second):key_(first|second):test_key3"));
        }
    }
    EXPECT_THAT(ReadText(temp / "data" / "store.json"), HasSubstr("Level\\\":4"));
    EXPECT_THAT(ReadText(temp / "data" / "game-analytics.jsonl"), HasSubstr("test_key3"));
    EXPECT_THAT(ReadText(temp / "data" / "publisher-analytics.jsonl"), HasSubstr("LevelCompleted"));
    // The player's paintings, kept for the gallery: small PNG files, 256 pixels a side.
    for (int level = 1; level <= 3; ++level) {
        std::string png = ReadText(temp / "data" / ("painting-" + std::to_string(level) + ".png"));
        ASSERT_GT(png.size(), 24u) << "level " << level;
        EXPECT_EQ(png.substr(1, 3), "PNG");
        EXPECT_EQ(png.substr(16, 8), std::string("\0\0\1\0\0\0\1\0", 8)) << "256 x 256";
    }
    EXPECT_THAT(FilesStartingWith(temp / "data", "painting-"), testing::SizeIs(3)) << "no temporary files left";
}

// Each case breaks one file of a copy of the shipped content's test levels: the catalogue or a file of the
// first level, both read at start-up.
TEST_F(TintballRun, ABrokenLevelIsOneLineAndStatus1AndNothingIsStored) {
    struct Case {
        std::string Label;
        std::string File;  // in levels/test/
        std::function<void(const fs::path& levels)> Break;
    };
    auto rewrite = [](const fs::path& file, const std::string& from, const std::string& to) {
        std::string text = ReadText(file);
        text.replace(text.find(from), from.size(), to);
        std::ofstream(file) << text;
    };
    const Case cases[] = {
        {"no catalogue", "catalog.json", [](const fs::path& levels) { fs::remove(levels / "catalog.json"); }},
        {"not JSON", "catalog.json",
         [](const fs::path& levels) { std::ofstream(levels / "catalog.json") << "{\"Levels\": ["; }},
        {"no model", "catalog.json", [](const fs::path& levels) { fs::remove(levels / "slab.gltf"); }},
        {"a broken model", "slab.gltf",
         [](const fs::path& levels) { std::ofstream(levels / "slab.gltf") << "{"; }},
        {"a missing node", "slab.gltf",
         [&](const fs::path& levels) { rewrite(levels / "catalog.json", "\"Slab\"", "\"Slabs\""); }},
        {"a broken goal icon", "slab.png",
         [](const fs::path& levels) { std::ofstream(levels / "slab.png") << "no PNG"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        fs::path content = temp / c.Label / "content", data = temp / c.Label / "data";
        fs::create_directories(content.parent_path());
        fs::copy(TINTBALL_CONTENT_DIR, content, fs::copy_options::recursive);
        c.Break(content / "levels" / "test");
        RunOutcome run = RunTintball({"--headless", "--content-dir", content.string(), "--levels",
                                      "levels/test/catalog.json", "--data-dir", data.string()},
                                     temp.Path());
        EXPECT_EQ(run.Status, 1);
        EXPECT_THAT(run.Err, testing::StartsWith(
                                 "tintball: " + (content / "levels" / "test" / c.File).string() + ": "));
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        EXPECT_FALSE(fs::exists(data / "store.json"));
        EXPECT_FALSE(fs::exists(data / "game-analytics.jsonl"));
        EXPECT_FALSE(fs::exists(data / "publisher-analytics.jsonl"));
    }
}

// The debug key L loads the stored level again: a script reaches the game through the keyboard.
TEST_F(TintballRun, AScriptedReloadKeyLoadsTheLevelAgain) {
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the game starts.
    std::ofstream(temp / "reload.jsonl") << R"({"t": 0.5, "kind": "key", "key": "l", "down": true})"
                                         << "\n";
    RunOutcome run = RunTintball(
        {"--headless", "--size", "90x160", "--max-seconds", "1", "--data-dir", (temp / "data").string(),
         "--script", (temp / "reload.jsonl").string(), "--events", (temp / "events.jsonl").string()},
        temp.Path());
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<json> starts = OfKind(ReadEvents(temp / "events.jsonl"), "lifecycle");
    // One start is the level opening by itself, the other the reload by the key at 0.5 s. Nothing
    // presses the go button, so no StartGame adds to the lifecycle events.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[1]["t"].get<double>(), 0.5, 0.02);
}

// The built-in player on the test levels from stored level 2 (two segments), with L pressed by a script at
// `reloadAt` (none when negative), until the level after the next one is reached.
std::vector<json> PlayWithReload(const fs::path& folder, double reloadAt, int untilLevel) {
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / "store.json")
        << R"({"Progress": "{\"Level\":2,\"TutorialPassed\":true}"})";
    std::ofstream script(folder / "script.jsonl");
    if (reloadAt >= 0) {
        script << json{{"t", reloadAt}, {"kind", "key"}, {"key", "l"}, {"down", true}} << "\n"
               << json{{"t", reloadAt + 0.1}, {"kind", "key"}, {"key", "l"}, {"down", false}} << "\n";
    }
    script.close();
    RunOutcome run = RunTintball(
        {"--headless", "--autoplay", "--seed", "7", "--levels", "levels/test/catalog.json", "--size", "180x320",
         "--until-level", std::to_string(untilLevel), "--max-seconds", "300", "--data-dir",
         (folder / "data").string(), "--script", (folder / "script.jsonl").string(), "--events",
         (folder / "events.jsonl").string()},
        folder);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    return ReadEvents(folder / "events.jsonl");
}

// An event of that name, and of that type when one is given (popups).
bool Is(const json& e, const std::string& name, const std::string& type) {
    if (e["name"] != name) return false;
    return type.empty() || (e.contains("fields") && e["fields"].value("type", json()) == type);
}

double TimeOf(const std::vector<json>& events, const std::string& name, const std::string& type = "") {
    for (const json& e : events) {
        if (Is(e, name, type)) return e["t"];
    }
    ADD_FAILURE() << "no " << name << " " << type;
    return 0;
}

int CountOf(const std::vector<json>& events, const std::string& name, const std::string& type = "") {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const json& e) { return Is(e, name, type); }));
}

// The real executable, L pressed by a script at each moment of a level (the moments taken from a run
// without it, which the same seed replays): the level is left whole and the next one plays to its end.
TEST_F(TintballRun, AScriptedReloadAtAnyMomentLeavesTheLevelWholeAndTheNextOnePlaysOn) {
    std::vector<json> plain = PlayWithReload(temp / "plain", -1, 3);
    const struct {
        const char* Moment;
        double At;
        int Finished;  // pictures finished before the reload
    } cases[] = {
        {"preview", TimeOf(plain, "PopupGoalGoButtonClicked") + 1.5, 0},
        {"mid-play", TimeOf(plain, "StartGame") + 5, 0},
        {"mid-poof", TimeOf(plain, "SegmentPainted") + 0.3, 0},
        {"final jump", TimeOf(plain, "ImagePainted") + 0.2, 1},
        {"win count", TimeOf(plain, "Show", "Win") + 0.5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Moment);
        const int reloadedLevel = 2 + c.Finished;
        std::vector<json> events = PlayWithReload(temp / c.Moment, c.At, reloadedLevel + 1);
        auto reload = std::find_if(events.begin(), events.end(), [](const json& e) {
            return e["kind"] == "log" && e["fields"]["text"].get<std::string>().ends_with("LoadNewlevel");
        });
        ASSERT_NE(reload, events.end());
        std::vector<json> after(reload, events.end());
        EXPECT_EQ(TimeOf(after, "Show", "Goal"), (*reload)["t"].get<double>());
        EXPECT_EQ(CountOf(after, "Show", "Win"), 1) << "the next level's win alone";
        for (const json& e : after) {
            if (e["kind"] == "popup" && e["fields"].contains("level")) {
                EXPECT_EQ(e["fields"]["level"], reloadedLevel);
                break;
            }
        }
        std::vector<int> segments;
        for (const json& e : after)
            if (e["name"] == "SegmentPainted") segments.push_back(e["fields"]["SegmentID"]);
        std::vector<int> each(segments.size());
        for (size_t i = 0; i < each.size(); ++i) each[i] = static_cast<int>(i);
        EXPECT_EQ(segments, each) << "every segment of the next level once, in turn";
        EXPECT_EQ(CountOf(events, "StartGame"), CountOf(events, "FinishGame")) << "each game finished once";
        EXPECT_EQ(CountOf(events, "ImagePainted"), c.Finished + 1);
        EXPECT_THAT(ReadText(temp / c.Moment / "data" / "store.json"),
                    HasSubstr("Level\\\":" + std::to_string(reloadedLevel + 1)));
    }
}

TEST_F(TintballRun, DrawingEveryFrameChangesNothingTheGameRecords) {
    // Headless runs draw only the frames they capture; what the game does must not depend on it. The
    // first level is opened, played and won within 30 s.
    auto run = [&](const std::string& name, bool draw) {
        // Both runs use the same seed, but each has its own data folder and event file: a shared
        // folder would let the second run start from the progress the first one saved.
        std::vector<std::string> arguments{"--headless",    "--autoplay",
                                           "--max-seconds", "30",
                                           "--seed",        "7",
                                           "--levels",      "levels/test/catalog.json",
                                           "--size",        "90x160",
                                           "--data-dir",    (temp / name).string(),
                                           "--events",      (temp / (name + ".jsonl")).string()};
        if (draw) arguments.push_back("--draw-every-frame");
        RunOutcome outcome = RunTintball(arguments, temp.Path());
        // ASSERT_EQ can't be used in a lambda that returns a value, so a failed run is noted here
        // and the comparison still takes place.
        EXPECT_EQ(outcome.Status, 0) << outcome.Err;
        return ReadText(temp / (name + ".jsonl"));
    };
    std::string drawn = run("drawn", true), undrawn = run("undrawn", false);
    // Two empty logs would be equal too, and ReadText gives an empty text for a missing file; this
    // proves that something was painted.
    EXPECT_THAT(drawn, HasSubstr("SegmentPainted"));
    // The logs are compared as text, so the time and frame of each event must agree as well as
    // their order.
    EXPECT_EQ(undrawn, drawn);
}

// Escape opens the exit window; its quit button, pressed where it shows on a 90 x 160 screen, ends the run.
TEST_F(TintballRun, AScriptedQuitFromTheExitWindowEndsTheRunCleanly) {
    // Escape is released before the pointer is used, and the press and release share one time, so
    // the click is complete within a single frame. The coordinates hold only for the 90x160 size
    // given below.
    std::ofstream(temp / "exit.jsonl") << R"({"t": 0.5, "kind": "key", "key": "escape", "down": true}
{"t": 0.55, "kind": "key", "key": "escape", "down": false}
{"t": 1, "kind": "pointer", "action": "press", "x": 61, "y": 62}
{"t": 1, "kind": "pointer", "action": "release", "x": 61, "y": 62}
)";
    RunOutcome run = RunTintball({"--headless", "--size", "90x160", "--data-dir", (temp / "data").string(),
                                  "--script", (temp / "exit.jsonl").string(), "--screenshot-dir",
                                  (temp / "shots").string(), "--screenshot-every", "0.25"},
                                 temp.Path());
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<std::string> shots;
    for (const auto& entry : fs::directory_iterator(temp / "shots")) shots.push_back(entry.path().filename());
    // Directory order is unspecified; the zero-padded frame numbers make the order of the names
    // the order of the frames.
    std::sort(shots.begin(), shots.end());
    // A shot every 0.25 s at 60 frames a second falls on each 15th frame after the first, and
    // frame 60 is the one at 1 s. A quit that came too late would add frame-000075.png.
    EXPECT_THAT(shots, ElementsAre("frame-000001.png", "frame-000015.png", "frame-000030.png",
                                   "frame-000045.png", "frame-000060.png"))
        << "the press at 1 s quits in that frame, long before the headless minute is up";
}

// Without --data-dir the game keeps its data in a folder of its own name under $XDG_DATA_HOME.
TEST_F(TintballRun, TheDataFolderIsTheGamesOwnUnderXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string kept = old ? old : "";
    setenv("XDG_DATA_HOME", temp.Path().c_str(), 1);
    RunOutcome run = RunTintball({"--headless", "--max-seconds", "0.5"}, temp.Path());
    if (old) {
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(fs::is_directory(temp / "tintball"));
}

// The help is what players and scripts read: a change to it is a change to help.txt beside this file.
TEST_F(TintballRun, HelpIsPrintedWithSuccess) {
    RunOutcome run = RunTintball({"--help"}, temp.Path());
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, ReadText(TINTBALL_HELP_FILE));
    EXPECT_EQ(run.Err, "");
}

TEST_F(TintballRun, BadInputIsOneLineAndANonZeroStatus) {
    std::ofstream(temp / "file") << "not a folder";
    // The brace is never closed, so the first line is no JSON object; the ":1:" in the expected
    // message is that line's number.
    std::ofstream(temp / "broken.jsonl") << "{\"t\": 0\n";
    fs::create_directories(temp / "empty");
    struct Case {
        std::vector<std::string> Arguments;
        int Status;
        std::string Line;
    };
    // Status 2 stands for a command line that can't be understood, status 1 for a well-formed one
    // whose folder or script can't be used.
    const Case cases[] = {
        {{"--bogus"}, 2, "tintball: unknown option '--bogus' (see --help)"},
        {{"--headless", "--frame-dt", "1e-50"},
         2,
         "tintball: --frame-dt takes seconds from 0.001 to 0.1, not '1e-50' (see --help)"},
        {{"--headless", "--size", "big"},
         2,
         "tintball: --size takes WIDTHxHEIGHT in pixels from 16 to 8192, such as 540x960, not 'big' (see "
         "--help)"},
        {{"--headless", "--content-dir", (temp / "nowhere").string()},
         1,
         "tintball: the content folder '" + (temp / "nowhere").string() + "' does not exist"},
        {{"--headless", "--data-dir", (temp / "file").string()},
         1,
         "tintball: the data folder '" + (temp / "file").string() + "' is not a folder"},
        {{"--headless", "--script", (temp / "broken.jsonl").string()},
         1,
         "tintball: " + (temp / "broken.jsonl").string() + ":1: not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        RunOutcome run = RunTintball(c.Arguments, temp.Path());
        EXPECT_EQ(run.Status, c.Status);
        // The whole error text is compared, so a second line or a stray warning fails the case
        // too.
        EXPECT_EQ(run.Err, c.Line + "\n");
        EXPECT_EQ(run.Out, "");
    }
    // A content folder without the game's files: one line naming the first file missing.
    RunOutcome run = RunTintball(
        {"--headless", "--data-dir", (temp / "data").string(), "--content-dir", (temp / "empty").string()},
        temp.Path());
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_THAT(run.Err, HasSubstr((temp / "empty").string()));
}

// The data folder of a run, with `store` as its store file's text when it is not empty.
fs::path DataFolder(const fs::path& folder, const std::string& store = "") {
    fs::create_directories(folder);
    if (!store.empty()) std::ofstream(folder / "store.json") << store;
    return folder;
}

TEST_F(TintballRun, ASaveThatNeverReachesTheDiskIsNoSaveEventAndEndsTheRunWithStatus3) {
    fs::path data = DataFolder(temp / "data");
    tb::test::TintballProcess game({"--headless", "--autoplay", "--until-level", "2", "--max-seconds", "90", "--levels",
                          "levels/test/catalog.json", "--size", "90x160", "--data-dir", data.string(), "--events",
                          (temp / "events.jsonl").string()},
                         temp.Path());
    // The run's own temporary name, taken before its first save (seconds later, at the tutorial's end).
    fs::path taken = data / ("store.json.tmp-" + std::to_string(game.Pid()));
    fs::create_directory(taken);
    RunOutcome run{game.Wait(), game.Out(), game.Err()};
    EXPECT_EQ(run.Status, 3) << run.Err;
    std::vector<json> events = ReadEvents(temp / "events.jsonl");
    EXPECT_THAT(Names(OfKind(events, "lifecycle")),
                ElementsAre("StartLevel", "StartGame", "FinishGame", "StartLevel"));
    EXPECT_TRUE(OfKind(events, "save").empty());
    EXPECT_THAT(run.Err, HasSubstr("progress is not being saved"));
    EXPECT_THAT(run.Err, HasSubstr("tintball: progress could not be saved to " +
                                   (data / "store.json").string() + "\n"));
    EXPECT_TRUE(fs::is_directory(taken));
}

TEST_F(TintballRun, TheHighestLevelIsPlayedAgainRatherThanStoredAsANegativeOne) {
    // 2147483647 is the largest 32-bit int, so adding one for the next level would overflow. The
    // record is written as the game stores it, a JSON string inside the store's JSON.
    fs::path data = DataFolder(temp / "data", R"({"Progress": "{\"Level\":2147483647}"})");
    RunOutcome run = RunTintball(
        {"--headless", "--autoplay", "--max-seconds", "35", "--levels", "levels/test/catalog.json", "--size",
         "90x160", "--data-dir", data.string(), "--events", (temp / "events.jsonl").string()},
        temp.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    std::vector<json> saves = OfKind(ReadEvents(temp / "events.jsonl"), "save");
    ASSERT_EQ(saves.size(), 2u) << "the tutorial, then the picture finished within the run";
    // The comma ends the number, so a longer value that merely begins with these digits doesn't
    // pass.
    EXPECT_THAT(saves[1]["fields"]["text"].get<std::string>(), HasSubstr("\"Level\":2147483647,"));
}

// A damaged or odd store is a warning naming it, kept aside, and the run is still clean.
TEST_F(TintballRun, StoredFilesThatCannotBeTakenAreKeptAsideAndTheRunEndsWithStatus0) {
    struct Case {
        std::string Label;
        // A plain function pointer is enough because no case captures anything. It returns void,
        // which lets the FIFO case use ASSERT_EQ; a failure there leaves only the lambda, not the
        // test.
        void (*Make)(const fs::path& store);
        std::string KeptAs;
    };
    // The first three can't be read as a store at all, so the whole store.json is set aside.
    // Opening a FIFO for reading normally blocks until a writer comes, so a game that did so would
    // hang this test. In the last case the store is valid JSON and only its Progress record is
    // bad, with 3.0 where a whole number belongs, so the kept file is named after the record.
    const Case cases[] = {
        {"damaged", [](const fs::path& store) { std::ofstream(store) << "{\"Progress\": \"{\\\"Lev"; },
         "store.json.corrupt-"},
        {"folder", [](const fs::path& store) { fs::create_directory(store); }, "store.json.corrupt-"},
        {"FIFO", [](const fs::path& store) { ASSERT_EQ(mkfifo(store.c_str(), 0644), 0); },
         "store.json.corrupt-"},
        {"garbled record",
         [](const fs::path& store) { std::ofstream(store) << R"({"Progress": "{\"Level\":3.0}"})"; },
         "Progress.corrupt-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        fs::path data = DataFolder(temp / c.Label);
        c.Make(data / "store.json");
        RunOutcome run = RunTintball(
            {"--headless", "--max-seconds", "0.5", "--size", "90x160", "--data-dir", data.string()},
            temp.Path());
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_THAT(run.Err, HasSubstr("[Warning]"));
        // Just one file may be set aside for each case; only the start of its name is checked, as
        // the rest is not fixed here.
        EXPECT_THAT(FilesStartingWith(data, c.KeptAs), testing::SizeIs(1));
    }
}

}  // namespace
