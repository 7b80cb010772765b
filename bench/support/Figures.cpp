/*
 * Collects benchmark results while the console shows them, then turns them into medians, ratios
 * and JSON lines. The library hands finished runs to ReportRuns, which files times and counters by
 * function name; the lookups read those maps and answer NaN for what is not there. The printing
 * methods test for NaN, so a filtered-out benchmark costs a line or shows null instead of a false
 * number. Main fixes the order: run first, print after.
 */
#include "bench/support/Figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tb::bench {
namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

double Figures::Samples::Median() const {
    // A reported median wins over the samples, which may be absent when only aggregates are
    // reported.
    if (HasAggregate) return Aggregate;
    if (Values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> sorted = Values;
    std::sort(sorted.begin(), sorted.end());
    // Sorted 1, 2, 3, 4 gives middle 2 and (2 + 3) / 2 = 2.5; with three values, index 1 is the
    // median.
    size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double Figures::MedianOf(std::vector<double> values) {
    // Samples::Median would give NaN here; a counter gets 0 instead.
    if (values.empty()) return 0;
    Samples samples;
    samples.Values = std::move(values);
    return samples.Median();
}

void Figures::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const std::string& name = run.run_name.function_name;
        // Iteration runs add a sample each; of the aggregates only the median is kept, so mean and
        // deviation never mix with the samples.
        auto keep = [&](Samples& samples, double value) {
            if (run.run_type == Run::RT_Iteration) {
                samples.Values.push_back(value);
            } else if (run.aggregate_name == "median") {
                samples.Aggregate = value;
                samples.HasAggregate = true;
            }
        };
        keep(_times[name], run.GetAdjustedRealTime());
        for (const auto& [counter, value] : run.counters) keep(_counters[name][counter], value.value);
    }
    ConsoleReporter::ReportRuns(runs);
}

double Figures::Median(const std::string& benchmark) const {
    auto found = _times.find(benchmark);
    return found == _times.end() ? std::numeric_limits<double>::quiet_NaN() : found->second.Median();
}

double Figures::CounterMedian(const std::string& benchmark, const std::string& counter) const {
    auto found = _counters.find(benchmark);
    if (found == _counters.end()) return std::numeric_limits<double>::quiet_NaN();
    auto value = found->second.find(counter);
    return value == found->second.end() ? std::numeric_limits<double>::quiet_NaN() : value->second.Median();
}

double Figures::Ratio(const std::string& benchmark, const std::string& baseline) const {
    return Median(benchmark) / Median(baseline);
}

void Figures::PrintRatio(const char* what, const std::string& benchmark, const char* baselineWhat,
                         const std::string& baseline) const {
    double a = Median(benchmark), b = Median(baseline);
    // NaN marks a benchmark without a result, and a baseline of zero or less gives no meaningful
    // ratio.
    if (!std::isfinite(a) || !std::isfinite(b) || b <= 0) return;
    std::printf("  %-22s %9.1f us = %6.2f x %-22s (%.1f us), medians\n", what, a, a / b, baselineWhat, b);
}

void Figures::PrintFigure(const std::string& name, double value, const std::string& unit,
                          const std::string& goal, const std::string& baseline) {
    // JSON has no NaN or infinity, so "null" stays unless the value is finite.
    char number[32] = "null";
    if (std::isfinite(value)) std::snprintf(number, sizeof number, "%.4g", value);
    std::printf("{\"figure\": %s, \"value\": %s, \"unit\": %s, \"goal\": %s, \"baseline\": %s}\n",
                Quoted(name).c_str(), number, Quoted(unit).c_str(), Quoted(goal).c_str(),
                Quoted(baseline).c_str());
    std::fflush(stdout);
}

int Figures::Main(int argc, char** argv, const std::function<void(const Figures&)>& print) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows; whatever remains ends the program before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Figures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    print(figures);
    benchmark::Shutdown();
    return 0;
}

}  // namespace tb::bench
