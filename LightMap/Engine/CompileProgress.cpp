/*
 * Turns the cell counts of each phase into the two bar percentages, adding a phase to finished_
 * only when EndPhase is called.
 */
#include "LightMap/Engine/CompileProgress.h"

#include "Formats/MapGrid.h"

namespace LightMap {

CompileProgress::CompileProgress(CompileObserver& observer, int countedPhases)
    : observer_(observer), total_(countedPhases * Formats::kCellCount) {}

void CompileProgress::Report(int phaseCells) {
    // In the second of 4 phases, 20000 cells give 50 for the phase and 60000 * 100 / 160000 = 37
    // overall.
    const long long overall = static_cast<long long>(finished_) + phaseCells;
    observer_.ProgressChanged(static_cast<int>(phaseCells * 100LL / Formats::kCellCount),
                              static_cast<int>(overall * 100LL / total_));
}

void CompileProgress::EndPhase() { finished_ += Formats::kCellCount; }

void CompileProgress::Finish() {
    observer_.ProgressChanged(100, static_cast<int>(finished_ * 100LL / total_));
}

}  // namespace LightMap
