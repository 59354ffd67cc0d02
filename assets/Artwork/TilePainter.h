#pragma once
// A 32 x 32 tile being painted in floating-point colour. Every stroke is faded out towards
// the tile's edge, so the outermost pixels always keep the set's shared ground: any two tiles
// of one set then meet without a seam, in any order, and each tile meets its own copy.

#include <QImage>

#include <array>

namespace Artwork {

inline constexpr int kTileSize = 32;
inline constexpr int kTilesPerSet = 8;

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t);
Rgb Scale(const Rgb& colour, double factor);

class TilePainter {
public:
    // The tile starts as ground(x, y) everywhere.
    template <typename Ground>
    explicit TilePainter(Ground ground) {
        for (int y = 0; y < kTileSize; ++y)
            for (int x = 0; x < kTileSize; ++x) pixels_[Index(x, y)] = ground(x, y);
    }

    const Rgb& At(int x, int y) const { return pixels_[Index(x, y)]; }

    // Blends colour over pixel (x, y) by alpha (0..1), faded near the edge.
    void Blend(int x, int y, const Rgb& colour, double alpha);
    // Multiplies pixel (x, y) by factor, faded near the edge.
    void Shade(int x, int y, double factor);

    // A soft round spot: full strength inside radius - softness, none beyond radius.
    void Spot(double cx, double cy, double radius, double softness, const Rgb& colour,
              double strength = 1.0);
    // A lit stone or bump: the upper-left half lighter, the lower-right half darker.
    void Pebble(double cx, double cy, double radius, const Rgb& colour);
    // A line of the given width from (x0, y0) to (x1, y1).
    void Stroke(double x0, double y0, double x1, double y1, double width, const Rgb& colour,
                double strength = 1.0);

    // Writes the tile into rows 32 * tileRow .. 32 * tileRow + 31 of a 32 x 256 set.
    void CopyInto(QImage& set, int tileRow) const;

private:
    static int Index(int x, int y) { return y * kTileSize + x; }
    static double EdgeFade(int x, int y);

    std::array<Rgb, kTileSize * kTileSize> pixels_{};
};

}  // namespace Artwork
