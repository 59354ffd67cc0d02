#pragma once
// The lighting phase as the compile runs it: the same result as the reference loop, byte
// for byte, in a fraction of the time. Columns of cells are shared out over the cores; a
// column only visits the lights whose range can reach it, and each light only the rows of
// that column its range can reach, four rows at a time in vector instructions; vertices that
// share a position (version 2's second triangle) share its distance and direction.

#include "LightMap/Engine/ColumnProgress.h"
#include "LightMap/Engine/LightCells.h"
#include "LightMap/Engine/LightSource.h"
#include "LightMap/Engine/VertexLighting.h"

namespace LightMap {

// threads: worker count, 0 for one per core. progress is called on the calling thread.
void LightCellsFast(QuadLightCell* cells, const LightList& lights, const Rgb& ambient, int threads,
                    const ColumnProgress& progress);
void LightCellsFast(TriLightCell* cells, const LightList& lights, const Rgb& ambient, int threads,
                    const ColumnProgress& progress);

}  // namespace LightMap
