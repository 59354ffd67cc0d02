/*
 * Judges a picture by its pixels: a level counts as shown when no menu text is found and enough
 * points of a coarse grid are lit, and the player's quad is found by counting pure white pixels
 * column by column.
 */
#include "Game/Shell/tests/LevelShot.h"

#include <cmath>

#include "Game/Shell/tests/MenuShot.h"

namespace Game::Shell::Tests {

bool ShowsTheLevel(const QImage& shot, std::int32_t width, std::int32_t height) {
    if (shot.width() < width || shot.height() < height) return false;
    if (ReadMenu(shot, width).textLeft >= 0) return false;
    int lit = 0, all = 0;
    for (int y = 10; y < height; y += 20) {
        for (int x = 10; x < width; x += 20, ++all) {
            lit += (shot.pixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
        }
    }
    // At 640 x 480 the grid has 32 x 24 = 768 points, so 192 lit ones are enough.
    return lit * 4 >= all;
}

int PlayerQuadLeft(const QImage& image) {
    for (int x = 0; x < image.width(); ++x) {
        int white = 0;
        for (int y = 0; y < image.height(); ++y) {
            white += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
        }
        if (white >= 16) return x;
    }
    return -1;
}

// atan(1) is 45 degrees, so a width of 640 gives 21.33 * 0.707, about 15.1 pixels.
double CellStepX(std::int32_t width) { return width / 30.0 * std::cos(std::atan(1.0)); }

}  // namespace Game::Shell::Tests
