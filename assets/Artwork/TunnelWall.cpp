#include "assets/Artwork/TunnelWall.h"

#include "assets/Artwork/PeriodicNoise.h"

#include <algorithm>
#include <cmath>

namespace Artwork {

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;
constexpr int kPanelWidth = 128;  // two panels along each segment
constexpr int kFrame = 7;         // half a frame at every edge of a panel

int Channel(double value) { return static_cast<int>(std::lrint(std::clamp(value, 0.0, 255.0))); }

}  // namespace

NamedImage BuildTunnelWall() {
    // The noise repeats every 256 pixels; v is stretched to that period so the wall's grain
    // wraps across the strip as well as along it.
    const PeriodicNoise brushed(kWidth, 81);
    const PeriodicNoise stains(kWidth, 82);
    QImage wall(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int px = x % kPanelWidth;
            const int fromEdge = std::min({px, kPanelWidth - 1 - px, y, kHeight - 1 - y});
            const double grain = brushed.Octave(x, y * 2.0, 16, 128);
            const double stain = stains.Fractal(x, y * 2.0, 4, 32);
            double r, g, b;
            if (fromEdge < kFrame) {
                // The frame: a raised bronze rib, dark in the seam between two panels. Lit
                // from the top left, the top and left ribs catch the light on their inner lip
                // and the bottom and right ones fall into shadow there.
                double light = fromEdge < 1 ? 0.35 : (fromEdge < 2 ? 0.65 : 1.0);
                if (fromEdge == kFrame - 1) light *= (fromEdge == y || fromEdge == px) ? 1.25 : 0.7;
                r = 150 * light;
                g = 106 * light;
                b = 52 * light;
            } else {
                // The plate: brushed steel with grime, a little darker towards its middle.
                const double dish = 1.0 - 0.12 * (1.0 - std::min(fromEdge, 40) / 40.0);
                double shade = (0.82 + 0.22 * grain) * (0.8 + 0.25 * stain) * dish;
                // The top rib casts a shadow on the row below it.
                if (y == kFrame) shade *= 0.7;
                r = 104 * shade;
                g = 112 * shade;
                b = 124 * shade;
            }
            wall.setPixel(x, y, qRgb(Channel(r), Channel(g), Channel(b)));
        }
    }
    // Rivets on the frame: a bright head and a shadow below right.
    auto rivet = [&](int cx, int cy) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const double d = std::hypot(dx, dy);
                if (d > 2.3) continue;
                const int x = (cx + dx + kWidth) % kWidth;
                const int y = (cy + dy + kHeight) % kHeight;
                const double light = 1.35 - 0.25 * (dx + dy);
                wall.setPixel(
                    x, y, qRgb(Channel(200 * light), Channel(160 * light), Channel(96 * light)));
            }
    };
    for (int panel = 0; panel < kWidth / kPanelWidth; ++panel) {
        const int left = panel * kPanelWidth;
        for (int i = 0; i < 4; ++i) {
            const int along = left + 16 + i * 32;
            rivet(along, 3);
            rivet(along, kHeight - 4);
        }
        for (int i = 0; i < 4; ++i) {
            const int across = 16 + i * 32;
            rivet(left + 3, across);
            rivet(left + kPanelWidth - 4, across);
        }
    }
    // A thin amber light strip across each plate: the "volt" of the name.
    for (int x = 0; x < kWidth; ++x) {
        const int px = x % kPanelWidth;
        if (px < kFrame + 10 || px > kPanelWidth - kFrame - 11) continue;
        for (int y = kHeight / 2 - 2; y <= kHeight / 2 + 1; ++y) {
            const bool core = y == kHeight / 2 - 1 || y == kHeight / 2;
            wall.setPixel(x, y, core ? qRgb(255, 196, 96) : qRgb(150, 96, 40));
        }
    }
    return {"Tunnel_wall.bmp", wall};
}

}  // namespace Artwork
