/*
 * Compiles a light map: builds the mesh of every cell, gathers light at its vertices, turns that
 * into colour bytes and packs them into 32-bit values to save or return. Light runs the phases
 * both versions share on the engine's own cell grids, and the order is fixed because later phases
 * read what earlier ones left in the cells. GenerateLight and GenerateLight2 add saving and
 * progress, while ComputeLightMap runs without either. Columns may run on several threads at once,
 * so a step writes only to its own column.
 */
#include "LightMap/Engine/LightingEngine.h"

#include "LightMap/Engine/CellMesh.h"
#include "LightMap/Engine/ColumnRunner.h"
#include "LightMap/Engine/CompileProgress.h"
#include "LightMap/Engine/ElapsedText.h"
#include "LightMap/Engine/FastLighting.h"
#include "LightMap/Engine/ReferenceLighting.h"
#include "LightMap/Engine/VertexLighting.h"

#include "Formats/LightMapFile.h"
#include "Formats/MapGrid.h"
#include "Formats/PackedRgb.h"

#include <chrono>

namespace LightMap {

namespace {

constexpr int kColumnCells = Formats::kMapSize;

// Runs one phase over the columns and counts it: progress is reported before each column
// (after it in the mesh phase, which counts the cells it has finished).
template <typename Step>
void ForEachColumn(int threads, CompileProgress* progress, ReportPoint point, Step step) {
    // Left empty without progress, which lets RunColumns use the calling thread as a worker
    // instead of having it wait for reports. With progress, columns become cells: 50 columns done
    // are 10000 of 40000, or 25 percent.
    std::function<void(int)> report;
    if (progress) report = [progress](int done) { progress->Report(done * kColumnCells); };
    RunColumns(threads, point, step, report);
    // RunColumns returns once all columns are finished, so the phase joins the overall count after
    // its last report.
    if (progress) progress->EndPhase();
}

// The phases that talk to the observer for every cell stay on its thread.
constexpr int kObserverThread = 1;

// A steady clock has no meaningful zero but is not moved by changes to the system time, so the
// difference of two readings is a true duration.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

template <int N>
Formats::LightMapLayout LayoutOf() {
    return N == 4 ? Formats::LightMapLayout::FourCorner : Formats::LightMapLayout::SixVertex;
}

// Red sits in the lowest byte: red 16, green 32, blue 48 give 16 + 8192 + 3145728 = 3153936.
template <int N>
std::int32_t PackedColour(const LightCell<N>& cell, std::size_t k) {
    // PackRGB of three bytes, spelt out so that it inlines into the per-vertex loops.
    return cell.Colour[k][0] | (cell.Colour[k][1] << 8) | (cell.Colour[k][2] << 16);
}

// The packed colours of column x into values, in file order.
template <int N>
void PackColumn(const CellGrid<N>& cells, int x, std::vector<std::int32_t>& values) {
    // Each column fills its own stretch of values, so threads need no lock, but values must
    // already have its full size. With six vertices, vertex 2 of cell (1, 0) goes to 200 * 6 + 2 =
    // 1202.
    for (int y = 0; y < Formats::kMapSize; ++y) {
        const std::size_t cell = Formats::CellIndex(x, y);
        for (std::size_t k = 0; k < static_cast<std::size_t>(N); ++k) {
            values[cell * N + k] = PackedColour(cells[cell], k);
        }
    }
}

}  // namespace

template <int N>
std::vector<std::int32_t> LightMapValues(const CellGrid<N>& cells, int threads) {
    std::vector<std::int32_t> values(cells.size() * N);
    RunColumns(threads, ReportPoint::BeforeColumn, [&](int x) { PackColumn(cells, x, values); },
               {});
    return values;
}
// The template's body is in this source file, so the two cell sizes other sources can link against
// are instantiated here.
template std::vector<std::int32_t> LightMapValues<4>(const CellGrid<4>&, int);
template std::vector<std::int32_t> LightMapValues<6>(const CellGrid<6>&, int);

// Both grids get their full size here, so the phases can index any cell without growing them. They
// are reused by later compiles, and old values stay until a phase overwrites them.
LightingEngine::LightingEngine()
    : quadCells_(static_cast<std::size_t>(Formats::kCellCount)),
      triCells_(static_cast<std::size_t>(Formats::kCellCount)) {}

// The phases counted here must agree with the number given to CompileProgress. With countPreparing
// there are four (mesh, preparing, lighting, final pass), and rendering and saving make version
// 1's six; without it there are three, and saving makes version 2's four. A null progress turns
// the counting off.
template <int N>
void LightingEngine::Light(CellGrid<N>& cells, AmbientColour ambient, const LightList& lights,
                           CompileObserver& observer, CompileProgress* progress,
                           bool countPreparing) {
    observer.TaskChanged("Generating Mesh and Vertex Information...");
    const int threads = PhaseThreads();
    ForEachColumn(threads, progress, ReportPoint::AfterColumn, [&](int x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            BuildCellMesh(HMap, x, y, cells[Formats::CellIndex(x, y)]);
        }
    });

