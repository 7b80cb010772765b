#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Scene/BoardPalette.h"
#include "tests/engine/services/TempFolder.h"

extern char** environ;

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Outcome {
    int Status = -1;
    std::string Out;
    std::string Err;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs tintball with `arguments`, its output and errors caught in files of `folder`.
Outcome RunTintball(const std::vector<std::string>& arguments, const fs::path& folder) {
    std::vector<std::string> words{TINTBALL_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    fs::path out = folder / "stdout.txt", err = folder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.Status = WEXITSTATUS(status);
    outcome.Out = ReadFile(out);
    outcome.Err = ReadFile(err);
    return outcome;
}

std::vector<json> ReadEvents(const fs::path& file) {
    std::vector<json> events;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) events.push_back(json::parse(line));
    return events;
}

std::vector<json> OfKind(const std::vector<json>& events, const std::string& kind) {
    std::vector<json> out;
    std::copy_if(events.begin(), events.end(), std::back_inserter(out), [&](const json& e) { return e["kind"] == kind; });
    return out;
}

std::vector<std::string> Names(const std::vector<json>& events) {
    std::vector<std::string> names;
    for (const json& e : events) names.push_back(e["name"]);
    return names;
}

// The share of a screenshot's pixels that show a segment's colour, lit or not: light and shade scale
// a colour's channels together, so its proportions tell it apart from the paper, tray and background.
std::array<float, 3> ColourShares(const fs::path& png) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    EXPECT_NE(pixels, nullptr) << png;
    std::array<float, 3> shares{};
    if (!pixels) return shares;
    for (int i = 0; i < w * h; ++i) {
        glm::vec3 p(pixels[3 * i], pixels[3 * i + 1], pixels[3 * i + 2]);
        if (std::max({p.r, p.g, p.b}) < 40) continue;
        p /= std::max({p.r, p.g, p.b});
        for (size_t s = 0; s < shares.size(); ++s) {
            glm::vec3 c(Pomrel::Scene::BoardPalette::Segments[s]);
            c /= std::max({c.r, c.g, c.b});
            glm::vec3 d = glm::abs(p - c);
            if (std::max({d.r, d.g, d.b}) < 0.08f) shares[s] += 1.0f / (w * h);
        }
    }
    stbi_image_free(pixels);
    return shares;
}

class TintballRun : public testing::Test {
protected:
    tb::test::TempFolder temp;
};

TEST_F(TintballRun, AnAutoplayedHeadlessRunPaintsThePictureAndRecordsIt) {
    Outcome run = RunTintball({"--headless", "--autoplay", "--until-level", "2", "--max-seconds", "90", "--seed", "7",
                       "--size", "180x320", "--data-dir", (temp / "data").string(), "--events",
                       (temp / "events.jsonl").string(), "--screenshot-dir", (temp / "shots").string(),
                       "--screenshot-every", "4"},
                      temp.Path());
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");

    std::vector<json> events = ReadEvents(temp / "events.jsonl");
    for (const json& e : events) {
        ASSERT_TRUE(e.contains("t") && e.contains("frame") && e.contains("kind") && e.contains("name")) << e;
    }
    EXPECT_THAT(Names(OfKind(events, "lifecycle")), ElementsAre("StartLevel", "StartGame", "FinishGame"));
    EXPECT_THAT(Names(OfKind(events, "analytics")), ElementsAre("GameplayStarted", "LevelStarted", "LevelCompleted"));
    EXPECT_EQ(OfKind(events, "analytics")[1]["fields"]["level"], 1);
    std::vector<json> saves = OfKind(events, "save");
    ASSERT_EQ(saves.size(), 2u) << "the tutorial, passed at the first touch of the joystick, then the level";
    EXPECT_EQ(saves[0]["name"], "Progress");
    EXPECT_THAT(saves[0]["fields"]["text"].get<std::string>(), HasSubstr("\"Level\":1,\"TutorialPassed\":true"));
    EXPECT_THAT(saves[1]["fields"]["text"].get<std::string>(), HasSubstr("\"Level\":2,\"TutorialPassed\":true"));
    EXPECT_THAT(Names(OfKind(events, "haptic")), ElementsAre("Light")) << "the ball's landing";
    std::vector<std::string> logs = Names(OfKind(events, "log"));
    EXPECT_FALSE(logs.empty());
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Error"), 0);

    // Each segment's fill climbs to 100 between the hand-overs, and the segments go in order.
    std::vector<int> painted;
    float fill = 0;
    for (const json& e : OfKind(events, "signal")) {
        if (e["name"] == "SegmentFillPercentChanged") {
            float now = e["fields"]["FillPercent"];
            EXPECT_GE(now, fill) << e;
            fill = now;
        } else if (e["name"] == "SegmentPainted") {
            EXPECT_EQ(fill, 100) << e;
            painted.push_back(e["fields"]["SegmentID"]);
            fill = 0;
        }
    }
    EXPECT_THAT(painted, ElementsAre(0, 1, 2));
    EXPECT_EQ(Names(OfKind(events, "signal")).back(), "ImagePainted");

    EXPECT_THAT(ReadFile(temp / "data" / "store.json"), HasSubstr("Level\\\":2"));
    EXPECT_THAT(ReadFile(temp / "data" / "publisher-analytics.jsonl"), HasSubstr("LevelCompleted"));

    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(temp / "shots")) shots.push_back(entry.path());
    std::sort(shots.begin(), shots.end());
    ASSERT_GE(shots.size(), 4u) << "one every 4 s of a run of about half a minute, and the last frame";
    std::array<float, 3> first = ColourShares(shots.front()), last = ColourShares(shots.back());
    float before = 0;
    for (const fs::path& shot : shots) {
        std::array<float, 3> shares = ColourShares(shot);
        float paint = shares[0] + shares[1] + shares[2];
        EXPECT_GT(paint, before - 0.01f) << shot.filename() << ": paint only grows";
        before = paint;
    }
    // At first only the ball, dropping in above the board, has a colour: the first segment's.
    EXPECT_LT(first[0], 0.05f);
    EXPECT_LT(first[1], 0.001f);
    EXPECT_LT(first[2], 0.001f);
    for (size_t s = 0; s < 3; ++s) EXPECT_GT(last[s], 0.08f) << "the finished picture shows colour " << s;
}

