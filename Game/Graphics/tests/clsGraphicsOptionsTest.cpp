/*
 * Pins how clsGraphics stores its render options and device choice, without opening a window or a
 * device. Values go in through SetOptions as doubles and come back through GetOptions, so
 * rounding, clamping and the boolean rule show up as the difference between the two. Options can
 * be addressed by name or by number, and both must reach the same slot. Numbers outside the list
 * and unknown device codes are ignored rather than reported.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "Game/Graphics/clsGraphics.h"

namespace {

using Game::Graphics::RenderOption;

TEST(clsGraphicsOptions, StorageTypesRoundingAndTheBooleanRule) {
    struct Case {
        RenderOption option;
        double value;
        double stored;
    };
    // Halves round to the even neighbour: 800.5 gives 800 but 801.5 gives 802. Out-of-range values
    // clamp to the storage type instead of wrapping, so depth 300 becomes 255, -5 becomes 0, and
    // 70000 minimum z bits become 32767. For the switches, anything but exactly 0 is stored as -1,
    // even -0.001.
    const Case cases[] = {
        {RenderOption::kWidth, 800.5, 800},      {RenderOption::kWidth, 801.5, 802},
        {RenderOption::kWidth, -3.2, -3},        {RenderOption::kHeight, 600.4, 600},
        {RenderOption::kHeight, 767.6, 768},     {RenderOption::kDepth, 16.5, 16},
        {RenderOption::kDepth, 300, 255},        {RenderOption::kDepth, -5, 0},
        {RenderOption::kTextureDepth, 31.5, 32}, {RenderOption::kMinZBits, 24.5, 24},
        {RenderOption::kMinZBits, 70000, 32767}, {RenderOption::kZBuffer, 2, -1},
        {RenderOption::kZBuffer, 0, 0},          {RenderOption::kTripleBuffering, -0.001, -1},
        {RenderOption::kShowFps, 0.5, -1},       {RenderOption::kShowFps, 0, 0},
        {RenderOption::kKeepCursor, 1, -1},      {RenderOption::kBilinear, -1, -1},
        {RenderOption::kVSync, 7, -1},
    };
    for (const Case& c : cases) {
        Game::Graphics::clsGraphics g;
        g.SetOptions(c.option, c.value);
        EXPECT_EQ(g.GetOptions(c.option), c.stored) << static_cast<int>(c.option) << " " << c.value;
    }
}

// The numbers are what the menu and the shell have always passed: a name never moves.
TEST(clsGraphicsOptions, EachNameKeepsItsNumber) {
    const std::pair<RenderOption, std::int32_t> cases[] = {
        {RenderOption::kWidth, 0},       {RenderOption::kHeight, 1},
        {RenderOption::kDepth, 2},       {RenderOption::kZBuffer, 3},
        {RenderOption::kMinZBits, 4},    {RenderOption::kTripleBuffering, 5},
        {RenderOption::kBilinear, 6},    {RenderOption::kAnisotropic, 7},
        {RenderOption::kPoint, 8},       {RenderOption::kTextureDepth, 9},
        {RenderOption::kVSync, 10},      {RenderOption::kShowFps, 11},
        {RenderOption::kKeepCursor, 12},
    };
    // Fatal, because the loop indexes kRenderOptions with numbers up to 12.
    ASSERT_EQ(std::size(Game::Graphics::kRenderOptions), std::size(cases));
    for (const auto& [option, number] : cases) {
        EXPECT_EQ(static_cast<std::int32_t>(option), number);
        EXPECT_EQ(Game::Graphics::kRenderOptions[number], option) << number;
        // Written by number, read by name, and the other way round.
        Game::Graphics::clsGraphics g;
        // A numeric option keeps the 7 while a switch turns it into -1, so the check below asks
        // for non-zero, which suits both kinds.
        g.SetOptions(number, 7);
        EXPECT_NE(g.GetOptions(option), 0.0) << number;
        g.SetOptions(option, 0);
        EXPECT_EQ(g.GetOptions(number), 0.0) << number;
    }
}

TEST(clsGraphicsOptions, UnknownOptionsChangeNothingAndReadZero) {
    Game::Graphics::clsGraphics g;
    // The nearest numbers outside the list: 13 above and -1 below.
    const std::int32_t past = static_cast<std::int32_t>(RenderOption::kKeepCursor) + 1;
    const std::int32_t before = static_cast<std::int32_t>(RenderOption::kWidth) - 1;
    for (RenderOption option : Game::Graphics::kRenderOptions) {
        EXPECT_EQ(g.GetOptions(option), 0.0) << static_cast<int>(option);
    }
    g.SetOptions(past, 5);
    g.SetOptions(before, 5);
    for (RenderOption option : Game::Graphics::kRenderOptions) {
        EXPECT_EQ(g.GetOptions(option), 0.0) << static_cast<int>(option);
    }
    EXPECT_EQ(g.GetOptions(past), 0.0);
    EXPECT_EQ(g.GetOptions(before), 0.0);
}

TEST(clsGraphicsOptions, RenderDeviceCodes) {
    Game::Graphics::clsGraphics g;
    EXPECT_EQ(g.GetRenderDevice(), "");
    const std::pair<int, const char*> cases[] = {{0, "IID_IDirect3DRefDevice"},
                                                 {1, "IID_IDirect3DRGBDevice"},
                                                 {2, "IID_IDirect3DHALDevice"},
                                                 {3, "IID_IDirect3DTnLHalDevice"}};
    for (const auto& [code, id] : cases) {
        g.SetRenderDevice(code);
        EXPECT_EQ(g.GetRenderDevice(), id);
    }
    // Neither code is known, so the choice left by the loop's last round, code 3, must survive
    // both calls.
    g.SetRenderDevice(4);
    g.SetRenderDevice(-1);
    EXPECT_EQ(g.GetRenderDevice(), "IID_IDirect3DTnLHalDevice");
}

}  // namespace
