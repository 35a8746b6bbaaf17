#pragma once
// A main for benchmarks that compare: after the usual console report it prints, for each pair
// of benchmarks, the ratio of their mean real times and the goal it has to meet, if any, so one
// run shows whether a goal holds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kvbench
{
struct Ratio
{
    std::string numerator;   // benchmark name as reported, e.g. "BM_Ours/40"
    std::string denominator; // the one it is compared with
    double goal;             // the ratio must not exceed this; 0: the ratio is only reported
    std::string what;
};

class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
        {
            // With repetitions the mean stands for the benchmark; a single run stands for itself.
            const bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
            // In milliseconds, whatever unit the benchmark reports in.
            const double ms = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && !m_time.count(r.run_name.str()))
                m_time[r.run_name.str()] = ms;
            if (mean)
                m_time[r.run_name.str()] = ms;
        }
    }
    double time(const std::string& name) const
    {
        const auto it = m_time.find(name);
        return it == m_time.end() ? 0 : it->second;
    }

  private:
    std::map<std::string, double> m_time;
};

// `after` sees the reporter once every benchmark has run, for reports of its own.
inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios,
                         const std::function<void(const RatioReporter&)>& after = {})
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& r : ratios)
    {
        const double n = reporter.time(r.numerator), d = reporter.time(r.denominator);
        if (n == 0 || d == 0)
            continue;
        if (r.goal <= 0)
        {
            std::printf("%-60s %6.2fx  (%.1f ms vs %.1f ms)\n", r.what.c_str(), n / d, n, d);
            continue;
        }
        const bool met = n / d <= r.goal;
        std::printf("%-60s %6.2fx  (%.1f ms vs %.1f ms; goal <= %.2fx: %s)\n", r.what.c_str(), n / d, n, d,
                    r.goal, met ? "met" : "NOT met");
    }
    if (after)
        after(reporter);
    benchmark::Shutdown();
    return 0;
}

// As runWithRatios, but each benchmark runs in repetitions and the repetitions of all of them
// take turns in random order, so a change of the machine's load falls on both sides of a
// ratio alike; flags given on the command line still win.
inline int runInterleaved(int argc, char** argv, const std::vector<Ratio>& ratios, int repetitions = 5,
                          const std::function<void(const RatioReporter&)>& after = {})
{
    std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args{argv[0], repeat.data(), interleave.data()};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int n = int(args.size());
    args.push_back(nullptr);
    return runWithRatios(n, args.data(), ratios, after);
}
} // namespace kvbench