// Escape opens the exit window; its quit button, pressed where it shows on a 90 x 160 screen, ends the run.
TEST_F(TintballRun, AScriptedQuitFromTheExitWindowEndsTheRunCleanly) {
    std::ofstream(temp / "exit.jsonl") << R"({"t": 0.5, "kind": "key", "key": "escape", "down": true}
{"t": 0.55, "kind": "key", "key": "escape", "down": false}
{"t": 1, "kind": "pointer", "action": "press", "x": 61, "y": 62}
{"t": 1, "kind": "pointer", "action": "release", "x": 61, "y": 62}
)";
    Outcome run = RunTintball({"--headless", "--size", "90x160", "--data-dir", (temp / "data").string(), "--script",
                       (temp / "exit.jsonl").string(), "--screenshot-dir", (temp / "shots").string(),
                       "--screenshot-every", "0.25"},
                      temp.Path());
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<std::string> shots;
    for (const auto& entry : fs::directory_iterator(temp / "shots")) shots.push_back(entry.path().filename());
    std::sort(shots.begin(), shots.end());
    EXPECT_THAT(shots, ElementsAre("frame-000001.png", "frame-000015.png", "frame-000030.png", "frame-000045.png",
                                   "frame-000060.png"))
        << "the press at 1 s quits in that frame, long before the headless minute is up";
}

TEST_F(TintballRun, HelpIsPrintedWithSuccess) {
    Outcome run = RunTintball({"--help"}, temp.Path());
    EXPECT_EQ(run.Status, 0);
    EXPECT_THAT(run.Out, HasSubstr("Usage: tintball [options]"));
    EXPECT_EQ(run.Err, "");
}

