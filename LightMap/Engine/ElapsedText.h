#pragma once
// Version 1's closing task text.

#include <cstdint>
#include <string>

namespace LightMap {

// "Complete, Time Elapsed : 2mins 05s" for 125000 ms: whole seconds rounded half to even,
// minutes rounded down, seconds with at least two digits.
std::string ElapsedText(std::int64_t milliseconds);

}  // namespace LightMap
