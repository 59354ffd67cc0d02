#pragma once
// Reads a level as the game shows it off a picture of its window (shown 1:1; the quad at 32 bits):
// whether the terrain is on screen, and where the player's untextured white quad stands.

#include <QImage>
#include <cstdint>

namespace Game::Shell::Tests {

// The terrain's diamond covers about half the picture; the loading screen is black but for
// its small window, and the menu shows its text.
bool ShowsTheLevel(const QImage& image, std::int32_t displayWidth, std::int32_t displayHeight);

// The leftmost column of the player's quad (pure white, a column of it at least a quarter of
// its height), or -1 when none is seen.
int PlayerQuadLeft(const QImage& image);

// How far apart on screen the left points of two neighbouring cells of a row of the terrain
// window are: the window is 30 tiles of displayWidth / 30 turned by 45 degrees.
double CellStepX(std::int32_t displayWidth);

}  // namespace Game::Shell::Tests
