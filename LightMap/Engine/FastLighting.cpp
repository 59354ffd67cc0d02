#include "LightMap/Engine/FastLighting.h"

#include "LightMap/Engine/ColumnRunner.h"

#include "Formats/MapGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace LightMap {

namespace {

// A light with everything that does not depend on the vertex worked out once, by the very
// expressions ApplyLight uses.
struct PreparedLight {
    std::int32_t lx = 0;  // 2 X
    std::int32_t ly = 0;  // 2 Y
    std::int32_t lz = 0;
    std::int32_t range = 0;
    std::int32_t range2 = 0;
    std::array<double, 3> start255{};
    std::array<double, 3> slope{};
};

std::vector<PreparedLight> Prepare(const LightList& lights) {
    std::vector<PreparedLight> prepared;
    for (const LightSource& light : lights) {
        if (!light.Enabled || light.Range <= 0) continue;
        PreparedLight p;
        p.lx = 2 * light.X;
        p.ly = 2 * light.Y;
        p.lz = light.Z;
        p.range = light.Range;
        p.range2 = light.Range * light.Range;
        p.start255 = {Channel255(light.StartR), Channel255(light.StartG), Channel255(light.StartB)};
        p.slope = {ChannelSlope(light.StartR, light.EndR, light.Range),
                   ChannelSlope(light.StartG, light.EndG, light.Range),
                   ChannelSlope(light.StartB, light.EndB, light.Range)};
        prepared.push_back(p);
    }
    return prepared;
}

int FloorDiv2(int a) { return a >= 0 ? a / 2 : -((1 - a) / 2); }

// Largest r with r * r <= value (value >= 0).
int IntSqrt(std::int32_t value) {
    auto r = static_cast<std::int32_t>(std::sqrt(static_cast<double>(value)));
    while (r > 0 && r * r > value) --r;
    while ((r + 1) * (r + 1) <= value) ++r;
    return r;
}

// For a vertex position p (0..3), the vertices standing on it: version 2's vertex 4 stands on
// One column of cells laid out by vertex and channel, so that the loop over the rows a light
// reaches runs the same operations on neighbouring values without branches, which the
// compiler turns into vector instructions. Every lane still does exactly what ApplyLight
// does, operation for operation; lanes out of range or facing away are masked at the end.
struct ColumnWork {
    static constexpr int kRows = Formats::kMapSize;
    static_assert(kRows % 4 == 0, "rows are lit in blocks of four");
    std::int32_t h[4][kRows];  // heights of the four corner positions
    float nx[6][kRows];
    float ny[6][kRows];
    float nz[6][kRows];
    float light[6][3][kRows];
    // One position as seen from the light being applied.
    float ux[kRows];
    float uy[kRows];
    float uz[kRows];
    float c[3][kRows];
    std::int32_t inRange[kRows];
};

// The brighter of the gathered value and a candidate that counts only when lit: written as
// selects, without jumps, so the row loop stays one straight vector loop.
inline float Keep(bool lit, float candidate, float gathered) {
    const bool brighter = lit & (candidate > gathered);
    return brighter ? candidate : gathered;
}

// Position p of rows y0..y1 as seen from the light: the unit direction (Normalise, a zero
// vector staying zero), the faded colour at the distance, and whether the distance is within
// range. One straight loop over the rows, kept in the work area for the vertices on p.
void SeeRows(const PreparedLight& light, int p, int px, int y0, int y1, ColumnWork& w) {
    const std::int32_t dx = light.lx - (px + p % 2);
    const std::int32_t dyBase = light.ly - p / 2;
    // Separate rows of one work area: none overlaps another, which spares the vector loop
    // its run-time overlap checks.
    const std::int32_t* __restrict h = w.h[p];
    float* __restrict ux = w.ux;
    float* __restrict uy = w.uy;
    float* __restrict uz = w.uz;
    float* __restrict c0 = w.c[0];
    float* __restrict c1 = w.c[1];
    float* __restrict c2 = w.c[2];
    std::int32_t* __restrict inRange = w.inRange;
    const double s0 = light.start255[0], s1 = light.start255[1], s2 = light.start255[2];
    const double k0 = light.slope[0], k1 = light.slope[1], k2 = light.slope[2];
    const std::int32_t range2 = light.range2;
    for (int y = y0; y <= y1; ++y) {
        const std::int32_t dy = dyBase - 2 * y;
        const std::int32_t dz = light.lz - h[y];
        const std::int32_t squared = dx * dx + dy * dy + dz * dz;
        inRange[y] = squared <= range2;
        const float fx = static_cast<float>(dx);
        const float fy = static_cast<float>(dy);
        const float fz = static_cast<float>(dz);
        const float length = std::sqrt(fx * fx + fy * fy + fz * fz);
        const float divisor = length != 0.0f ? length : 1.0f;
        ux[y] = fx / divisor;
        uy[y] = fy / divisor;
        uz[y] = fz / divisor;
        const double distance = std::sqrt(static_cast<double>(squared));
        c0[y] = FadedChannel(s0, k0, distance);
        c1[y] = FadedChannel(s1, k1, distance);
        c2[y] = FadedChannel(s2, k2, distance);
    }
}

// Vertex k of rows y0..y1, standing on the position SeeRows last saw: the dot product of its
// normal with the direction, in DotProduct's order, and the candidates dot * c kept where
// they are brighter.
void GatherRows(int k, int y0, int y1, ColumnWork& w) {
    const float* __restrict nx = w.nx[k];
    const float* __restrict ny = w.ny[k];
    const float* __restrict nz = w.nz[k];
    const float* __restrict ux = w.ux;
    const float* __restrict uy = w.uy;
    const float* __restrict uz = w.uz;
    const float* __restrict c0 = w.c[0];
    const float* __restrict c1 = w.c[1];
    const float* __restrict c2 = w.c[2];
    const std::int32_t* __restrict inRange = w.inRange;
    float* __restrict l0 = w.light[k][0];
    float* __restrict l1 = w.light[k][1];
    float* __restrict l2 = w.light[k][2];
    for (int y = y0; y <= y1; ++y) {
        const float dot = nx[y] * ux[y] + ny[y] * uy[y] + nz[y] * uz[y];
        const bool lit = (inRange[y] != 0) & (dot > 0.0f);
        l0[y] = Keep(lit, dot * c0[y], l0[y]);
        l1[y] = Keep(lit, dot * c1[y], l1[y]);
        l2[y] = Keep(lit, dot * c2[y], l2[y]);
    }
}

template <int N>
void LightColumn(LightCell<N>* column, int x, const std::vector<PreparedLight>& lights,
                 const Rgb& ambient) {
    thread_local ColumnWork w;
    for (int y = 0; y < ColumnWork::kRows; ++y) {
        const LightCell<N>& cell = column[y];
        for (int p = 0; p < 4; ++p) w.h[p][y] = cell.H[static_cast<std::size_t>(p)];
        for (int k = 0; k < N; ++k) {
            const Vec3f& n = cell.Normal[static_cast<std::size_t>(k)];
            w.nx[k][y] = n.x;
            w.ny[k][y] = n.y;
            w.nz[k][y] = n.z;
            for (int c = 0; c < 3; ++c) w.light[k][c][y] = ambient[static_cast<std::size_t>(c)];
        }
    }
    const int px = 2 * x;  // the column's vertices stand at px and px + 1
    for (const PreparedLight& light : lights) {
        const int dxMin = std::max({0, light.lx - (px + 1), px - light.lx});
        if (dxMin > light.range) continue;
        const int reach = IntSqrt(light.range2 - dxMin * dxMin);
        // Rows whose vertices (at 2y and 2y + 1) can lie within reach of the light's row.
        const int y0 = std::max(0, FloorDiv2(light.ly - reach)) & ~3;
        const int yEnd = std::min(Formats::kMapSize - 1, FloorDiv2(light.ly + reach));
        if (y0 > yEnd) continue;
        // Whole blocks of four rows, so that the row loop runs on full vectors only; the rows
        // added are out of the light's reach and masked like any other.
        const int y1 = yEnd | 3;
        for (int p = 0; p < 4; ++p) {
            SeeRows(light, p, px, y0, y1, w);
            GatherRows(p, y0, y1, w);
            // Version 2's vertex 5 stands on corner (1, 0) with vertex 1, and vertex 4 on
            // (0, 1) with vertex 2: each pair shares its distance and direction.
            if constexpr (N == 6) {
                if (p == 1) GatherRows(5, y0, y1, w);
                if (p == 2) GatherRows(4, y0, y1, w);
            }
        }
    }
    for (int y = 0; y < ColumnWork::kRows; ++y) {
        LightCell<N>& cell = column[y];
        for (int k = 0; k < N; ++k) {
            for (int c = 0; c < 3; ++c) {
                cell.Light[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
                    w.light[k][c][y];
            }
        }
    }
}

template <int N>
void LightAll(LightCell<N>* cells, const LightList& lights, const Rgb& ambient, int threads,
              const ColumnProgress& progress) {
    const std::vector<PreparedLight> prepared = Prepare(lights);
    RunColumns(
        threads, ReportPoint::BeforeColumn,
        [&](int x) { LightColumn(cells + Formats::CellIndex(x, 0), x, prepared, ambient); },
        progress);
}

}  // namespace

void LightCellsFast(QuadLightCell* cells, const LightList& lights, const Rgb& ambient, int threads,
                    const ColumnProgress& progress) {
    LightAll(cells, lights, ambient, threads, progress);
}

void LightCellsFast(TriLightCell* cells, const LightList& lights, const Rgb& ambient, int threads,
                    const ColumnProgress& progress) {
    LightAll(cells, lights, ambient, threads, progress);
}

}  // namespace LightMap
