#include "LightMap/Engine/ColumnRunner.h"

#include "Formats/MapGrid.h"
#include "Platform/Process/UsableCores.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace LightMap {

void RunColumns(int threads, ReportPoint point, const std::function<void(int x)>& step,
                const std::function<void(int done)>& report) {
    constexpr int kColumns = Formats::kMapSize;
    // The cores this process may run on (its affinity and cgroup quota), not the machine's:
    // more threads than those only wait their turn and slow the compile down.
    if (threads <= 0) threads = Platform::Process::UsableCores();
    threads = std::min(threads, kColumns);
    const int first = point == ReportPoint::BeforeColumn ? 0 : 1;

    if (threads == 1) {
        for (int x = 0; x < kColumns; ++x) {
            if (report && point == ReportPoint::BeforeColumn) report(x);
            step(x);
            if (report && point == ReportPoint::AfterColumn) report(x + 1);
        }
        return;
    }

    std::atomic<int> next{0};
    std::atomic<int> done{0};
    auto work = [&] {
        for (int x = next.fetch_add(1); x < kColumns; x = next.fetch_add(1)) {
            step(x);
            done.fetch_add(1);
            if (report) done.notify_all();
        }
    };
    // With nobody to report to, the calling thread is one of the workers.
    const int helpers = report ? threads : threads - 1;
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<std::size_t>(helpers));
    for (int i = 0; i < helpers; ++i) pool.emplace_back(work);
    if (!report) {
        work();
        return;
    }
    for (int n = first; n < first + kColumns; ++n) {
        for (int seen = done.load(); seen < n; seen = done.load()) done.wait(seen);
        report(n);
    }
    // The pool joins as it goes out of scope.
}

}  // namespace LightMap
