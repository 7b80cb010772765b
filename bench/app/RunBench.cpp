// The headless game as a process: how much faster than real time it plays a level, how long it takes
// to start, and how much memory it holds while it paints and then idles. Each run is one repetition;
// the figures are medians of them (see tools/bench).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Figures.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What one run of the game left: its wall time, its peak resident memory (the kernel's count) and the
// peak of its private memory (sampled).
struct Run {
    double WallSeconds = 0;
    double PeakRssMb = 0;
    double PeakPrivateMb = 0;
};

fs::path FreshFolder() {
    std::string pattern = (fs::temp_directory_path() / "tintball-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

// RssAnon of a live process in MB; 0 once it is gone.
double PrivateMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) return std::stod(line.substr(8)) / 1024;
    }
    return 0;
}

Run RunGame(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), TINTBALL_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& word : arguments) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    pid_t pid = 0;
    Clock::time_point start = Clock::now();
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        run.PeakPrivateMb = std::max(run.PeakPrivateMb, PrivateMb(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.WallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.PeakRssMb = static_cast<double>(usage.ru_maxrss) / 1024;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the game run failed");
    return run;
}

// The game time of the last event in an event log.
double LastEventTime(const fs::path& events) {
    std::ifstream in(events);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    size_t at = last.find("\"t\":");
    return at == std::string::npos ? 0 : std::stod(last.substr(at + 4));
}

// One run of the headless game with `arguments` after the common ones, in a folder of its own: what
// `measure` makes of the run, then the folder is removed.
template <class Measure>
void HeadlessRun(benchmark::State& state, std::vector<std::string> arguments, Measure measure) {
    for (auto _ : state) {
        fs::path folder = FreshFolder();
        std::vector<std::string> common{"--headless", "--seed", "7", "--data-dir", (folder / "data").string(),
                                        "--events", (folder / "events.jsonl").string()};
        arguments.insert(arguments.begin(), common.begin(), common.end());
        Run run = RunGame(arguments);
        arguments.erase(arguments.begin(), arguments.begin() + static_cast<long>(common.size()));
        state.SetIterationTime(run.WallSeconds);
        measure(run, folder);
        fs::remove_all(folder);
    }
}

// The first level painted by the built-in player, from start to the finished level, nothing captured.
void BM_HeadlessLevel(benchmark::State& state) {
    HeadlessRun(state, {"--autoplay", "--until-level", "2", "--max-seconds", "120"},
                [&](const Run& run, const fs::path& folder) {
                    state.counters["game_s"] = LastEventTime(folder / "events.jsonl");
                    state.counters["speed"] = state.counters["game_s"] / run.WallSeconds;
                });
}
BENCHMARK(BM_HeadlessLevel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);

// Start-up: from the process's start to its exit after one frame (so the first frame and the teardown
// count too).
void BM_StartUpToFirstFrame(benchmark::State& state) {
    HeadlessRun(state, {"--max-seconds", "0.016"}, [](const Run&, const fs::path&) {});
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(9);

// A minute of game time: the picture painted in about half of it, then idling on the finished picture
// (level 3 is never reached).
void BM_MinuteOfPlayMemory(benchmark::State& state) {
    HeadlessRun(state, {"--autoplay", "--until-level", "3", "--max-seconds", "60"}, [&](const Run& run, const fs::path&) {
        state.counters["rss_mb"] = run.PeakRssMb;
        state.counters["private_mb"] = run.PeakPrivateMb;
    });
}
BENCHMARK(BM_MinuteOfPlayMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

// A copy of the content folder with a second catalogue, "levels/first-twelve.json", of the first twelve
// levels of the shipped one: the game as it was before its catalogue grew, to compare with it, both read
// from the same folder.
const fs::path& TwelveLevelContent() {
    static const fs::path folder = [] {
        fs::path copy = FreshFolder() / "content";
        fs::copy(TINTBALL_CONTENT_DIR, copy, fs::copy_options::recursive);
        std::ifstream in(copy / "levels" / "catalog.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The catalogue's entries are one object each at the top of "Levels": cut after the twelfth.
        size_t at = text.find("\"Levels\"");
        int depth = 0, entries = 0;
        for (size_t i = text.find('[', at) + 1; i < text.size(); ++i) {
            if (text[i] == '{' && depth++ == 0) continue;
            if (text[i] == '}' && --depth == 0 && ++entries == 12) {
                text = text.substr(0, i + 1) + "\n  ]\n}\n";
                break;
            }
        }
        std::ofstream(copy / "levels" / "first-twelve.json") << text;
        return copy;
    }();
    return folder;
}

// The same start-up and the same first level with the whole catalogue and with its first twelve levels,
// one after the other in each repetition, which goes first changing from one to the next: how much a
// longer catalogue costs at start and in memory.
void BM_CatalogueSize(benchmark::State& state) {
    bool wholeFirst = true;
    for (auto _ : state) {
        double seconds = 0;
        wholeFirst = !wholeFirst;
        for (bool whole : {wholeFirst, !wholeFirst}) {
            fs::path folder = FreshFolder();
            auto run = [&](const std::string& data, std::vector<std::string> arguments) {
                arguments.insert(arguments.begin(), {"--headless", "--seed", "7", "--data-dir", (folder / data).string(),
                                                     "--content-dir", TwelveLevelContent().string()});
                if (!whole) arguments.insert(arguments.end(), {"--levels", "levels/first-twelve.json"});
                return RunGame(arguments);
            };
            Run start = run("start", {"--max-seconds", "0.016"});
            Run play = run("play", {"--autoplay", "--until-level", "2", "--max-seconds", "40"});
            fs::remove_all(folder);
            const std::string which = whole ? "whole" : "twelve";
            state.counters[which + "_start_ms"] = start.WallSeconds * 1e3;
            state.counters[which + "_start_rss_mb"] = start.PeakRssMb;
            state.counters[which + "_play_rss_mb"] = play.PeakRssMb;
            seconds += start.WallSeconds;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_CatalogueSize)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(9);

void PrintFigures(const tb::bench::Figures& figures) {
    using tb::bench::Figures;
    const std::string board = "the game scene on the shipped levels, 540x960, headless";
    Figures::PrintFigure("headless_speed",
                         figures.CounterMedian("BM_HeadlessLevel", "game_s") / (figures.Median("BM_HeadlessLevel") / 1e3),
                         "x", ">= 50", "game seconds / wall seconds of an autoplayed level, no screenshots, " + board);
    Figures::PrintFigure("startup_ms", figures.Median("BM_StartUpToFirstFrame"), "ms", "<= 200",
                         "process start to exit after the first frame, which shows the goal popup, " + board);
    Figures::PrintFigure("rss_mb", figures.CounterMedian("BM_MinuteOfPlayMemory", "rss_mb"), "MB", "<= 150",
                         "peak VmRSS over 60 s of game time: painting, then idling on the finished picture, " + board);
    Figures::PrintFigure("private_mb", figures.CounterMedian("BM_MinuteOfPlayMemory", "private_mb"), "MB", "<= 70",
                         "peak RssAnon (sampled every 2 ms) over the same minute, " + board);
    auto ratio = [&](const std::string& counter) {
        return figures.CounterMedian("BM_CatalogueSize", "whole_" + counter) /
               figures.CounterMedian("BM_CatalogueSize", "twelve_" + counter);
    };
    Figures::PrintFigure("catalogue_start", ratio("start_ms"), "x", "<= 1.05",
                         "start-up to the first frame with the whole catalogue / with its first twelve levels, " + board);
    Figures::PrintFigure("catalogue_start_rss", ratio("start_rss_mb"), "x", "<= 1.05",
                         "peak VmRSS of that start-up, whole catalogue / first twelve levels, " + board);
    Figures::PrintFigure("catalogue_play_rss", ratio("play_rss_mb"), "x", "<= 1.05",
                         "peak VmRSS of the first level played by the built-in player, whole catalogue / first twelve levels, " + board);
}

}  // namespace

int main(int argc, char** argv) { return tb::bench::Figures::Main(argc, argv, PrintFigures); }
