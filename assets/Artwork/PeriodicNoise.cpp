/*
 * Turns a pixel position into repeatable noise by hashing the corners of a wrapping grid and
 * blending between them. Octave samples one grid through Lattice, Fractal sums octaves of doubling
 * fineness, and Ridge folds that sum into thin lines. These results depend only on the arguments,
 * size and seed, while FeatureRandom moves its state on with each draw.
 */
#include "assets/Artwork/PeriodicNoise.h"

#include <algorithm>
#include <cmath>

namespace Artwork {

namespace {

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= d * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// C++ keeps the sign of a negative value in %, so the period is added back: -1 with period 8 gives
// 7.
int Wrap(int value, int period) { return ((value % period) + period) % period; }

}  // namespace

PeriodicNoise::PeriodicNoise(int size, std::uint32_t seed) : size_(size), seed_(seed) {}

double PeriodicNoise::Lattice(int cellsX, int cellsY, int i, int j) const {
    // Both cell counts enter the hash, so octaves of different fineness get unrelated patterns
    // from one seed.
    const std::uint32_t h = Hash(seed_, static_cast<std::uint32_t>(cellsX * 4096 + cellsY),
                                 static_cast<std::uint32_t>(Wrap(i, cellsX)),
                                 static_cast<std::uint32_t>(Wrap(j, cellsY)));
    return static_cast<double>(h & 0xFFFFFFu) / static_cast<double>(0xFFFFFF);
}

double PeriodicNoise::Octave(double x, double y, int cellsX, int cellsY) const {
    const double u = x * cellsX / size_;
    const double v = y * cellsY / size_;
    const int i = static_cast<int>(std::floor(u));
    const int j = static_cast<int>(std::floor(v));
    const double fu = Fade(u - i);
    const double fv = Fade(v - j);
    auto at = [&](int di, int dj) { return Lattice(cellsX, cellsY, i + di, j + dj); };
    const double top = at(0, 0) * (1.0 - fu) + at(1, 0) * fu;
    const double bottom = at(0, 1) * (1.0 - fu) + at(1, 1) * fu;
    return top * (1.0 - fv) + bottom * fv;
}

double PeriodicNoise::Fractal(double x, double y, int firstCells, int maxCells) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    // firstCells must be at least 1 and at most maxCells: zero would never grow, and no pass
    // leaves 0/0 below.
    for (int cells = firstCells; cells <= maxCells; cells *= 2) {
        sum += Octave(x, y, cells) * weight;
        total += weight;
        weight *= 0.5;
    }
    return sum / total;
}

double PeriodicNoise::Ridge(double x, double y, int cells) const {
    // Reaches 0 once n is 1/14, about 0.07, away from 0.5.
    const double n = Fractal(x, y, cells, cells * 4);
    return std::clamp(1.0 - std::abs(n - 0.5) * 14.0, 0.0, 1.0);
}

double FeatureRandom::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The divisor is one more than the mask, which keeps 1 out of the range.
    return static_cast<double>(state_ & 0xFFFFFFu) / static_cast<double>(0x1000000);
}

double SmoothStep(double edge0, double edge1, double value) {
    const double t = std::clamp((value - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace Artwork
