#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/e2e/TintballProcess.h"
#include "tests/engine/services/TempFolder.h"

namespace tb::test {
namespace {

using nlohmann::json;

// Seconds of game time the soak plays: ten minutes here, under a minute of two cores' time (four minutes
// in a sanitized build, enough to play each test level and go on), as long as asked through tools/soak.
double SoakSeconds() {
    const char* given = std::getenv("TINTBALL_SOAK_SECONDS");
    return given ? std::atof(given) : SanitizedBuild() ? 240 : 600;
}

// The level catalogue played, in the content folder: the three test levels unless tools/soak is given
// another.
std::string Catalogue() {
    const char* given = std::getenv("TINTBALL_SOAK_LEVELS");
    return given ? given : "levels/test/catalog.json";
}

// The number of levels in the catalogue: once each has been played, every picture's textures, meshes and
// texts have been made once and memory has found its level.
size_t CatalogueSize() {
    std::ifstream catalog(std::filesystem::path(TINTBALL_CONTENT_DIR) / Catalogue());
    return json::parse(catalog)["Levels"].size();
}

const char* const kCounts[] = {"GlObjects", "Tasks", "Tweens", "Particles", "SceneObjects"};
// The high a count may reach in the last third, given its high before. Live particles come and go with
// the emitters' random bursts; live tasks peak for a moment at each poof, and a once-a-second sample
// catches that peak a little earlier or later in its overlap with the drop. Every other count repeats
// exactly from level to level.
double AllowedHigh(const std::string& count, double before) {
    if (count == "Particles") return 1.25 * before + 16;
    if (count == "Tasks") return before + 2;
    return before;
}

json Highest(const std::vector<json>& lines) {
    json highest = lines.front();
    for (const json& line : lines) {
        for (const char* count : kCounts) highest[count] = std::max(highest[count].get<long>(), line[count].get<long>());
        highest["ResidentBytes"] = std::max(highest["ResidentBytes"].get<long>(), line["ResidentBytes"].get<long>());
    }
    return highest;
}

// Autoplay goes from level to level. Once the first level is over, what the engine holds must stay
// flat: the last third of the run holds no more of anything than the part before it did, (particles
// and tasks within their spread). Resident memory, once every level has been played, stays within 5 % of
// its high then. A leak shows as new highs at the end.
TEST(Soak, AutoplayAcrossLevelsKeepsEngineCountsAndMemoryFlat) {
    TempFolder temp;
    double seconds = SoakSeconds();
    RunOutcome run = RunTintball({"--headless", "--autoplay", "--levels", Catalogue(), "--max-seconds",
                                  std::to_string(seconds), "--size",
                                  "90x160", "--data-dir", (temp / "data").string(), "--events",
                                  (temp / "events.jsonl").string(), "--stats", (temp / "stats.jsonl").string()},
                                 temp.Path());
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<double> completed;
    for (const json& e : OfKind(ReadJsonLines(temp / "events.jsonl"), "analytics")) {
        if (e["name"] == "LevelCompleted") completed.push_back(e["t"]);
    }
    size_t levels = CatalogueSize();
    ASSERT_GT(completed.size(), levels) << "every level is played, and the run goes on";
    std::vector<json> stats = ReadJsonLines(temp / "stats.jsonl");
    auto from = [&](double t) {
        return std::find_if(stats.begin(), stats.end(), [&](const json& s) { return s["t"] > t + 1; });
    };
    auto after = from(completed.front()), warm = from(completed[levels - 1]);
    ASSERT_GE(std::distance(after, stats.end()), 6) << "the run goes on well past the first level";
    auto lastThird = after + 2 * std::distance(after, stats.end()) / 3;
    json before = Highest(std::vector<json>(after, lastThird)), end = Highest(std::vector<json>(lastThird, stats.end()));
    for (const char* count : kCounts) {
        EXPECT_LE(end[count].get<double>(), AllowedHigh(count, before[count].get<double>())) << count << " grows";
    }
    if (!SanitizedBuild()) {
        ASSERT_LT(std::distance(stats.begin(), warm), std::distance(stats.begin(), lastThird))
            << "the run goes on well past the first round of levels";
        double warmMemory = Highest(std::vector<json>(warm, lastThird))["ResidentBytes"];
        EXPECT_LE(end["ResidentBytes"].get<double>(), 1.05 * warmMemory);
    }
    std::string warmLine = warm == stats.end() ? "-" : warm->dump();
    std::printf("soak: %.0f s of game time, %zu levels completed\n  after the first level:  %s\n"
                "  after every level once: %s\n  at the end:             %s\n"
                "  highs before the last third: %s\n  highs in the last third:     %s\n",
                seconds, completed.size(), after->dump().c_str(), warmLine.c_str(), stats.back().dump().c_str(),
                before.dump().c_str(), end.dump().c_str());
}

}  // namespace
}  // namespace tb::test
