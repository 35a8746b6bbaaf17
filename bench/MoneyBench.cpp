// Parsing and formatting 1,000,000 amounts against a bare strtod/snprintf loop over the same
// amounts, timed in the same run: the counters "ratio" give ours / bare (goal: at most 2).
#include "core/Money.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kAmounts = 1000000;

struct Amounts
{
    std::vector<double> values;
    std::vector<std::string> german; // "1.234,56"
    std::vector<std::string> plain;  // "1234.56"
};

// Amounts as bookings have them: cents, mostly below ten thousand, some up to ten million.
const Amounts& amounts()
{
    // Built once and shared by all benchmarks; the fixed seed gives the same amounts on every run.
    static const Amounts a = [] {
        Amounts r;
        std::mt19937_64 rng(42);
        r.values.reserve(kAmounts);
        for (int i = 0; i < kAmounts; ++i)
        {
            // One draw in ten reaches up to 999,999,999 cents (9,999,999.99), the others stop at
            // 999,999 cents (9,999.99). The next draw makes about a quarter of them negative.
            long long cents = (rng() % 10 == 0) ? rng() % 1000000000LL : rng() % 1000000LL;
            if (rng() % 4 == 0)
                cents = -cents;
            // Starting from whole cents keeps both texts exact to two places: 123456 cents become
            // 1234.56, which is printed without any rounding to a neighbouring cent.
            double v = double(cents) / 100.0;
            r.values.push_back(v);
            CMoney m(v);
            r.german.emplace_back(m.Str(2, true));
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.2f", v);
            r.plain.emplace_back(buf);
        }
        return r;
    }();
    return a;
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double bareParse(const Amounts& a)
{
    double sum = 0;
    // The sum is returned so that the compiler cannot drop the parsing as unused work.
    for (const auto& s : a.plain)
        sum += std::strtod(s.c_str(), nullptr);
    return sum;
}

double oursParse(const Amounts& a)
{
    double sum = 0;
    for (const auto& s : a.german)
        sum += CMoney(s).value;
    return sum;
}

size_t bareFormat(const Amounts& a)
{
    size_t total = 0;
    char buf[64];
    // snprintf returns the length without the terminator; the longest amount, "-9999999.99", needs
    // 11 characters of the buffer.
    for (double v : a.values)
        total += size_t(std::snprintf(buf, sizeof buf, "%.2f", v));
    return total;
}

// One CMoney is reused for all amounts, as the bare side reuses its buffer. Measuring each text
// makes this side deliver a length as well.
size_t oursFormat(const Amounts& a)
{
    size_t total = 0;
    CMoney m;
    for (double v : a.values)
    {
        m = v;
        total += std::char_traits<char>::length(m.Str(2, false));
    }
    return total;
}

// Runs both loops in every iteration and reports their times and ratio.
template <typename Ours, typename Bare> void compare(benchmark::State& state, Ours ours, Bare bare)
{
    // Fetched before the loop, so that building the million amounts is not timed.
    const Amounts& a = amounts();
    double oursTime = 0, bareTime = 0;
    for (auto _ : state)
    {
        // Each side gets its own clock, because the time the library measures for an iteration
        // covers both loops together.
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(bare(a));
        bareTime += seconds(t0);
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(ours(a));
        oursTime += seconds(t1);
    }
    double n = double(state.iterations());
    state.counters["ours_ms"] = oursTime / n * 1e3;
    state.counters["bare_ms"] = bareTime / n * 1e3;
    // Both times are totals over the same iterations, so their number cancels out: 300 ms against
    // 200 ms gives 1.5.
    state.counters["ratio"] = oursTime / bareTime;
    state.SetItemsProcessed(int64_t(state.iterations()) * kAmounts);
}

void BM_MoneyParse(benchmark::State& state)
{
    compare(state, oursParse, bareParse);
}

void BM_MoneyFormat(benchmark::State& state)
{
    compare(state, oursFormat, bareFormat);
}

void BM_MoneyParseAndFormat(benchmark::State& state)
{
    // The round trip: each side parses the text in its own notation and formats the result at
    // once, without storing the number in between.
    compare(
        state,
        [](const Amounts& a) {
            size_t total = 0;
            for (const auto& s : a.german)
            {
                CMoney m(s);
                total += std::char_traits<char>::length(m.Str(2, false));
            }
            return total;
        },
        [](const Amounts& a) {
            size_t total = 0;
            char buf[64];
            for (const auto& s : a.plain)
                total += size_t(std::snprintf(buf, sizeof buf, "%.2f", std::strtod(s.c_str(), nullptr)));
            return total;
        });
}
} // namespace

// The fixed count means five passes over the million amounts for each side.
BENCHMARK(BM_MoneyParse)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MoneyFormat)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MoneyParseAndFormat)->Unit(benchmark::kMillisecond)->Iterations(5);
