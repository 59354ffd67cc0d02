/*
 * Lights each vertex of the grid on the calling thread; both overloads forward to one template,
 * which gathers the light through ApplyLight.
 */
#include "LightMap/Engine/ReferenceLighting.h"

#include "Formats/MapGrid.h"

namespace LightMap {

namespace {

template <int N>
void LightAll(LightCell<N>* cells, const LightList& lights, const Rgb& ambient,
              const ColumnProgress& progress) {
    for (int x = 0; x < Formats::kMapSize; ++x) {
        // An empty progress function is skipped; otherwise it gets the column's number before that
        // column is lit.
        if (progress) progress(x);
        for (int y = 0; y < Formats::kMapSize; ++y) {
            LightCell<N>& cell = cells[Formats::CellIndex(x, y)];
            for (std::size_t k = 0; k < static_cast<std::size_t>(N); ++k) {
                // Ambient is the floor, since ApplyLight only raises a channel: ambient 0.2 with
                // candidates 0.5 and then 0.3 ends at 0.5.
                Rgb gathered = ambient;
                for (const LightSource& light : lights) {
                    if (!light.Enabled) continue;
                    ApplyLight(light, cell.PX[k], cell.PY[k], cell.H[k], cell.Normal[k], ambient,
                               gathered);
                }
                cell.Light[k] = gathered;
            }
        }
    }
}

}  // namespace

void LightCellsReference(QuadLightCell* cells, const LightList& lights, const Rgb& ambient,
                         const ColumnProgress& progress) {
    LightAll(cells, lights, ambient, progress);
}

void LightCellsReference(TriLightCell* cells, const LightList& lights, const Rgb& ambient,
                         const ColumnProgress& progress) {
    LightAll(cells, lights, ambient, progress);
}

}  // namespace LightMap
