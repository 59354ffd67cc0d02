#include "Platform/Display/BitmapPixels.h"

#include <gtest/gtest.h>

#include "testing/BitmapFiles.h"
#include "testing/DisplayTestSupport.h"
#include "testing/TempDir.h"

namespace Platform::Display {
namespace {

// A 24-bit bitmap header declaring width x height, followed by only `pixelBytes` bytes.
std::string BitmapHeader(std::int32_t width, std::int32_t height, std::size_t pixelBytes) {
    std::string bytes = "BM";
    const auto put = [&bytes](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(54 + static_cast<std::uint32_t>(pixelBytes), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    bytes.append(pixelBytes, '\x40');
    return bytes;
}

TEST(BitmapPixels, HugeDeclaredSizesAreRefusedBeforeAnythingIsAllocated) {
    Testing::TempDir dir;
    struct Case {
        const char* name;
        std::int32_t width, height;
    };
    // The first came from fuzzing: 48 bytes of pixels under a header that made SDL ask for
    // ten gigabytes.
    for (const Case& c : {Case{"tall.bmp", 5, 0x27000003}, Case{"wide.bmp", 20000, 1},
                          Case{"top-down.bmp", 8000, -8000}}) {
        SCOPED_TRACE(c.name);
        Testing::WriteBytes(dir / c.name, BitmapHeader(c.width, c.height, 48));
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
        std::string error;
        EXPECT_FALSE(LoadBitmapPixels(dir / c.name, 0, 0, &width, &height, &pixels, &error));
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find("larger than any texture"), std::string::npos) << error;
    }
}

TEST(BitmapPixels, HugeOs2BitmapIsRefused) {
    // Found by fuzzing: an OS/2 header's 16-bit sizes are unsigned to SDL, so 0xFF02 x 0xFFFF
    // asked for eight gigabytes.
    Testing::TempDir dir;
    std::string bytes("BMJ\0\0\0\0\0\0\0\x1A\0\0\0", 14);
    bytes += std::string("\x0C\0\0\0\x02\xFF\xFF\xFF\x01\0\x18\0", 12);
    bytes += std::string(6, '\x55');
    Testing::WriteBytes(dir / "os2.bmp", bytes);
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::string error;
    EXPECT_FALSE(LoadBitmapPixels(dir / "os2.bmp", 0, 0, &width, &height, &pixels, &error));
    EXPECT_NE(error.find("larger than any texture"), std::string::npos) << error;
}

TEST(BitmapPixels, AFolderIsRefusedByName) {
    Testing::TempDir dir;
    std::filesystem::create_directories(dir / "folder.bmp");
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::string error;
    EXPECT_FALSE(LoadBitmapPixels(dir / "folder.bmp", 0, 0, &width, &height, &pixels, &error));
    EXPECT_NE(error.find("folder.bmp: is a folder"), std::string::npos) << error;
}

TEST(BitmapPixels, OrdinaryBitmapsStillLoad) {
    Testing::TempDir dir;
    ASSERT_TRUE(Testing::WriteBitmap(dir / "two.bmp", 2, 1, {0xFF0000, 0x0000FF}));
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::string error;
    ASSERT_TRUE(LoadBitmapPixels(dir / "two.bmp", 0, 0, &width, &height, &pixels, &error)) << error;
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF0000FFu}));
}

}  // namespace
}  // namespace Platform::Display
