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
// corner (0, 1) like vertex 2, and vertex 5 on (1, 0) like vertex 1.
template <int N>
struct SharedPositions;
template <>
struct SharedPositions<4> {
    static constexpr int kCount[4] = {1, 1, 1, 1};
    static constexpr int kVertex[4][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
};
template <>
struct SharedPositions<6> {
    static constexpr int kCount[4] = {1, 2, 2, 1};
    static constexpr int kVertex[4][2] = {{0, 0}, {1, 5}, {2, 4}, {3, 3}};
};

// True when the light is so clearly behind the surface at normal that the dot product
// ApplyLight computes (of the normal and the normalised direction, in single precision) can
// only come out negative: the unnormalised sum lies below zero by far more than the few
// units of rounding that normalising and summing can add. Such a pair offers only the
// ambient value, so it is skipped before its square roots and divisions.
inline bool SurelyBehind(const Vec3f& normal, const Vec3f& d) {
    const float sum = normal.x * d.x + normal.y * d.y + normal.z * d.z;
    const float size = std::fabs(normal.x * d.x) + std::fabs(normal.y * d.y) +
                       std::fabs(normal.z * d.z);
    return sum < -1e-5f * size;
}

template <int N>
void LightCellByLight(LightCell<N>& cell, const PreparedLight& light) {
    for (int p = 0; p < 4; ++p) {
        const auto ip = static_cast<std::size_t>(p);
        const std::int32_t dx = light.lx - cell.PX[ip];
        const std::int32_t dy = light.ly - cell.PY[ip];
        const std::int32_t dz = light.lz - cell.H[ip];
        const std::int32_t squared = dx * dx + dy * dy + dz * dz;
        // sqrt(squared) > range exactly when squared > range^2: both are whole numbers and
        // the square root of a whole number up to 2^31 is exact enough to tell them apart.
        if (squared > light.range2) continue;
        Vec3f direction{static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz)};
        bool facing = false;
        for (int i = 0; i < SharedPositions<N>::kCount[p]; ++i) {
            const auto k = static_cast<std::size_t>(SharedPositions<N>::kVertex[p][i]);
            facing = facing || !SurelyBehind(cell.Normal[k], direction);
        }
        if (!facing) continue;
        Normalise(direction);
        bool faded = false;
        Rgb colour{};
        for (int i = 0; i < SharedPositions<N>::kCount[p]; ++i) {
            const auto k = static_cast<std::size_t>(SharedPositions<N>::kVertex[p][i]);
            const float dot = DotProduct(cell.Normal[k], direction);
            // dot <= 0 would offer the ambient value, which the vertex already has.
            if (!(dot > 0.0f)) continue;
            if (!faded) {
                const double distance = std::sqrt(static_cast<double>(squared));
                for (std::size_t c = 0; c < 3; ++c) {
                    colour[c] = FadedChannel(light.start255[c], light.slope[c], distance);
                }
                faded = true;
            }
            KeepBrighter(cell.Light[k], {dot * colour[0], dot * colour[1], dot * colour[2]});
        }
    }
}

template <int N>
void LightColumn(LightCell<N>* column, int x, const std::vector<PreparedLight>& lights,
                 const Rgb& ambient) {
    for (int y = 0; y < Formats::kMapSize; ++y) {
        column[y].Light.fill(ambient);
    }
    const int px = 2 * x;  // the column's vertices stand at px and px + 1
    for (const PreparedLight& light : lights) {
        const int dxMin = std::max({0, light.lx - (px + 1), px - light.lx});
        if (dxMin > light.range) continue;
        const int reach = IntSqrt(light.range2 - dxMin * dxMin);
        // Rows whose vertices (at 2y and 2y + 1) can lie within reach of the light's row.
        const int yFirst = std::max(0, FloorDiv2(light.ly - reach));
        const int yLast = std::min(Formats::kMapSize - 1, FloorDiv2(light.ly + reach));
        for (int y = yFirst; y <= yLast; ++y) {
            LightCellByLight(column[y], light);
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
