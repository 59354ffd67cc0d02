#pragma once
// Reads the front-end menu off a picture of the game's window (shown 1:1, at 16 or 32 bits):
// which row is highlighted and where the entries' text begins, from the exact menu and
// highlight colours of the text.

#include <QImage>
#include <array>
#include <cstdint>

namespace Game::Shell::Tests {

struct MenuView {
    int highlightedRow = -1;  // -1: no row in the highlight colour
    int textLeft = -1;        // leftmost text pixel of rows 0..9, -1 without text
    std::array<bool, 10> rowHasText{};
    // The page whose entries start at textLeft (pages 7 and 8 share their column; 8 has
    // text on row 4), or -1.
    int page = -1;
};

MenuView ReadMenu(const QImage& image, std::int32_t displayWidth);

// One entry's row with only its text's pixels kept (the rest black), to see a text change.
QImage MenuRow(const QImage& image, std::int32_t displayWidth, int row);

// Whether two such rows read the same: a text's blended edge may take a text colour now and
// then over the moving tunnel, so a few pixels may differ.
bool SameText(const QImage& a, const QImage& b);

}  // namespace Game::Shell::Tests
