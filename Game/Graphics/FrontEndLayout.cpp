/*
 * Turns a display width into pixel positions for the menu, the loading screen and the notice.
 * FrontEndScale gives one factor per width; the quad and column functions multiply design units by
 * it and centre the result on half the width, while row positions come from their own table in
 * MenuRowY. BuildMenuPages stores those rows in the pages it returns, so a change of width needs
 * new pages. Nothing is kept between calls.
 */
#include "Game/Graphics/FrontEndLayout.h"

#include <algorithm>
#include <cmath>

#include "Platform/Display/Colours.h"

namespace Game::Graphics {

float FrontEndScale(std::int32_t width) {
    switch (width) {
        case 640:
            return 0.75f;
        case 800:
            return 1.0f;
        case 1024:
            return 1.2f;
        default:
            // Zero marks a width without a layout. The menu window multiplied by it collapses to a
            // single point; MenuNoticeLayout tests for it and uses 1 instead.
            return 0.0f;
    }
}

// The first rows are 260 times the scale, but the steps are not scaled alike: 20 pixels at 640 and
// 30 at both larger widths. Entry 9 at 640 lies at 195 + 180 = 375. The entry is not
// range-checked.
std::int32_t MenuRowY(std::int32_t width, int entry) {
    switch (width) {
        case 640:
            return 195 + 20 * entry;
        case 800:
            return 260 + 30 * entry;
        case 1024:
            return 312 + 30 * entry;
        default:
            return 0;
    }
}

MenuPages BuildMenuPages(std::int32_t width) {
    auto page = [](std::initializer_list<const char*> texts) {
        std::vector<MenuEntry> entries;
        for (const char* t : texts) entries.push_back({0, t});
        return entries;
    };
    MenuPages pages;
    // The three empty texts at the end bring this page to ten entries. The loop below writes rows
    // 0 to 9 by index, so a shorter list would be written past its end.
    pages[0] = page({"Start New Game", "Graphics Options", "Audio Options", "Controller Options",
                     "About", "Help", "Exit", "", "", ""});
    pages[1] = page({"", "Time Limit: 5 minutes", "Players: 3 computer bots", "",
                     "Character: Some Guy", "", "Begin"});
    pages[2] = page({"Change Display Settings", " ", "", "", "", "", "Screen Gamma: +0%"});
    // Empty texts still make entries, so a text can later be set by index without growing the
    // page.
    pages[3] = page({"", "", "", "", "", "", ""});
    pages[7] = page({"Are you sure you want to Quit?", " ", "Okay", "Cancel"});
    pages[8] = page(
        {"To change the display settings", "the game must be restarted:", " ", "Okay", "Cancel"});
    // Every page draws its entry i on page 0's row i, so page 0 holds all ten rows.
    for (int i = 0; i < 10; ++i) pages[0][static_cast<std::size_t>(i)].Y = MenuRowY(width, i);
    return pages;
}

// Sizes are in unscaled units, and MenuWindowLayout applies the scale. A page not listed keeps a
// width of 0. The widths belong with the indents in MenuEntryX, so change the two together.
WindowSize PageWindowSize(std::int16_t page, std::int32_t displayWidth) {
    WindowSize size;
    switch (page) {
        case 0:
            size = {256, 170};
            break;
        case 1:
            size = {360, 160};
            break;
        case 2:
            size = {320, 165};
            break;
        case 3:
            size = {340, 170};
            break;
        case 6:
            size = {500, 300};
            break;
        case 7:
            size = {400, 90};
            break;
        case 8:
            size = {400, 120};
            break;
        default:
            break;
    }
    // In unscaled units a row step is about 26.7 at 640 and 25 at 1024, but 30 at 800, so the rows
    // need more height there. Page 0 becomes 170 + 25 = 195 high.
    if (displayWidth == 800) size.height += 25;
    return size;
}

// The last two numbers of each vertex run from 0 to 1 across and down, so the whole texture spans
// the quad whatever its size. Callers that want another colour overwrite the white afterwards.
Quad MakeQuad(float x0, float y0, float x1, float y1, float depth) {
    const Platform::Display::Color white = Platform::Display::CreateColorRGB(1, 1, 1);
    return Quad{Platform::Display::TLVertex{x0, y0, depth, 1, white, 1, 0, 0},
                Platform::Display::TLVertex{x1, y0, depth, 1, white, 1, 1, 0},
                Platform::Display::TLVertex{x0, y1, depth, 1, white, 1, 0, 1},
                Platform::Display::TLVertex{x1, y1, depth, 1, white, 1, 1, 1}};
}

// Neighbouring parts use the same expression for their common edge, so they meet without a gap.
// Page 0 at 800 has a window of 256 x 195: x runs from 272 to 528, the middle from 266 to 461 and
// the bottom from there to 477.
MenuWindowQuads MenuWindowLayout(std::int32_t displayWidth, WindowSize window) {
    const float s = FrontEndScale(displayWidth);
    const float c = static_cast<float>(displayWidth) / 2.0f;
    const float hw = std::nearbyint(static_cast<float>(window.width) / 2.0f);
    const float hp = static_cast<float>(window.height);
    MenuWindowQuads q;
    q.logo = MakeQuad(c - 128 * s, 100 * s, c + 128 * s, 228 * s, 0);
    q.top = MakeQuad(c - hw * s, 250 * s, c + hw * s, 266 * s, 0);
    q.middle = MakeQuad(c - hw * s, 266 * s, c + hw * s, (266 + hp) * s, 0);
    q.bottom = MakeQuad(c - hw * s, (266 + hp) * s, c + hw * s, (282 + hp) * s, 0);
    return q;
}

// Each listed indent is 5 or 10 units less than half the page's window width, which puts the text
// just inside the left edge. Page 0 at 640 gives 320 - 123 * 0.75 = 227.75, rounded to 228, with
// the window's edge at 224. Other pages start at the centre line.
std::int32_t MenuEntryX(std::int16_t page, std::int32_t displayWidth) {
    float indent = 0;
    switch (page) {
        case 0:
            indent = 123;
            break;
        case 1:
            indent = 170;
            break;
        case 2:
            indent = 155;
            break;
        case 3:
            indent = 165;
            break;
        case 6:
            indent = 240;
            break;
        case 7:
        case 8:
            indent = 190;
            break;
        default:
            break;
    }
    const float c = static_cast<float>(displayWidth) / 2.0f;
    return static_cast<std::int32_t>(std::nearbyint(c - indent * FrontEndScale(displayWidth)));
}

std::int16_t LoadingBarWidth(std::int32_t displayWidth, std::int16_t progress) {
    const float s = FrontEndScale(displayWidth);
    // The window is 240 units wide and the bar keeps 5 pixels free on either side. That margin is
    // not scaled, so a full bar is 230 pixels at 800 and 170 at 640. Progress is not clamped here.
    const float w = ((240.0f * s - 10.0f) / 100.0f) * static_cast<float>(progress);
    return static_cast<std::int16_t>(std::nearbyint(w));
}

Quad LoadingBarQuad(std::int32_t displayWidth, std::int16_t barWidth) {
    const float s = FrontEndScale(displayWidth);
    const float c = static_cast<float>(displayWidth) / 2.0f;
    // Five pixels inside the left edge of LoadingWindowLayout's window. At 800 the bar starts at
    // 285 and, when full, ends at 515, inside a window from 280 to 520.
    const float x0 = c - 120.0f * s + 5.0f;
    Quad q = MakeQuad(x0, 255.0f * s, x0 + barWidth, 314.0f * s - 5.0f, 0);
    const Platform::Display::Color red = Platform::Display::CreateColorRGB(1, 0, 0);
    const Platform::Display::Color blue = Platform::Display::CreateColorRGB(0, 0, 1);
    // Vertices 0 and 2 are the left corners, 1 and 3 the right ones. The colours belong to the
    // corners, so the red-to-blue run is squeezed into the bar's present width and its right end
    // is blue at any progress.
    q[0].color = red;
    q[2].color = red;
    q[1].color = blue;
    q[3].color = blue;
    return q;
}

// The same stacking as MenuWindowLayout for a window of 240 x 32, but with the three parts at
// depth 1, while the bar and the logo are at 0.
MenuWindowQuads LoadingWindowLayout(std::int32_t displayWidth) {
    const float s = FrontEndScale(displayWidth);
    const float c = static_cast<float>(displayWidth) / 2.0f;
    MenuWindowQuads q;
    q.logo = MakeQuad(c - 128 * s, 100 * s, c + 128 * s, 228 * s, 0);
    q.top = MakeQuad(c - 120 * s, 250 * s, c + 120 * s, 266 * s, 1.0f);
    q.middle = MakeQuad(c - 120 * s, 266 * s, c + 120 * s, 298 * s, 1.0f);
    q.bottom = MakeQuad(c - 120 * s, 298 * s, c + 120 * s, 314 * s, 1.0f);
    return q;
}

NoticeLayout MenuNoticeLayout(std::int32_t displayWidth, std::int32_t displayHeight) {
    const float scale = FrontEndScale(displayWidth);
    // At a width without a layout the notice is still placed, as if unscaled, so that its message
    // is not lost.
    const float s = scale > 0.0f ? scale : 1.0f;
    NoticeLayout notice;
    // A line of some ninety characters stays clear of the right edge.
    notice.fontSize = displayWidth == 640 ? 10 : displayWidth == 1024 ? 15 : 12;
    // The logo begins 100 (scaled) down; the band ends a little above it.
    const float bottom = std::min(84.0f * s, static_cast<float>(displayHeight));
    notice.lineStep =
        static_cast<std::int32_t>(std::lround(1.3f * static_cast<float>(notice.fontSize)));
    // The band is measured upwards from its bottom edge. At 800 the font is 12 and the step 16, so
    // the band is 44 high, from 40 to 84. The text starts half a font size down at 46 and the
    // second line at 62, which leaves 10 pixels below it.
    const float top = bottom - static_cast<float>(2 * notice.lineStep + notice.fontSize);
    notice.band = MakeQuad(0, top, static_cast<float>(displayWidth), bottom, 0);
    const Platform::Display::Color dark = Platform::Display::CreateColorRGB(0.06f, 0.04f, 0.1f);
    for (auto& vertex : notice.band) vertex.color = dark;
    notice.textX = static_cast<std::int32_t>(std::lround(12.0f * s));
    notice.textY = static_cast<std::int32_t>(std::lround(top)) + notice.fontSize / 2;
    return notice;
}

std::array<std::string, 2> MenuNoticeLines(const std::string& notice) {
    // The search runs from the end, so an earlier "(see " within the reason stays in the first
    // line. The match begins at the space, which log + 1 drops: "No map (see a.txt)" gives "No
    // map" and "(see a.txt)".
    const std::size_t log = notice.rfind(" (see ");
    if (log == std::string::npos) return {notice, std::string()};
    return {notice.substr(0, log), notice.substr(log + 1)};
}

std::string VersionNumber() {
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision);
}

std::string VersionText() { return "Version: " + VersionNumber(); }

}  // namespace Game::Graphics
