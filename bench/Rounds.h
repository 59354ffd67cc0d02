// The rounds a benchmark of whole programs runs in turns: how many the command line asks
// for, and the median of what they measured.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Bench {

// `--rounds=N` among the arguments (at least 1), else `fallback`; the other arguments are
// left for Google Benchmark.
inline int RoundsFromArguments(int argc, char** argv, int fallback) {
    int rounds = fallback;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    return rounds;
}

// 0 for no values.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace Bench
