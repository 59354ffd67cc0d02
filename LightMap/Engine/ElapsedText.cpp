/*
 * Turns a duration in milliseconds into the closing line of a version 1 compile.
 */
#include "LightMap/Engine/ElapsedText.h"

#include <cmath>
#include <cstdio>

namespace LightMap {

std::string ElapsedText(std::int64_t milliseconds) {
    // Rounding comes before the split, so it carries into the minutes: 59600 ms gives 1mins 00s,
    // not 0mins 60s.
    const auto seconds =
        static_cast<long long>(std::nearbyint(static_cast<double>(milliseconds) / 1000.0));
    const long long minutes = seconds / 60;
    char rest[32];
    std::snprintf(rest, sizeof rest, "%02lld", seconds - 60 * minutes);
    return "Complete, Time Elapsed : " + std::to_string(minutes) + "mins " + rest + "s";
}

}  // namespace LightMap
