#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace tb::bench {

// Google Benchmark's console tables, keeping for each benchmark the median over its repetitions of the
// real time per iteration and of each counter, so that ratios compare medians measured side by side in
// one run. It works with every reporting choice: from the "median" aggregate where there is one, else
// from the repetitions themselves (a single one without --benchmark_repetitions).
class Figures : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // NaN when the benchmark did not run (filtered out) or has no such counter.
    double Median(const std::string& benchmark) const;
    double CounterMedian(const std::string& benchmark, const std::string& counter) const;
    double Ratio(const std::string& benchmark, const std::string& baseline) const;

    // One line "what: time = ratio x baseline (time)", nothing when either did not run.
    void PrintRatio(const char* what, const std::string& benchmark, const char* baselineWhat,
                    const std::string& baseline) const;
    // One JSON object a line: {"figure": ..., "value": ..., "unit": ..., "goal": ..., "baseline": ...}; a
    // value that was not measured is printed as null.
    static void PrintFigure(const std::string& name, double value, const std::string& unit,
                            const std::string& goal, const std::string& baseline);

    // The median of samples a benchmark keeps itself (0 for none), for counters of medians.
    static double MedianOf(std::vector<double> values);

    // A benchmark program's main: runs what the command line asks for with the tables on the console,
    // then `print` with the medians.
    static int Main(int argc, char** argv, const std::function<void(const Figures&)>& print);

private:
    struct Samples {
        std::vector<double> Values;
        double Aggregate;
        bool HasAggregate = false;
        double Median() const;
    };

    std::map<std::string, Samples> _times;
    std::map<std::string, std::map<std::string, Samples>> _counters;
};

}  // namespace tb::bench
