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
// many as TINTBALL_SHIPPED_LEVELS asks (tools/play-all: all of them and the first again).
int ShippedLevelsPlayed() {
    const char* given = std::getenv("TINTBALL_SHIPPED_LEVELS");
    return given ? std::atoi(given) : SanitizedBuild() ? 2 : 4;
}

const fs::path kShippedCatalogue = fs::path(TINTBALL_CONTENT_DIR) / "levels" / "catalog.json";

json CatalogueLevels(const fs::path& catalogue) {
    std::ifstream in(catalogue);
    return json::parse(in)["Levels"];
}

// The segments of a level's picture; past the last picture the catalogue starts again at the first.
int SegmentsOfLevel(const fs::path& catalogue, int level) {
    const json levels = CatalogueLevels(catalogue);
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

std::vector<std::string> ExpectedRoad(const fs::path& catalogue, int levels) {
    std::vector<std::string> road;
    for (int level = 1; level <= levels; ++level) {
        road.insert(road.end(), {"goal " + std::to_string(level), "signal PopupGoalGoButtonClicked",
                                 "lifecycle StartGame", "signal PaintStartedSig"});
        if (level == 1) road.push_back("save 1");  // the tutorial, passed at the first touch
        for (int segment = 0; segment < SegmentsOfLevel(catalogue, level); ++segment)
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

// The built-in player plays `levels` levels of a catalogue (`extra` names it, if it is not the shipped
// one) from a fresh data folder through the pointer, the popups' buttons and the on-screen joystick; the
// log, the stored progress and both analytics queues agree.
void PlayFromAFreshDataFolder(const fs::path& folder, const fs::path& catalogue, int levels,
                              const std::vector<std::string>& extra) {
    ASSERT_GT(levels, 0);
    std::vector<std::string> arguments{"--headless", "--autoplay", "--until-level", std::to_string(levels + 1),
                                       "--max-seconds", std::to_string(300 * levels), "--seed", "11", "--data-dir",
                                       (folder / "data").string(), "--events", (folder / "events.jsonl").string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    RunOutcome run = RunTintball(arguments, folder);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    std::vector<json> events = ReadJsonLines(folder / "events.jsonl");
    EXPECT_THAT(ShippedRoad(events), testing::ElementsAreArray(ExpectedRoad(catalogue, levels)));

    json store = json::parse(ReadText(folder / "data" / "store.json"));
    EXPECT_EQ(SavedLevel(store["Progress"]), levels + 1);
    std::vector<std::string> publisher = QueueRecords(folder / "data" / "publisher-analytics.jsonl", "event");
    EXPECT_EQ(publisher, LoggedAnalytics(events));
    EXPECT_EQ(std::count(publisher.begin(), publisher.end(), "LevelCompleted"), levels);
    std::vector<std::string> design = QueueRecords(folder / "data" / "game-analytics.jsonl", "event");
    EXPECT_EQ(design.size(), OfKind(events, "analytics").size() - publisher.size());
    EXPECT_THAT(design, testing::Each(std::string("DesignEvent")));
}

TEST(ShippedLevels, TheBuiltInPlayerPaintsTheFirstPicturesOfTheCatalogueThroughTheirWholeRoad) {
    TempFolder scratch;
    PlayFromAFreshDataFolder(ShippedRunFolder(scratch), kShippedCatalogue, ShippedLevelsPlayed(), {});
}

// The levels made of drawings, a sample spread over the catalogue after the drawn pictures, played as
// the first levels of a catalogue of their own (in a copy of the content folder, as a player's own
// catalogue would be).
TEST(ShippedLevels, TheBuiltInPlayerPaintsASampleOfTheLevelsMadeOfDrawings) {
    TempFolder scratch;
    const fs::path content = scratch.Path() / "content";
    fs::copy(TINTBALL_CONTENT_DIR, content, fs::copy_options::recursive);
    const json levels = CatalogueLevels(kShippedCatalogue);
    ASSERT_GT(levels.size(), 12u);
    json sample = json::array();
    const size_t later = levels.size() - 12, played = SanitizedBuild() ? 2 : 3;
    for (size_t k = 0; k < played; ++k) sample.push_back(levels[12 + k * (later - 1) / (played - 1)]);
    const fs::path catalogue = content / "levels" / "drawn-sample.json";
    std::ofstream(catalogue) << json{{"Levels", sample}}.dump();
    const fs::path folder = scratch.Path() / "run";
    fs::create_directories(folder);
    PlayFromAFreshDataFolder(folder, catalogue, static_cast<int>(played),
                             {"--content-dir", content.string(), "--levels", "levels/drawn-sample.json"});
}

}  // namespace
}  // namespace tb::test
