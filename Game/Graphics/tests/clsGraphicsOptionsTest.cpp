#include <gtest/gtest.h>

#include "Graphics/clsGraphics.h"

namespace {

TEST(clsGraphicsOptions, StorageTypesRoundingAndTheBooleanRule) {
    struct Case {
        std::int32_t option;
        double value;
        double stored;
    };
    const Case cases[] = {
        {0, 800.5, 800},   {0, 801.5, 802}, {0, -3.2, -3}, {1, 600.4, 600}, {1, 767.6, 768},
        {2, 16.5, 16},     {2, 300, 255},   {2, -5, 0},    {9, 31.5, 32},   {4, 24.5, 24},
        {4, 70000, 32767}, {3, 2, -1},      {3, 0, 0},     {5, -0.001, -1}, {11, 0.5, -1},
        {11, 0, 0},        {12, 1, -1},     {6, -1, -1},   {10, 7, -1},
    };
    for (const Case& c : cases) {
        graphics::clsGraphics g;
        g.SetOptions(c.option, c.value);
        EXPECT_EQ(g.GetOptions(c.option), c.stored) << c.option << " " << c.value;
    }
}

TEST(clsGraphicsOptions, UnknownOptionsChangeNothingAndReadZero) {
    graphics::clsGraphics g;
    for (int option = 0; option < 13; ++option) EXPECT_EQ(g.GetOptions(option), 0.0) << option;
    g.SetOptions(13, 5);
    g.SetOptions(-1, 5);
    for (int option = 0; option < 13; ++option) EXPECT_EQ(g.GetOptions(option), 0.0) << option;
    EXPECT_EQ(g.GetOptions(13), 0.0);
}

TEST(clsGraphicsOptions, RenderDeviceCodes) {
    graphics::clsGraphics g;
    EXPECT_EQ(g.GetRenderDevice(), "");
    const std::pair<int, const char*> cases[] = {{0, "IID_IDirect3DRefDevice"},
                                                 {1, "IID_IDirect3DRGBDevice"},
                                                 {2, "IID_IDirect3DHALDevice"},
                                                 {3, "IID_IDirect3DTnLHalDevice"}};
    for (const auto& [code, id] : cases) {
        g.SetRenderDevice(code);
        EXPECT_EQ(g.GetRenderDevice(), id);
    }
    g.SetRenderDevice(4);
    g.SetRenderDevice(-1);
    EXPECT_EQ(g.GetRenderDevice(), "IID_IDirect3DTnLHalDevice");
}

}  // namespace
