#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/TintballProcess.h"
#include "tests/engine/services/TempFolder.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// How many levels of the real catalogue are played: the first four (two in a sanitized build), or as
// many as TINTBALL_SHIPPED_LEVELS asks (tools/play-all: all twelve and the first again).
int ShippedLevelsPlayed() {
    const char* given = std::getenv("TINTBALL_SHIPPED_LEVELS");
    return given ? std::atoi(given) : SanitizedBuild() ? 2 : 4;
}

// The segments of a level's picture; past the last picture the catalogue starts again at the first.
int SegmentsOfShippedLevel(int level) {
    std::ifstream catalog(fs::path(TINTBALL_CONTENT_DIR) / "levels" / "catalog.json");
    const json levels = json::parse(catalog)["Levels"];
    return static_cast<int>(levels[(level - 1) % levels.size()]["_paintables"].size());
}

// Where the run leaves its events and data folder: TINTBALL_SHIPPED_RUN_DIR to keep them (tools/play-all),
// else the test's own temporary folder.
fs::path ShippedRunFolder(const TempFolder& temp) {
    const char* kept = std::getenv("TINTBALL_SHIPPED_RUN_DIR");
    if (!kept) return temp.Path();
    fs::create_directories(kept);
    return kept;
}

// The level a stored progress text or save event names.
int SavedLevel(const std::string& progress) { return json::parse(progress)["Level"]; }

// The steps of the levels' road as the event log tells them, everything else left out.
std::vector<std::string> ShippedRoad(const std::vector<json>& events) {
    static const std::vector<std::string> kSteps{
        "signal PopupGoalGoButtonClicked", "lifecycle StartGame",        "signal PaintStartedSig",
        "signal ImagePainted",             "signal ImagePaintedPreCameraSig", "analytics LevelCompleted",
        "signal ImagePaintedSignal",       "lifecycle FinishGame"};
    std::vector<std::string> road;
    for (const json& e : events) {
        std::string kind = e["kind"], name = e["name"], step = kind + " " + name;
        const json& fields = e.contains("fields") ? e["fields"] : json::object();
        if (kind == "popup" && name == "Show" && fields["type"] == "Goal")
            road.push_back("goal " + std::to_string(fields["level"].get<int>()));
        else if (kind == "popup" && name == "Show" && fields["type"] == "Win")
            road.push_back("win");
        else if (kind == "save" && name == "Progress")
            road.push_back("save " + std::to_string(SavedLevel(fields["text"])));
        else if (name == "SegmentPainted")
            road.push_back("segment " + std::to_string(fields["SegmentID"].get<int>()));
        else if (std::find(kSteps.begin(), kSteps.end(), step) != kSteps.end())
            road.push_back(step);
    }
    return road;
}

std::vector<std::string> ExpectedRoad(int levels) {
    std::vector<std::string> road;
    for (int level = 1; level <= levels; ++level) {
        road.insert(road.end(), {"goal " + std::to_string(level), "signal PopupGoalGoButtonClicked",
                                 "lifecycle StartGame", "signal PaintStartedSig"});
        if (level == 1) road.push_back("save 1");  // the tutorial, passed at the first touch
        for (int segment = 0; segment < SegmentsOfShippedLevel(level); ++segment)
            road.push_back("segment " + std::to_string(segment));
        road.insert(road.end(), {"signal ImagePainted", "save " + std::to_string(level + 1),
                                 "signal ImagePaintedPreCameraSig", "analytics LevelCompleted",
                                 "signal ImagePaintedSignal", "win", "lifecycle FinishGame"});
    }
    road.push_back("goal " + std::to_string(levels + 1));
    return road;
}

// The names of one analytics queue's records in order, with the level where a record has one.
std::vector<std::string> QueueRecords(const fs::path& file, const std::string& key) {
    std::vector<std::string> records;
    for (const json& record : ReadJsonLines(file)) {
        std::string name = record[key];
        if (record.contains("level")) name += " " + std::to_string(record["level"].get<int>());
        records.push_back(name);
    }
    return records;
}

// The game's analytics as the event log saw them, named as the publisher's queue names them.
std::vector<std::string> LoggedAnalytics(const std::vector<json>& events) {
    std::vector<std::string> logged;
    for (const json& e : OfKind(events, "analytics")) {
        std::string name = e["name"];
        if (name == "DesignEvent") continue;  // the game-analytics queue's alone
        if (e.contains("fields") && e["fields"].contains("level"))
            name += " " + std::to_string(e["fields"]["level"].get<int>());
        logged.push_back(name);
    }
    return logged;
}

// The built-in player plays the real pictures from a fresh data folder through the pointer, the popups'
// buttons and the on-screen joystick; the log, the stored progress and both analytics queues agree.
TEST(ShippedLevels, TheBuiltInPlayerPaintsTheFirstPicturesOfTheCatalogueThroughTheirWholeRoad) {
    TempFolder scratch;
    const fs::path folder = ShippedRunFolder(scratch);
    const int levels = ShippedLevelsPlayed();
    ASSERT_GT(levels, 0);
    RunOutcome run = RunTintball({"--headless", "--autoplay", "--until-level", std::to_string(levels + 1),
                                  "--max-seconds", std::to_string(300 * levels), "--seed", "11", "--data-dir", (folder / "data").string(),
                                  "--events", (folder / "events.jsonl").string()},
                                 folder);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    std::vector<json> events = ReadJsonLines(folder / "events.jsonl");
    EXPECT_THAT(ShippedRoad(events), testing::ElementsAreArray(ExpectedRoad(levels)));

    json store = json::parse(ReadText(folder / "data" / "store.json"));
    EXPECT_EQ(SavedLevel(store["Progress"]), levels + 1);
    std::vector<std::string> publisher = QueueRecords(folder / "data" / "publisher-analytics.jsonl", "event");
    EXPECT_EQ(publisher, LoggedAnalytics(events));
    EXPECT_EQ(std::count(publisher.begin(), publisher.end(), "LevelCompleted"), levels);
    std::vector<std::string> design = QueueRecords(folder / "data" / "game-analytics.jsonl", "event");
    EXPECT_EQ(design.size(), OfKind(events, "analytics").size() - publisher.size());
    EXPECT_THAT(design, testing::Each(std::string("DesignEvent")));
}

}  // namespace
}  // namespace tb::test
