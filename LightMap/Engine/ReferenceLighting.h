#pragma once
// The lighting phase as the straightforward loop: every vertex visits every light, one
// thread. The fast engine is checked against it byte for byte.

#include "LightMap/Engine/ColumnProgress.h"
#include "LightMap/Engine/LightCells.h"
#include "LightMap/Engine/LightSource.h"
#include "LightMap/Engine/VertexLighting.h"

namespace LightMap {

// Light(k) of every vertex = ambient, then every enabled light in number order.
void LightCellsReference(QuadLightCell* cells, const LightList& lights, const Rgb& ambient,
                         const ColumnProgress& progress);
void LightCellsReference(TriLightCell* cells, const LightList& lights, const Rgb& ambient,
                         const ColumnProgress& progress);

}  // namespace LightMap
