#pragma once
// The lighting engine of the light map generator: the height grid, the two cell grids and the
// two compile routines. Version 1 (GenerateLight) lights four corners per cell with smoothed
// normals, draws a preview and writes the four-corner layout; version 2 (GenerateLight2)
// lights the six vertices of the cell's two flat triangles and writes the six-vertex layout
// the game reads.
//
// Plain C++: the window and the command line both drive it; neither needs a display.

#include "LightMap/Engine/CompileObserver.h"
#include "LightMap/Engine/LightCells.h"
#include "LightMap/Engine/LightSource.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace LightMap {

class CompileProgress;

enum class CompileVersion { V1, V2 };

// How the lighting phase runs. Both give the same bytes; Reference is the one-thread loop in
// which every vertex visits every light, kept to check the fast one against.
enum class LightingMethod { Fast, Reference };

struct CompileOptions {
    LightingMethod method = LightingMethod::Fast;
    int threads = 0;  // 0: one per core
};

struct AmbientColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

class LightingEngine {
public:
    LightingEngine();

    // HMap: all 0 at start, filled by a height map import.
    HeightGrid HMap;

    void SetOptions(const CompileOptions& options) { options_ = options; }

    // Compiles and writes fileName (replacing it only once the new file is complete).
    // Returns false and sets error (naming the file and the reason) when the file cannot be
    // written; everything up to the saving step has happened by then (version 1 has drawn its
    // preview) and the observer's last task is "Saving File...". On success version 1's last
    // task is the elapsed-time text.
    bool GenerateLight(AmbientColour ambient, const std::filesystem::path& fileName,
                       const LightList& lights, CompileObserver& observer, std::string& error);
    bool GenerateLight2(AmbientColour ambient, const std::filesystem::path& fileName,
                        const LightList& lights, CompileObserver& observer, std::string& error);

    // The colours a compile would write, in file order, without a file or an observer.
    std::vector<std::int32_t> ComputeLightMap(CompileVersion version, AmbientColour ambient,
                                              const LightList& lights);

    // Version 1's grid also holds an imported light map's colours.
    CellGrid<4>& QuadCells() { return quadCells_; }
    const CellGrid<4>& QuadCells() const { return quadCells_; }
    const CellGrid<6>& TriCells() const { return triCells_; }

private:
    template <int N>
    void Light(CellGrid<N>& cells, AmbientColour ambient, const LightList& lights,
               CompileObserver& observer, CompileProgress* progress, bool countPreparing);

    // The reference method runs every phase as one plain loop.
    int PhaseThreads() const {
        return options_.method == LightingMethod::Reference ? 1 : options_.threads;
    }

    CompileOptions options_;
    CellGrid<4> quadCells_;
    CellGrid<6> triCells_;
};

// The packed colours of a grid in file order (x outer, y, vertex inner), filled by `threads`
// threads (0: one per core).
template <int N>
std::vector<std::int32_t> LightMapValues(const CellGrid<N>& cells, int threads = 1);

}  // namespace LightMap
