#include "FastLighting.h"

#include "ColumnRunner.h"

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
        p.start255 = {Channel255(light.StartR), Channel255(light.StartG),
                      Channel255(light.StartB)};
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
    std::int32_t h[4][kRows];  // heights of the four corner positions
    float nx[6][kRows];
    float ny[6][kRows];
    float nz[6][kRows];
    float light[6][3][kRows];
};

// The brighter of the gathered value and a candidate that counts only when lit: written as
// selects, without jumps, so the row loop stays one straight vector loop.
inline float Keep(bool lit, float candidate, float gathered) {
    const bool brighter = lit & (candidate > gathered);
    return brighter ? candidate : gathered;
}

// One vertex of one row: the dot product of its normal with the unit direction, in
// DotProduct's order, and the candidates dot * c kept where they are brighter.
inline void Gather(float nx, float ny, float nz, float ux, float uy, float uz, bool inRange,
                   float c0, float c1, float c2, float& l0, float& l1, float& l2) {
    const float dot = nx * ux + ny * uy + nz * uz;
    const bool lit = inRange & (dot > 0.0f);
    l0 = Keep(lit, dot * c0, l0);
    l1 = Keep(lit, dot * c1, l1);
    l2 = Keep(lit, dot * c2, l2);
}

// Lights rows y0..y1 of position p for vertices ka and, when two, kb standing on it.
template <bool Two>
void LightRows(const PreparedLight& light, int p, int px, int y0, int y1, int ka, int kb,
               ColumnWork& w) {
    const std::int32_t dx = light.lx - (px + p % 2);
    const std::int32_t dyBase = light.ly - p / 2;
    // Separate rows of one work area: none overlaps another, which spares the vector loop
    // its run-time overlap checks.
    const std::int32_t* __restrict h = w.h[p];
    const float* __restrict nxa = w.nx[ka];
    const float* __restrict nya = w.ny[ka];
    const float* __restrict nza = w.nz[ka];
    const float* __restrict nxb = w.nx[kb];
    const float* __restrict nyb = w.ny[kb];
    const float* __restrict nzb = w.nz[kb];
    float* __restrict la0 = w.light[ka][0];
    float* __restrict la1 = w.light[ka][1];
    float* __restrict la2 = w.light[ka][2];
    float* __restrict lb0 = w.light[kb][0];
    float* __restrict lb1 = w.light[kb][1];
    float* __restrict lb2 = w.light[kb][2];
    const double s0 = light.start255[0], s1 = light.start255[1], s2 = light.start255[2];
    const double k0 = light.slope[0], k1 = light.slope[1], k2 = light.slope[2];
    const std::int32_t range2 = light.range2;
    for (int y = y0; y <= y1; ++y) {
        const std::int32_t dy = dyBase - 2 * y;
        const std::int32_t dz = light.lz - h[y];
        const std::int32_t squared = dx * dx + dy * dy + dz * dz;
        const bool inRange = squared <= range2;
        // Normalise, with a zero vector staying zero.
        const float fx = static_cast<float>(dx);
        const float fy = static_cast<float>(dy);
        const float fz = static_cast<float>(dz);
        const float length = std::sqrt(fx * fx + fy * fy + fz * fz);
        const float divisor = length != 0.0f ? length : 1.0f;
        const float ux = fx / divisor;
        const float uy = fy / divisor;
        const float uz = fz / divisor;
        const double distance = std::sqrt(static_cast<double>(squared));
        const float c0 = FadedChannel(s0, k0, distance);
        const float c1 = FadedChannel(s1, k1, distance);
        const float c2 = FadedChannel(s2, k2, distance);

        Gather(nxa[y], nya[y], nza[y], ux, uy, uz, inRange, c0, c1, c2, la0[y], la1[y], la2[y]);
        if constexpr (Two) {
            Gather(nxb[y], nyb[y], nzb[y], ux, uy, uz, inRange, c0, c1, c2, lb0[y], lb1[y],
                   lb2[y]);
        }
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
        const int y0 = std::max(0, FloorDiv2(light.ly - reach));
        const int y1 = std::min(Formats::kMapSize - 1, FloorDiv2(light.ly + reach));
        if (y0 > y1) continue;
        if constexpr (N == 4) {
            for (int p = 0; p < 4; ++p) LightRows<false>(light, p, px, y0, y1, p, p, w);
        } else {
            // Version 2's vertex 5 stands on corner (1, 0) with vertex 1, and vertex 4 on
            // (0, 1) with vertex 2: each pair shares its distance and direction.
            LightRows<false>(light, 0, px, y0, y1, 0, 0, w);
            LightRows<true>(light, 1, px, y0, y1, 1, 5, w);
            LightRows<true>(light, 2, px, y0, y1, 2, 4, w);
            LightRows<false>(light, 3, px, y0, y1, 3, 3, w);
        }
    }
    for (int y = 0; y < ColumnWork::kRows; ++y) {
        LightCell<N>& cell = column[y];
        for (int k = 0; k < N; ++k) {
            for (int c = 0; c < 3; ++c) {
                cell.Light[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = w.light[k][c][y];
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

void LightCellsFast(QuadLightCell* cells, const LightList& lights, const Rgb& ambient,
                    int threads, const ColumnProgress& progress) {
    LightAll(cells, lights, ambient, threads, progress);
}

void LightCellsFast(TriLightCell* cells, const LightList& lights, const Rgb& ambient,
                    int threads, const ColumnProgress& progress) {
    LightAll(cells, lights, ambient, threads, progress);
}

}  // namespace LightMap
