#pragma once
// Runs one phase of a compile column by column, over several threads when asked, while the
// calling thread hears of the progress in column order (so it can move bars and repaint a
// window in the meantime).

#include <functional>

namespace LightMap {

enum class ReportPoint {
    BeforeColumn,  // report(x) before column x is handled: x columns done
    AfterColumn,   // report(x + 1) after column x: x + 1 columns done
};

// step(x) for every column x = 0..199, each exactly once, in any order and on any of
// `threads` threads (0: one per core the process may use; 1: in order on the calling thread).
// report(done) is called on the calling thread, done rising by one each call, once that many
// columns are finished; report may be empty.
void RunColumns(int threads, ReportPoint point, const std::function<void(int x)>& step,
                const std::function<void(int done)>& report);

}  // namespace LightMap
