#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/e2e/TintballProcess.h"
#include "tests/engine/services/ScopedEnv.h"
#include "tests/engine/services/TempFolder.h"

namespace tb::test {
namespace {

using nlohmann::json;

// Seconds of game time a soak plays: as long as asked through tools/soak, else ten minutes undrawn (under
// a minute of two cores' time; four minutes in a sanitized build, enough to play each test level and go
// on) and four minutes drawing every frame at 20 frames a second (under two minutes of one core's time).
double SoakSeconds(double fallback) {
    const char* given = std::getenv("TINTBALL_SOAK_SECONDS");
    return given ? std::atof(given) : SanitizedBuild() ? 240 : fallback;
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
    }
    return highest;
}

// How a measure grows with the frames: the median of the slopes between samples at least `apart` frames
// apart (Theil and Sen's estimate), in bytes a frame. A level's transient peaks and a single step sway it
// little; a steady leak sets it.
double BytesPerFrame(const std::vector<json>& lines, const char* measure, long apart) {
    std::vector<double> slopes;
    for (size_t i = 0; i < lines.size(); i += 2) {
        for (size_t j = i + 1; j < lines.size(); j += 2) {
            long frames = lines[j]["frame"].get<long>() - lines[i]["frame"].get<long>();
            if (frames < apart) continue;
            slopes.push_back((lines[j][measure].get<double>() - lines[i][measure].get<double>()) / frames);
        }
    }
    if (slopes.empty()) return 0;
    std::nth_element(slopes.begin(), slopes.begin() + static_cast<long>(slopes.size() / 2), slopes.end());
    return slopes[slopes.size() / 2];
}

double MegabytesAnHour(double bytesPerFrame, double framesASecond) { return bytesPerFrame * framesASecond * 3600 / 1e6; }

struct Soak {
    std::vector<double> Completed;  // game times of the levels completed
    std::vector<json> Stats;
};

// Plays the catalogue with the built-in player and records the engine's counts once a second. The
// allocator is held to its default threshold for mapping large blocks on their own, so the bytes inside
// its arenas (HeapBytes) move only with what the game allocates and frees: big transient buffers (a
// texture read back) neither sit in them for a while nor move the threshold.
Soak Play(const TempFolder& temp, double seconds, const std::vector<std::string>& more) {
    tb::test::ScopedEnv allocator("GLIBC_TUNABLES", "glibc.malloc.mmap_threshold=131072");
    std::vector<std::string> arguments{"--headless", "--autoplay", "--levels", Catalogue(), "--max-seconds",
                                       std::to_string(seconds), "--size", "90x160", "--data-dir",
                                       (temp / "data").string(), "--events", (temp / "events.jsonl").string(),
                                       "--stats", (temp / "stats.jsonl").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    RunOutcome run = RunTintball(arguments, temp.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    Soak soak;
    for (const json& e : OfKind(ReadJsonLines(temp / "events.jsonl"), "analytics")) {
        if (e["name"] == "LevelCompleted") soak.Completed.push_back(e["t"]);
    }
    soak.Stats = ReadJsonLines(temp / "stats.jsonl");
    return soak;
}

// The samples after game time `t`.
std::vector<json>::const_iterator After(const Soak& soak, double t) {
    return std::find_if(soak.Stats.begin(), soak.Stats.end(), [&](const json& s) { return s["t"] > t + 1; });
}

// Once every level of the catalogue has been played (the first load of each picture takes memory that
// stays), the bytes the game holds grow by less than `bound` a frame: a leak of 100 bytes a frame (with
// the allocator's own 16) fails it, at any frame rate.
void ExpectMemoryFlat(const Soak& soak, double bound, double framesASecond, const char* label) {
    size_t levels = CatalogueSize();
    ASSERT_GT(soak.Completed.size(), levels) << "every level is played, and the run goes on";
    std::vector<json> warm(After(soak, soak.Completed[levels - 1]), soak.Stats.cend());
    ASSERT_GE(warm.size(), 60u) << "the run goes on a minute past the first round of levels";
    long apart = static_cast<long>(30 * framesASecond);
    double heap = BytesPerFrame(warm, "HeapBytes", apart), resident = BytesPerFrame(warm, "ResidentBytes", apart);
    if (!SanitizedBuild()) {
        EXPECT_LT(heap, bound) << "bytes a frame the game keeps: a leak";
    }
    std::printf("soak %s: %zu levels completed; after every level once, the heap grows %.1f bytes a frame "
                "(%.2f MB an hour of play, the bound %.0f bytes a frame), resident memory %.1f bytes a frame "
                "(%.2f MB an hour)\n  after every level once: %s\n  at the end:             %s\n",
                label, soak.Completed.size(), heap, MegabytesAnHour(heap, framesASecond), bound, resident,
                MegabytesAnHour(resident, framesASecond), warm.front().dump().c_str(), warm.back().dump().c_str());
}

// Autoplay goes from level to level, undrawn. Once the first level is over, what the engine holds must
// stay flat: the last third of the run holds no more of anything than the part before it did (particles
// and tasks within their spread), and the heap does not grow. A leak shows as new highs at the end, and as
// a slope.
TEST(Soak, AutoplayAcrossLevelsKeepsEngineCountsAndMemoryFlat) {
    TempFolder temp;
    Soak soak = Play(temp, SoakSeconds(600), {});
    ASSERT_FALSE(soak.Completed.empty());
    auto after = After(soak, soak.Completed.front());
    ASSERT_GE(std::distance(after, soak.Stats.cend()), 6) << "the run goes on well past the first level";
    auto lastThird = after + 2 * std::distance(after, soak.Stats.cend()) / 3;
    json before = Highest(std::vector<json>(after, lastThird)), end = Highest(std::vector<json>(lastThird, soak.Stats.cend()));
    for (const char* count : kCounts) {
        EXPECT_LE(end[count].get<double>(), AllowedHigh(count, before[count].get<double>())) << count << " grows";
    }
    // 60 frames a second; the healthy game measures within 5 bytes a frame.
    ExpectMemoryFlat(soak, 30, 60, "undrawn");
    std::printf("  highs before the last third: %s\n  highs in the last third:     %s\n", before.dump().c_str(),
                end.dump().c_str());
}

// The same with every frame drawn, as a window draws them, so that the render path is soaked too: the
// objects holding GL names stay as they were level after level, and memory does not grow. The software
// rasteriser's own heap wanders by a megabyte with what is queued for it, so in its CI length this soak
// catches leaks of a kilobyte a frame and more; the undrawn one, the hundred bytes.
TEST(Soak, DrawingEveryFrameKeepsGlObjectsAndMemoryFlat) {
    if (SanitizedBuild()) GTEST_SKIP() << "a quarter of an hour there; the undrawn soak and the GL tests run";
    TempFolder temp;
    tb::test::ScopedEnv oneThread("LP_NUM_THREADS", "1");
    Soak soak = Play(temp, SoakSeconds(240), {"--draw-every-frame", "--frame-dt", "0.05"});
    size_t levels = CatalogueSize();
    ASSERT_GT(soak.Completed.size(), levels);
    std::vector<json> warm(After(soak, soak.Completed[levels - 1]), soak.Stats.cend());
    ASSERT_FALSE(warm.empty());
    long high = 0;
    for (const json& s : std::vector<json>(After(soak, soak.Completed.front()), After(soak, soak.Completed[levels - 1])))
        high = std::max(high, s["GlObjects"].get<long>());
    EXPECT_LE(Highest(warm)["GlObjects"].get<long>(), high) << "GL objects grow";
    ExpectMemoryFlat(soak, 1000, 20, "drawn");
}

}  // namespace
}  // namespace tb::test
