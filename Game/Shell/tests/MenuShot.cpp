#include "Game/Shell/tests/MenuShot.h"

#include <algorithm>

#include "Game/Graphics/FrontEndLayout.h"

namespace Game::Shell::Tests {
namespace {

// The text colours, as drawn at 32 bits and as RGB565 shows them at 16.
bool IsMenuBlue(QRgb p) { return p == 0xFF8080FF || p == 0xFF8482FF; }
bool IsHighlight(QRgb p) { return p == 0xFFFF8080 || p == 0xFFFF8284; }

// Rows are 20 or 30 pixels apart; the text of a row stays inside that band.
int RowBand(std::int32_t width) { return width == 640 ? 18 : 26; }

}  // namespace

MenuView ReadMenu(const QImage& image, std::int32_t width) {
    MenuView view;
    if (image.width() < width) return view;
    for (int row = 0; row < 10; ++row) {
        const int y0 = Game::Graphics::MenuRowY(width, row);
        bool highlighted = false;
        for (int y = y0; y < y0 + RowBand(width) && y < image.height(); ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb p = image.pixel(x, y) | 0xFF000000;
                if (!IsMenuBlue(p) && !IsHighlight(p)) continue;
                view.rowHasText[static_cast<std::size_t>(row)] = true;
                highlighted = highlighted || IsHighlight(p);
                if (view.textLeft < 0 || x < view.textLeft) view.textLeft = x;
            }
        }
        if (highlighted && view.highlightedRow < 0) view.highlightedRow = row;
    }
    for (std::int16_t page : {0, 1, 2, 3, 6, 7}) {
        const int x = Game::Graphics::MenuEntryX(page, width);
        if (view.textLeft >= x && view.textLeft <= x + 4) view.page = page;
    }
    if (view.page == 7 && view.rowHasText[4]) view.page = 8;
    return view;
}

QImage MenuRow(const QImage& image, std::int32_t width, int row) {
    QImage text = image.copy(0, Game::Graphics::MenuRowY(width, row), width, RowBand(width));
    // The tunnel behind the menu moves; only the text's own pixels say what the row reads.
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x) {
            const QRgb p = text.pixel(x, y) | 0xFF000000;
            if (!IsMenuBlue(p) && !IsHighlight(p)) text.setPixel(x, y, 0xFF000000);
        }
    }
    return text;
}

bool SameText(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    // Two level names differ in two hundred pixels or more.
    return differing <= 12;
}

}  // namespace Game::Shell::Tests
