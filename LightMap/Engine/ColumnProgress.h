#pragma once
// How a lighting loop tells its caller where it is: once per map column x, on the calling
// thread, in order 0..199, before that column is lit (x columns are done by then).

#include <functional>

namespace LightMap {

using ColumnProgress = std::function<void(int x)>;

}  // namespace LightMap
