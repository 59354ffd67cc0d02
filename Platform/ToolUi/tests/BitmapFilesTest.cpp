// The test fixtures' bitmap writer, read back by the tools' picture loader.
#include <gtest/gtest.h>

#include <vector>

#include "testing/BitmapFiles.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PictureLoader.h"
#include "testing/TempDir.h"

namespace {

// Gives neighbouring pixels different colours, so swapped rows, columns or channels show up: (0,
// 0) is 0x102030, (1, 0) is 0x204060 and (0, 1) is 0x1A2B3C. The mask keeps the 24 bits the file
// stores.
std::uint32_t PixelAt(int x, int y) {
    return static_cast<std::uint32_t>(0x102030 * (x + 1) + 0x0A0B0C * y) & 0xFFFFFF;
}

// A failed load is recorded with its reason and gives a null image, so the caller's size check
// then ends the test. EXPECT is used because ASSERT cannot return from a function with a result.
QImage Load(const std::filesystem::path& file) {
    Base::Result<QImage> picture = Platform::ToolUi::LoadPicture(Platform::ToolUi::ToQString(file));
    EXPECT_TRUE(picture.ok()) << picture.status().text;
    return picture ? std::move(*picture) : QImage();
}

TEST(BitmapFiles, EverySizeReadsBackPixelForPixel) {
    Testing::TempDir dir;
    // Widths 1 to 5 cover every row padding of 24-bit rows.
    const struct { int width, height; } sizes[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {7, 9}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) pixels.push_back(PixelAt(x, y));
        const auto file = dir / ("p" + std::to_string(size.width) + ".bmp");
        ASSERT_TRUE(Testing::WriteBitmap(file, size.width, size.height, pixels));
        // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16, so the
        // 5 x 4 file is 54 + 16 * 4 = 118 bytes long.
        const std::size_t rowBytes = (static_cast<std::size_t>(size.width) * 3 + 3) / 4 * 4;
        EXPECT_EQ(std::filesystem::file_size(file),
                  54 + rowBytes * static_cast<std::size_t>(size.height));
        const QImage picture = Load(file);
        ASSERT_EQ(picture.size(), QSize(size.width, size.height));
        // pixel() also returns alpha in the top byte, which the mask removes before comparing.
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                EXPECT_EQ(picture.pixel(x, y) & 0xFFFFFFu, PixelAt(x, y)) << x << "," << y;
    }
}

TEST(BitmapFiles, AMismatchedPixelCountWritesNothing) {
    Testing::TempDir dir;
    // Three pixels are given where 2 x 2 needs four.
    EXPECT_FALSE(Testing::WriteBitmap(dir / "short.bmp", 2, 2, {0, 0, 0}));
    EXPECT_FALSE(Testing::WriteBitmap(dir / "empty.bmp", 0, 1, {}));
    EXPECT_FALSE(std::filesystem::exists(dir / "short.bmp"));
    // The pixel count is right here; the write fails because the folder does not exist.
    EXPECT_FALSE(Testing::WriteBitmap(dir / "missing" / "p.bmp", 1, 1, {0}));
}

TEST(BitmapFiles, ATextureSetIsEightTilesTopToBottom) {
    Testing::TempDir dir;
    const auto file = dir / "set.bmp";
    // Each pixel spells out its own place: tile in red, x in green, y in blue. Tile 3 at (5, 17)
    // is 0x030511 and is expected at row 32 * 3 + 17 = 113.
    ASSERT_TRUE(Testing::WriteTextureSet(file, [](int tile, int x, int y) {
        return static_cast<std::uint32_t>(tile << 16 | x << 8 | y);
    }));
    const QImage picture = Load(file);
    ASSERT_EQ(picture.size(), QSize(32, 256));
    for (int tile = 0; tile < 8; ++tile) {
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{31, 0}, std::pair{5, 17}, std::pair{31, 31}}) {
            EXPECT_EQ(picture.pixel(x, 32 * tile + y) & 0xFFFFFFu,
                      static_cast<std::uint32_t>(tile << 16 | x << 8 | y))
                << tile << ": " << x << "," << y;
        }
    }
}

}  // namespace
