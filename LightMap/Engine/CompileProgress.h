#pragma once
// The two bars of a compile. Each counted phase counts the cells it has handled (n, of
// 40000) and the cells of all counted phases so far (N, of the compile's total); the bars
// show n / 40000 and N / total in whole percent, rounded down.

#include "LightMap/Engine/CompileObserver.h"

namespace LightMap {

class CompileProgress {
public:
    // countedPhases: 6 for version 1, 4 for version 2.
    CompileProgress(CompileObserver& observer, int countedPhases);

    // Cells handled so far in the current phase.
    void Report(int phaseCells);
    // The current phase is finished: its cells join the overall count.
    void EndPhase();
    // After the last phase: both bars full.
    void Finish();

    int TotalCells() const { return total_; }

private:
    CompileObserver& observer_;
    int total_;
    int finished_ = 0;
};

}  // namespace LightMap
