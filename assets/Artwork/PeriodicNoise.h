#pragma once
// Smooth value noise that wraps around a square of a fixed size, so that a tile filled from
// it joins its own copy on every side without a seam. Deterministic for a given seed: the
// artwork comes out the same on every build.

#include <cstdint>
#include <vector>

namespace Artwork {

class PeriodicNoise {
public:
    // size: the pixel period (the tile size); seed picks the pattern.
    PeriodicNoise(int size, std::uint32_t seed);

    // One octave with `cells` lattice cells across the period (`cellsY` down it, when the
    // grain should run one way). The lattice itself wraps, so any whole count does. 0..1.
    double Octave(double x, double y, int cells) const { return Octave(x, y, cells, cells); }
    double Octave(double x, double y, int cellsX, int cellsY) const;

    // Octaves with 2, 4, 8, ... lattice cells up to maxCells, each half as strong as the
    // one before; returns 0..1 with its mean near 0.5.
    double Fractal(double x, double y, int firstCells, int maxCells) const;

    // 1 along the creases of the noise and 0 away from them: cracks and veins.
    double Ridge(double x, double y, int cells) const;

private:
    double Lattice(int cellsX, int cellsY, int i, int j) const;

    int size_;
    std::uint32_t seed_;
};

// A repeatable stream of numbers for placing features (stones, flowers, rivets).
class FeatureRandom {
public:
    explicit FeatureRandom(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    double Next();  // 0 <= value < 1
    double Between(double low, double high) { return low + (high - low) * Next(); }

private:
    std::uint32_t state_;
};

// 0 below edge0, 1 above edge1, a smooth step between.
double SmoothStep(double edge0, double edge1, double value);

}  // namespace Artwork