    if (countPreparing) observer.TaskChanged("Preparing to light vertices...");
    // The lighting phase sets every Light and the final pass every Colour, so the fast method
    // only counts this phase; the reference loop clears the fields as the compile always did.
    const bool clear = options_.method == LightingMethod::Reference;
    // When the phase is not counted it still runs, but silently: its 40000 cells are not in
    // version 2's total of 160000 and would carry the overall bar past its end.
    ForEachColumn(threads, countPreparing ? progress : nullptr, ReportPoint::BeforeColumn,
                  [&](int x) {
                      if (!clear) return;
                      for (int y = 0; y < Formats::kMapSize; ++y) {
                          LightCell<N>& cell = cells[Formats::CellIndex(x, y)];
                          for (auto& colour : cell.Colour) colour = {0, 0, 0};
                          for (auto& light : cell.Light) light = {0.0f, 0.0f, 0.0f};
                      }
                  });

    const Rgb a = AmbientLight(ambient.red, ambient.green, ambient.blue);
    observer.TaskChanged("Lighting vertices...");
    // This callback is set even when there are no bars, so it has to test progress itself.
    const ColumnProgress column = [progress](int x) {
        if (progress) progress->Report(x * kColumnCells);
    };
    if (options_.method == LightingMethod::Reference) {
        LightCellsReference(cells.data(), lights, a, column);
    } else {
        LightCellsFast(cells.data(), lights, a, options_.threads, column);
    }
    // Lighting does not go through ForEachColumn, so its phase is closed by hand.
    if (progress) progress->EndPhase();

    observer.TaskChanged("Final light Processing Pass...");
    ForEachColumn(threads, progress, ReportPoint::BeforeColumn, [&](int x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            LightCell<N>& cell = cells[Formats::CellIndex(x, y)];
            for (std::size_t k = 0; k < static_cast<std::size_t>(N); ++k) {
                for (std::size_t c = 0; c < 3; ++c) {
                    cell.Colour[k][c] = FinalChannel(cell.Light[k][c]);
                }
            }
        }
    });
}

namespace {

// Packs the colours, which is the counted part, and then writes the file in one call. On failure
// error receives the status text and the bars are not filled.
template <int N>
bool SaveCells(const CellGrid<N>& cells, const std::filesystem::path& fileName, int threads,
               CompileObserver& observer, CompileProgress& progress, std::string& error) {
    observer.TaskChanged("Saving File...");
    std::vector<std::int32_t> values(cells.size() * N);
    ForEachColumn(threads, &progress, ReportPoint::BeforeColumn,
                  [&](int x) { PackColumn(cells, x, values); });
    if (const Base::Status written = Formats::WriteLightMap(fileName, LayoutOf<N>(), values);
        !written) {
        error = written.text;
        return false;
    }
    // The last report comes before the last column; the bars end full once the file is out.
    progress.Finish();
    return true;
}

}  // namespace

bool LightingEngine::GenerateLight(AmbientColour ambient, const std::filesystem::path& fileName,
                                   const LightList& lights, CompileObserver& observer,
                                   std::string& error) {
    const std::int64_t start = NowMs();
    CompileProgress progress(observer, 6);
    Light(quadCells_, ambient, lights, observer, &progress, true);

    observer.TaskChanged("Rendering Light Map...");
    // One call per corner, 160000 in all, each at the position the mesh phase stored in the cell.
    ForEachColumn(kObserverThread, &progress, ReportPoint::BeforeColumn, [&](int x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            const QuadLightCell& cell = quadCells_[Formats::CellIndex(x, y)];
            for (std::size_t k = 0; k < 4; ++k) {
                observer.DrawPixel(cell.PX[k], cell.PY[k], PackedColour(cell, k));
            }
        }
    });
    observer.RefreshPreview();

    // After a failed save the elapsed-time line is not sent, so the last task text the observer
    // got is the saving one.
    if (!SaveCells(quadCells_, fileName, PhaseThreads(), observer, progress, error)) return false;
    // Read after saving, so the time shown includes writing the file.
    observer.TaskChanged(ElapsedText(NowMs() - start));
    return true;
}

bool LightingEngine::GenerateLight2(AmbientColour ambient, const std::filesystem::path& fileName,
                                    const LightList& lights, CompileObserver& observer,
                                    std::string& error) {
    CompileProgress progress(observer, 4);
    Light(triCells_, ambient, lights, observer, &progress, false);
    return SaveCells(triCells_, fileName, PhaseThreads(), observer, progress, error);
}

std::vector<std::int32_t> LightingEngine::ComputeLightMap(CompileVersion version,
                                                          AmbientColour ambient,
                                                          const LightList& lights) {
    // The base class ignores every call, so it serves as an observer for a compile nobody watches.
    CompileObserver quiet;
    if (version == CompileVersion::V1) {
        // Without progress the last argument affects only a task text, which the quiet observer
        // drops.
        Light(quadCells_, ambient, lights, quiet, nullptr, true);
        return LightMapValues(quadCells_, PhaseThreads());
    }
    Light(triCells_, ambient, lights, quiet, nullptr, false);
    return LightMapValues(triCells_, PhaseThreads());
}

}  // namespace LightMap
