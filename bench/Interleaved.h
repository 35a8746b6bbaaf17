#pragma once
// The two sides of a comparison run in turns: with their repetitions shuffled, a busy spell of
// the shared machine falls on either side alike instead of on whichever ran at the time.
#include <string>
#include <vector>

namespace kvbench
{
// The command line with random interleaving switched on, unless it says otherwise itself.
inline std::vector<char*> Interleaved(int argc, char** argv)
{
    static std::string flag = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given |= std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
    if (!given)
        args.insert(args.begin() + 1, flag.data());
    args.push_back(nullptr);
    return args;
}
} // namespace kvbench
