#include "LightMap/Engine/CellMesh.h"

#include <cmath>

namespace LightMap {

namespace {

template <int N>
void SetPositions(const HeightGrid& heights, int x, int y, LightCell<N>& cell) {
    for (int k = 0; k < N; ++k) {
        const int dx = kVertexDx[static_cast<std::size_t>(k)];
        const int dy = kVertexDy[static_cast<std::size_t>(k)];
        cell.PX[static_cast<std::size_t>(k)] = 2 * x + dx;
        cell.PY[static_cast<std::size_t>(k)] = 2 * y + dy;
        // Heights are kept in single precision; the vertex takes the nearest whole level,
        // ties to even.
        cell.H[static_cast<std::size_t>(k)] =
            static_cast<std::int32_t>(std::lrint(heights.At(x + dx, y + dy)));
    }
}

template <int N>
Vec3f Difference(const LightCell<N>& cell, int a, int b) {
    // Taken in integers, then widened to single precision.
    const auto ia = static_cast<std::size_t>(a);
    const auto ib = static_cast<std::size_t>(b);
    return {static_cast<float>(cell.PX[ia] - cell.PX[ib]),
            static_cast<float>(cell.PY[ia] - cell.PY[ib]),
            static_cast<float>(cell.H[ia] - cell.H[ib])};
}

// The normals of the cell's two triangles, (0, 1, 2) and (3, 2, 1) in corner terms.
template <int N>
void TriangleNormals(const LightCell<N>& cell, Vec3f& t1, Vec3f& t2) {
    Vec3f first = CrossProduct(Difference(cell, 0, 1), Difference(cell, 0, 2));
    t1 = Normalise(first);
    Vec3f second = CrossProduct(Difference(cell, 1, 3), Difference(cell, 1, 2));
    t2 = Normalise(second);
}

}  // namespace

void BuildCellMesh(const HeightGrid& heights, int x, int y, QuadLightCell& cell) {
    SetPositions(heights, x, y, cell);
    Vec3f t1;
    Vec3f t2;
    TriangleNormals(cell, t1, t2);
    Vec3f smoothed = AddVectors(t1, t2);
    Normalise(smoothed);
    cell.Normal = {t1, smoothed, smoothed, t2};
}

void BuildCellMesh(const HeightGrid& heights, int x, int y, TriLightCell& cell) {
    SetPositions(heights, x, y, cell);
    Vec3f t1;
    Vec3f t2;
    TriangleNormals(cell, t1, t2);
    cell.Normal = {t1, t1, t1, t2, t2, t2};
}

}  // namespace LightMap