TEST_F(TintballRun, BadInputIsOneLineAndANonZeroStatus) {
    std::ofstream(temp / "file") << "not a folder";
    std::ofstream(temp / "broken.jsonl") << "{\"t\": 0\n";
    fs::create_directories(temp / "empty");
    struct Case {
        std::vector<std::string> Arguments;
        int Status;
        std::string Line;
    };
    const Case cases[] = {
        {{"--bogus"}, 2, "tintball: unknown option '--bogus' (see --help)"},
        {{"--headless", "--frame-dt", "1e-50"}, 2,
         "tintball: --frame-dt takes seconds from 0.001 to 0.1, not '1e-50' (see --help)"},
        {{"--headless", "--size", "big"}, 2,
         "tintball: --size takes WIDTHxHEIGHT in pixels from 16 to 8192, such as 540x960, not 'big' (see --help)"},
        {{"--headless", "--content-dir", (temp / "nowhere").string()}, 1,
         "tintball: the content folder '" + (temp / "nowhere").string() + "' does not exist"},
        {{"--headless", "--data-dir", (temp / "file").string()}, 1,
         "tintball: the data folder '" + (temp / "file").string() + "' is not a folder"},
        {{"--headless", "--script", (temp / "broken.jsonl").string()}, 1,
         "tintball: " + (temp / "broken.jsonl").string() + ":1: not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        Outcome run = RunTintball(c.Arguments, temp.Path());
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Err, c.Line + "\n");
        EXPECT_EQ(run.Out, "");
    }
    // A content folder without the game's files: one line naming the first file missing.
    Outcome run = RunTintball({"--headless", "--data-dir", (temp / "data").string(), "--content-dir", (temp / "empty").string()},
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

std::vector<std::string> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename();
        if (name.starts_with(prefix)) found.push_back(name);
    }
    return found;
}

TEST_F(TintballRun, ASaveThatNeverReachesTheDiskIsNoSaveEventAndEndsTheRunWithStatus3) {
    fs::path data = DataFolder(temp / "data");
    fs::create_directory(data / "store.json.tmp");
    Outcome run = RunTintball({"--headless", "--autoplay", "--until-level", "2", "--max-seconds", "90", "--size",
                               "90x160", "--data-dir", data.string(), "--events", (temp / "events.jsonl").string()},
                              temp.Path());
    EXPECT_EQ(run.Status, 3) << run.Err;
    std::vector<json> events = ReadEvents(temp / "events.jsonl");
    EXPECT_THAT(Names(OfKind(events, "lifecycle")), ElementsAre("StartLevel", "StartGame", "FinishGame"));
    EXPECT_TRUE(OfKind(events, "save").empty());
    EXPECT_THAT(run.Err, HasSubstr("progress is not being saved"));
    EXPECT_THAT(run.Err, HasSubstr("tintball: progress could not be saved to " + (data / "store.json").string() + "\n"));
    EXPECT_TRUE(fs::is_directory(data / "store.json.tmp"));
}

TEST_F(TintballRun, TheHighestLevelIsPlayedAgainRatherThanStoredAsANegativeOne) {
    fs::path data = DataFolder(temp / "data", R"({"Progress": "{\"Level\":2147483647}"})");
    Outcome run = RunTintball({"--headless", "--autoplay", "--max-seconds", "35", "--size", "90x160", "--data-dir",
                               data.string(), "--events", (temp / "events.jsonl").string()},
                              temp.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    std::vector<json> saves = OfKind(ReadEvents(temp / "events.jsonl"), "save");
    ASSERT_EQ(saves.size(), 2u) << "the tutorial, then the picture finished within the run";
    EXPECT_THAT(saves[1]["fields"]["text"].get<std::string>(), HasSubstr("\"Level\":2147483647,"));
}

// A damaged or odd store is a warning naming it, kept aside, and the run is still clean.
TEST_F(TintballRun, StoredFilesThatCannotBeTakenAreKeptAsideAndTheRunEndsWithStatus0) {
    struct Case {
        std::string Label;
        void (*Make)(const fs::path& store);
        std::string KeptAs;
    };
    const Case cases[] = {
        {"damaged", [](const fs::path& store) { std::ofstream(store) << "{\"Progress\": \"{\\\"Lev"; }, "store.json.corrupt-"},
        {"folder", [](const fs::path& store) { fs::create_directory(store); }, "store.json.corrupt-"},
        {"FIFO", [](const fs::path& store) { ASSERT_EQ(mkfifo(store.c_str(), 0644), 0); }, "store.json.corrupt-"},
        {"garbled record", [](const fs::path& store) { std::ofstream(store) << R"({"Progress": "{\"Level\":3.0}"})"; },
         "Progress.corrupt-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        fs::path data = DataFolder(temp / c.Label);
        c.Make(data / "store.json");
        Outcome run = RunTintball({"--headless", "--max-seconds", "0.5", "--size", "90x160", "--data-dir", data.string()},
                                  temp.Path());
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_THAT(run.Err, HasSubstr("[Warning]"));
        EXPECT_THAT(FilesStartingWith(data, c.KeptAs), testing::SizeIs(1));
    }
}

}  // namespace
