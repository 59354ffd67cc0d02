#pragma once
// Where the front end puts things on screen, per display width: the scale factor, the rows
// and columns of the menu entries, the menu window around them and the loading bar. Pure
// arithmetic, so the numbers can be checked without a device.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/DisplayTypes/DisplayTypes.h"

namespace Game::Graphics {

struct MenuEntry {
    std::int32_t Y = 0;  // row position in pixels
    std::string Text;
};

// Pages 0..8; 4 and 5 stay empty.
using MenuPages = std::array<std::vector<MenuEntry>, 9>;

// A pre-transformed quad in triangle-strip order: top left, top right, bottom left, bottom
// right.
using Quad = std::array<Platform::Display::TLVertex, 4>;

struct MenuWindowQuads {
    Quad logo, top, middle, bottom;
};

// 0.75 at 640, 1.0 at 800, 1.2 at 1024, 0 at any other width.
float FrontEndScale(std::int32_t width);
// Row position of entry i (0..9) at a display width (0 at a width without a layout).
std::int32_t MenuRowY(std::int32_t width, int entry);
// The pages with their fixed texts and page 0's ten row positions; the texts the engines
// decide are filled by FRONTEND_UpdateMenuText.
MenuPages BuildMenuPages(std::int32_t width);

struct WindowSize {
    std::int32_t width = 0, height = 0;
};
// Unscaled window size of a page (800-pixel displays get 25 more rows of height).
WindowSize PageWindowSize(std::int16_t page, std::int32_t displayWidth);
// The logo and the three window parts around a Wp x Hp window.
MenuWindowQuads MenuWindowLayout(std::int32_t displayWidth, WindowSize window);
// Left edge of a page's entries: half the width less the page's indent, scaled and rounded.
std::int32_t MenuEntryX(std::int16_t page, std::int32_t displayWidth);

// Textured quad from (x0, y0) to (x1, y1), white, at `depth`.
Quad MakeQuad(float x0, float y0, float x1, float y1, float depth);

// The loading screen: the bar's width in pixels for progress 0..100, its quad and the
// window around it.
std::int16_t LoadingBarWidth(std::int32_t displayWidth, std::int16_t progress);
Quad LoadingBarQuad(std::int32_t displayWidth, std::int16_t barWidth);
MenuWindowQuads LoadingWindowLayout(std::int32_t displayWidth);

// The line over the menu that tells why a level did not start: a dark band across the
// picture above the logo, clear of the menu's rows and the corner's texts, and the text's
// top-left corner and size in it. The band holds two lines, lineStep apart.
struct NoticeLayout {
    Quad band;
    std::int32_t textX = 0, textY = 0, fontSize = 0, lineStep = 0;
};
NoticeLayout MenuNoticeLayout(std::int32_t displayWidth, std::int32_t displayHeight);

// The notice as the band shows it: what went wrong, and on a line of its own the error log
// to look in ("(see ErrorLog/ErrorLog_7.txt)"), so that the one thing a player can act on is
// whole at every width however long the reason. A notice without a log is one line.
std::array<std::string, 2> MenuNoticeLines(const std::string& notice);

// Packed RGB colours of the front end's text.
inline constexpr std::int32_t kMenuTextColour = 128 + 256 * 128 + 65536 * 255;
inline constexpr std::int32_t kHighlightColour = 255 + 256 * 128 + 65536 * 128;
inline constexpr std::int32_t kCornerTextColour = 65536 * 200;
inline constexpr std::int32_t kFpsTextColour = 255 + 256 * 128;
inline constexpr std::int32_t kNoticeTextColour = 255 + 256 * 224 + 65536 * 128;

// The game's version as the about page and the corner show it, and --version prints it.
inline constexpr int kVersionMajor = 0, kVersionMinor = 2, kVersionRevision = 1;
std::string VersionNumber();  // "0.2.1"
std::string VersionText();    // "Version: 0.2.1"

}  // namespace Game::Graphics
