/*
 * Paints one tile as floating-point colours and writes it into a texture set. Spot, Pebble and
 * Stroke scan the whole tile, measure each pixel centre's distance from the shape and turn it into
 * an alpha for Blend. Blend and Shade are the only writers after construction, and both apply
 * EdgeFade, which keeps the border intact. Later strokes cover earlier ones, so the order of calls
 * matters. Channels may leave 0..255 while painting; CopyInto clamps them.
 */
#include "assets/Artwork/TilePainter.h"

#include "assets/Artwork/PeriodicNoise.h"

#include <algorithm>
#include <cmath>

namespace Artwork {

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(const Rgb& colour, double factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor};
}

// Measured from pixel centres: columns 0 and 1 lie 0.5 and 1.5 from the edge and get 0, while
// column 5 lies 5.5 away and gets 1.
double TilePainter::EdgeFade(int x, int y) {
    const double fromEdge = std::min({x + 0.5, kTileSize - 0.5 - x, y + 0.5, kTileSize - 0.5 - y});
    return SmoothStep(1.5, 5.0, fromEdge);
}

void TilePainter::Blend(int x, int y, const Rgb& colour, double alpha) {
    if (x < 0 || y < 0 || x >= kTileSize || y >= kTileSize) return;
    const double a = std::clamp(alpha, 0.0, 1.0) * EdgeFade(x, y);
    pixels_[Index(x, y)] = Mix(pixels_[Index(x, y)], colour, a);
}

void TilePainter::Shade(int x, int y, double factor) {
    if (x < 0 || y < 0 || x >= kTileSize || y >= kTileSize) return;
    const double fade = EdgeFade(x, y);
    // The fade pulls the factor towards 1, not 0, so the border is left unchanged rather than
    // blackened: factor 0.5 at fade 0.5 multiplies by 0.75.
    pixels_[Index(x, y)] = Scale(pixels_[Index(x, y)], 1.0 + (factor - 1.0) * fade);
}

void TilePainter::Spot(double cx, double cy, double radius, double softness, const Rgb& colour,
                       double strength) {
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const double alpha = 1.0 - SmoothStep(radius - softness, radius, d);
            if (alpha > 0.0) Blend(x, y, colour, alpha * strength);
        }
    }
}

void TilePainter::Pebble(double cx, double cy, double radius, const Rgb& colour) {
    // A soft shadow to the lower right first, then the stone with its light from the top left.
    Spot(cx + radius * 0.35, cy + radius * 0.45, radius, 1.0, Rgb{20, 18, 14}, 0.45);
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double d = std::hypot(dx, dy);
            const double alpha = 1.0 - SmoothStep(radius - 0.8, radius, d);
            if (alpha <= 0.0) continue;
            // At the lower-right rim dx + dy is about 1.41 * radius, giving 0.45, which the clamp
            // lifts to 0.55; the upper-left rim gives 1.55, held to 1.35.
            const double light = 1.0 - 0.55 * (dx + dy) / (radius * 1.41);
            Blend(x, y, Scale(colour, std::clamp(light, 0.55, 1.35)), alpha);
        }
    }
}

void TilePainter::Stroke(double x0, double y0, double x1, double y1, double width,
                         const Rgb& colour, double strength) {
    const double lx = x1 - x0;
    const double ly = y1 - y0;
    // The floor avoids dividing by zero when both ends coincide; t is then 0 and the stroke
    // becomes a round dot.
    const double length2 = std::max(lx * lx + ly * ly, 1e-9);
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            const double px = x + 0.5 - x0;
            const double py = y + 0.5 - y0;
            const double t = std::clamp((px * lx + py * ly) / length2, 0.0, 1.0);
            const double d = std::hypot(px - t * lx, py - t * ly);
            // The rim is softened over one pixel: width 2 is full up to 0.5 from the line and gone
            // at 1.5.
            const double alpha = 1.0 - SmoothStep(width * 0.5 - 0.5, width * 0.5 + 0.5, d);
            if (alpha > 0.0) Blend(x, y, colour, alpha * strength);
        }
    }
}

void TilePainter::CopyInto(QImage& set, int tileRow) const {
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            const Rgb& p = pixels_[Index(x, y)];
            auto channel = [](double v) {
                // Clamp before packing, since qRgb keeps only the low eight bits and 256 would
                // wrap to 0.
                return static_cast<int>(std::lrint(std::clamp(v, 0.0, 255.0)));
            };
            set.setPixel(x, tileRow * kTileSize + y,
                         qRgb(channel(p.r), channel(p.g), channel(p.b)));
        }
    }
}

}  // namespace Artwork
