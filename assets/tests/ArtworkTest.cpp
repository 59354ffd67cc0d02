// The artwork in the program directory's textures/: every bitmap the game and the tools open
// by name, at its size, as a 24-bit BMP, keyed where the game keys it, and texture sets whose
// tiles join without a seam.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path kTextures = std::filesystem::path(BRASSVOLT_PROGRAM_DIR) / "textures";

constexpr QRgb kMagenta = 0xFFFF00FF;

// Bits per pixel from the BMP header, or 0 for a file that is not a BMP.
int BitsPerPixel(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[30] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    if (header[0] != 'B' || header[1] != 'M') return 0;
    return header[28] | (header[29] << 8);
}

// A colour the game's 16-bit textures would turn into the key (RGB565 magenta).
bool ReadsAsKey(QRgb colour) {
    return (qRed(colour) >> 3) == 31 && (qGreen(colour) >> 2) == 0 && (qBlue(colour) >> 3) == 31;
}

struct Bitmap {
    const char* name;
    int width;
    int height;
    bool keyed;  // drawn with the magenta colour key
};

const Bitmap kBitmaps[] = {
    {"Logo.bmp", 256, 128, true},         {"WindowTop.bmp", 256, 16, true},
    {"WindowMiddle.bmp", 256, 8, false},  {"WindowBottom.bmp", 256, 16, true},
    {"Tunnel_wall.bmp", 256, 128, false}, {"grass.bmp", 32, 256, false},
    {"rock.bmp", 32, 256, false},         {"sand.bmp", 32, 256, false},
    {"snow.bmp", 32, 256, false},         {"water.bmp", 32, 256, false},
    {"earth.bmp", 32, 256, false},        {"road.bmp", 32, 256, false},
};

class ArtworkBitmap : public testing::TestWithParam<Bitmap> {};

TEST_P(ArtworkBitmap, IsA24BitBmpOfItsSizeKeyedOnlyWhereTheGameKeysIt) {
    const Bitmap& bitmap = GetParam();
    const std::filesystem::path path = kTextures / bitmap.name;
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_EQ(BitsPerPixel(path), 24) << path;

    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(path.string()), "BMP")) << path;
    EXPECT_EQ(image.width(), bitmap.width);
    EXPECT_EQ(image.height(), bitmap.height);

    int keyPixels = 0;
    int nearKey = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y) | 0xFF000000;
            if (colour == kMagenta)
                ++keyPixels;
            else if (ReadsAsKey(colour))
                ++nearKey;
        }
    }
    // Keyed pictures have a see-through part; no drawn pixel may vanish with it at 16 bits.
    if (bitmap.keyed)
        EXPECT_GT(keyPixels, 0);
    else
        EXPECT_EQ(keyPixels, 0);
    EXPECT_EQ(nearKey, 0);
}

INSTANTIATE_TEST_SUITE_P(Textures, ArtworkBitmap, testing::ValuesIn(kBitmaps),
                         [](const testing::TestParamInfo<Bitmap>& info) {
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

// Mean colour difference between column (or row) a of tile p and column b of tile q.
double EdgeDifference(const QImage& set, int tileP, int tileQ, bool across, int a, int b) {
    double sum = 0;
    for (int i = 0; i < 32; ++i) {
        const QRgb p = across ? set.pixel(a, tileP * 32 + i) : set.pixel(i, tileP * 32 + a);
        const QRgb q = across ? set.pixel(b, tileQ * 32 + i) : set.pixel(i, tileQ * 32 + b);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
               std::abs(qBlue(p) - qBlue(q));
    }
    return sum / 32.0;
}

class TextureSet : public testing::TestWithParam<const char*> {};

// Any tile row may lie beside any other on the map, and beside itself. Where two tiles meet
// the colours change no more than they do between neighbouring columns inside the tiles at
// the same place of an 8-pixel repeat (the road's cobbles lie in courses of 8; for the other
// sets these are just columns inside). Tiles cut from one texture at different offsets fail
// this by a wide margin.
TEST_P(TextureSet, EveryTwoTilesMeetWithoutASeam) {
    QImage set;
    ASSERT_TRUE(set.load(QString::fromStdString((kTextures / GetParam()).string()), "BMP"));
    ASSERT_EQ(set.size(), QSize(32, 256));
    for (const bool across : {true, false}) {
        double inside = 0;
        for (int tile = 0; tile < 8; ++tile)
            for (const int c : {7, 15, 23})
                inside += EdgeDifference(set, tile, tile, across, c, c + 1);
        inside /= 8 * 3;
        for (int p = 0; p < 8; ++p) {
            for (int q = 0; q < 8; ++q) {
                EXPECT_LE(EdgeDifference(set, p, q, across, 31, 0), 1.25 * inside + 2.0)
                    << GetParam() << ": tile " << p << " then tile " << q
                    << (across ? " side by side" : " one above the other");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Textures, TextureSet,
                         testing::Values("grass.bmp", "rock.bmp", "sand.bmp", "snow.bmp",
                                         "water.bmp", "earth.bmp", "road.bmp"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
