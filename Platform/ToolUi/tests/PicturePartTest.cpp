#include "Platform/ToolUi/AreaAverage.h"
#include "Platform/ToolUi/BmpRows.h"
#include "Platform/ToolUi/ByteWindow.h"
#include "Platform/ToolUi/GifRows.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PictureEnd.h"
#include "Platform/ToolUi/PictureLoader.h"
#include "Platform/ToolUi/PicturePart.h"

#include "testing/TempDir.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QPainter>

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Platform::ToolUi::LoadPicture;
using Platform::ToolUi::LoadPictureCorner;
using Platform::ToolUi::LoadPictureFitted;
using Platform::ToolUi::ReadPictureSize;
using Platform::ToolUi::ToPath;
using Platform::ToolUi::ToQString;

const QSize kMap(200, 200);

// A PNG libpng writes as asked, for the kinds Qt does not write itself (grey of 1, 2 or 4
// bits, a transparent grey or colour, Adam7, 16 bits of every colour type): each sample of
// (x, y) differs from its neighbours', and at 16 bits the samples run through the values
// whose rounding to 8 bits is closest to a half.
struct PngKind {
    const char* name;
    int colourType;
    int bitDepth;
    bool transparent;  // a tRNS grey (or colour) that occurs in the picture
    bool interlaced;
    bool gamma =
        false;  // gAMA and cHRM chunks, as ImageMagick writes them: Qt keeps a colour space
};

int Channels(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;
    }
}

unsigned Sample(const PngKind& kind, int x, int y, int channel) {
    if (kind.bitDepth < 16) {
        const unsigned levels = (1U << kind.bitDepth);
        return channel == 0 ? static_cast<unsigned>(x * 7 + y * 3) % levels
                            : static_cast<unsigned>(x * y + channel * 50) % levels;
    }
    // Near n * 257 + 128 (where x / 257 is closest to n + 1/2), and anything else.
    const unsigned step = static_cast<unsigned>(x * 131 + y * 17 + channel * 89);
    return (step % 3 == 0) ? (step * 7919U) & 0xffffU
                           : ((step % 255) * 257 + 127 + step % 3) & 0xffffU;
}

bool WritePng(const std::filesystem::path& path, const PngKind& kind, int width, int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (kind.transparent) {
        // The colour of pixel (5, 5), so that some pixels are see-through.
        png_color_16 colour{};
        colour.gray = static_cast<png_uint_16>(Sample(kind, 5, 5, 0));
        colour.red = colour.gray;
        colour.green = static_cast<png_uint_16>(Sample(kind, 5, 5, 1));
        colour.blue = static_cast<png_uint_16>(Sample(kind, 5, 5, 2));
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (kind.gamma) {
        png_set_gAMA(png, info, 1 / 2.2);
        png_set_cHRM(png, info, 0.3127, 0.329, 0.64, 0.33, 0.3, 0.6, 0.15, 0.06);
    }
    png_write_info(png, info);
    png_set_packing(png);
    const int channels = Channels(kind.colourType);
    const int sampleBytes = kind.bitDepth == 16 ? 2 : 1;
    std::vector<png_byte> row(static_cast<std::size_t>(width * channels * sampleBytes));
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < channels; ++c) {
                    const unsigned value = Sample(kind, x, y, c);
                    const auto at = static_cast<std::size_t>((x * channels + c) * sampleBytes);
                    if (sampleBytes == 2) {  // big-endian, as PNG stores it
                        row[at] = static_cast<png_byte>(value >> 8);
                        row[at + 1] = static_cast<png_byte>(value);
                    } else {
                        row[at] = static_cast<png_byte>(value);
                    }
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// A run-length BMP (RLE8, or RLE4 when fourBits) of pixel(x, y) (a colour index, below 16
// for RLE4) over a grey colour table: runs where the pixels repeat, literal groups where
// they do not. At file row jumpRow (rows are stored bottom-up; -1: none) the codes jump:
// from the row's middle by 3 right and 1 up (the skipped pixels stay unwritten), or from
// its start by one whole row when jumpWholeRow.
struct RleBmpKind {
    bool fourBits;
    int jumpRow = -1;
    bool jumpWholeRow = false;
};

std::string RleBmp(int width, int height, const RleBmpKind& kind,
                   const std::function<int(int x, int y)>& pixel) {
    std::string data;
    const auto put = [&data](unsigned a, unsigned b) {
        data += static_cast<char>(a);
        data += static_cast<char>(b);
    };
    const auto packed = [&kind](int value) {
        return static_cast<unsigned>(kind.fourBits ? value << 4 | value : value);
    };
    int x = 0;
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        if (row == kind.jumpRow && kind.jumpWholeRow && x == 0) {
            put(0, 2), put(0, 1);
            continue;
        }
        while (x < width) {
            if (row == kind.jumpRow && !kind.jumpWholeRow && x >= width / 2) {
                put(0, 2), put(3, 1);
                x += 3;
                break;
            }
            int run = 1;
            while (x + run < width && run < 255 && pixel(x + run, y) == pixel(x, y)) ++run;
            if (run >= 3) {
                put(static_cast<unsigned>(run), packed(pixel(x, y)));
                x += run;
                continue;
            }
            // A literal group up to the next run of three (at least three pixels long).
            int end = x;
            while (end < width && end - x < 254 &&
                   !(end + 2 < width && pixel(end, y) == pixel(end + 1, y) &&
                     pixel(end, y) == pixel(end + 2, y)))
                ++end;
            if (end - x < 3) {
                for (; x < end; ++x) put(1, packed(pixel(x, y)));
                continue;
            }
            const int count = end - x;
            put(0, static_cast<unsigned>(count));
            std::string bytes;
            for (int i = 0; i < count; ++i) {
                const int value = pixel(x + i, y);
                if (!kind.fourBits) {
                    bytes += static_cast<char>(value);
                } else if (i % 2 == 0) {
                    bytes += static_cast<char>(value << 4);
                } else {
                    bytes.back() = static_cast<char>(bytes.back() | value);
                }
            }
            if (bytes.size() % 2) bytes += '\0';
            data += bytes;
            x = end;
        }
        if (x >= width || row != kind.jumpRow) {
            put(0, 0);  // end of line
            x = 0;
        }
    }
    put(0, 1);  // end of bitmap
    const int colours = kind.fourBits ? 16 : 256;
    std::string header(14 + 40, '\0');
    const auto little = [&header](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            header[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    };
    header[0] = 'B', header[1] = 'M';
    const auto pixelsAt = static_cast<std::uint32_t>(header.size() + 4 * colours);
    little(2, pixelsAt + static_cast<std::uint32_t>(data.size()));
    little(10, pixelsAt);
    little(14, 40);
    little(18, static_cast<std::uint32_t>(width));
    little(22, static_cast<std::uint32_t>(height));
    header[26] = 1;
    header[28] = static_cast<char>(kind.fourBits ? 4 : 8);
    little(30, kind.fourBits ? 2 : 1);
    little(34, static_cast<std::uint32_t>(data.size()));
    little(46, static_cast<std::uint32_t>(colours));
    for (int i = 0; i < colours; ++i) {
        const int grey = i * 255 / (colours - 1);
        header += static_cast<char>(grey);
        header += static_cast<char>(255 - grey);
        header += static_cast<char>(grey / 2);
        header += '\0';
    }
    return header + data;
}

// A GIF of pixel(x, y) (a colour index below 1 << bits), LZW-compressed as encoders do
// (the table grows to 12-bit codes and is cleared when full, unless keepFullTable), with a
// global colour table or a local one, a transparent index (-1: none), and the picture inset
// in a larger screen or marked interlaced (rows stored in order all the same) if asked.
struct GifKind {
    int bits = 8;
    int transparent = -1;
    bool localTable = false;
    bool inset = false;
    bool interlaced = false;
    bool keepFullTable = false;
};

std::string LzwGif(int width, int height, const GifKind& kind,
                   const std::function<int(int x, int y)>& pixel) {
    const int codeSize = std::max(2, kind.bits);
    const int clear = 1 << codeSize;
    std::string data;
    std::uint32_t buffer = 0;
    int bitCount = 0;
    int codeWidth = codeSize + 1;
    const auto put = [&](int code) {
        buffer |= static_cast<std::uint32_t>(code) << bitCount;
        bitCount += codeWidth;
        while (bitCount >= 8) {
            data += static_cast<char>(buffer & 0xff);
            buffer >>= 8;
            bitCount -= 8;
        }
    };
    std::map<std::pair<int, int>, int> table;
    int next = clear + 2;
    put(clear);
    int current = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int index = pixel(x, y);
            if (current < 0) {
                current = index;
                continue;
            }
            const auto found = table.find({current, index});
            if (found != table.end()) {
                current = found->second;
                continue;
            }
            put(current);
            if (next < 4096) {
                table[{current, index}] = next++;
                if (next > (1 << codeWidth) && codeWidth < 12) ++codeWidth;
            } else if (!kind.keepFullTable) {
                put(clear);
                table.clear();
                next = clear + 2;
                codeWidth = codeSize + 1;
            }
            current = index;
        }
    }
    put(current);
    put(clear + 1);
    if (bitCount > 0) data += static_cast<char>(buffer & 0xff);

    const auto little16 = [](int value) {
        return std::string{static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    };
    std::string table3;
    for (int i = 0; i < (1 << kind.bits); ++i) {
        table3 += static_cast<char>(i * 37);
        table3 += static_cast<char>(255 - i * 11);
        table3 += static_cast<char>(i * 5);
    }
    const char tableFlags = static_cast<char>(0x80 | (kind.bits - 1));
    const int screenWidth = kind.inset ? width + 3 : width;
    const int screenHeight = kind.inset ? height + 2 : height;
    std::string gif = "GIF89a" + little16(screenWidth) + little16(screenHeight);
    gif += kind.localTable ? '\0' : tableFlags;
    gif += std::string("\x00\x00", 2);
    if (!kind.localTable) gif += table3;
    if (kind.transparent >= 0) {
        gif += std::string("\x21\xf9\x04\x01\x00\x00", 6);
        gif += static_cast<char>(kind.transparent);
        gif += '\0';
    }
    gif += '\x2c' + little16(kind.inset ? 2 : 0) + little16(kind.inset ? 1 : 0) + little16(width) +
           little16(height);
    gif += static_cast<char>((kind.localTable ? tableFlags : 0) | (kind.interlaced ? 0x40 : 0));
    if (kind.localTable) gif += table3;
    gif += static_cast<char>(codeSize);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, data.size() - at);
        gif += static_cast<char>(length);
        gif += data.substr(at, length);
    }
    return gif + std::string("\x00\x3b", 2);
}

// A picture with something different in every pixel of its corner and beyond it.
QImage Pattern(QSize size, QImage::Format format) {
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            picture.setPixel(x, y,
                             qRgba((x * 5) & 255, (y * 3) & 255, (x + y) & 255, (x * y) & 255));
        }
    }
    return picture.convertToFormat(format);
}

QImage Expected(const QString& path, QSize corner) {
    Base::Result<QImage> whole = LoadPicture(path);
    if (!whole) return {};
    QImage expected = whole->convertToFormat(QImage::Format_RGB32)
                          .copy(QRect(QPoint(0, 0), whole->size().boundedTo(corner)));
    // Qt's reader also records the colour space of a gAMA or cHRM chunk, which QImage's ==
    // compares; the maps read only the pixels, and those must be the same.
    expected.setColorSpace(QColorSpace());
    return expected;
}

TEST(PicturePart, TheCornerIsWhatTheWholePictureHoldsThere) {
    Testing::TempDir dir;
    std::vector<QString> files;
    const PngKind kinds[] = {
        {"grey1", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey2", PNG_COLOR_TYPE_GRAY, 2, false, false},
        {"grey4-trns", PNG_COLOR_TYPE_GRAY, 4, true, false},
        {"grey8-trns", PNG_COLOR_TYPE_GRAY, 8, true, false},
        {"grey1-trns", PNG_COLOR_TYPE_GRAY, 1, true, false},
        {"grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"grey8-adam7", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"rgba8-adam7", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true},
        {"grey4-trns-adam7", PNG_COLOR_TYPE_GRAY, 4, true, true},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"grey16-trns", PNG_COLOR_TYPE_GRAY, 16, true, false},
        {"grey-alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"rgb16-trns", PNG_COLOR_TYPE_RGB, 16, true, false},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"rgb8-trns", PNG_COLOR_TYPE_RGB, 8, true, false},
        {"grey16-adam7", PNG_COLOR_TYPE_GRAY, 16, false, true},
        {"rgba16-adam7", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, true},
        {"grey16-gamma", PNG_COLOR_TYPE_GRAY, 16, false, false, true},
        {"rgb16-gamma", PNG_COLOR_TYPE_RGB, 16, false, false, true},
        {"grey8-gamma", PNG_COLOR_TYPE_GRAY, 8, false, false, true},
    };
    for (const QSize size : {QSize(260, 230), QSize(150, 420), QSize(90, 60)}) {
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        for (const PngKind& kind : kinds) {
            const auto path = dir / (std::string(kind.name) + "-" + tag.toStdString() + ".png");
            ASSERT_TRUE(WritePng(path, kind, size.width(), size.height())) << kind.name;
            files.push_back(ToQString(path));
        }
        // What Qt writes: RGB, RGBA, palettes with and without alpha, 1 bit, 16-bit grey.
        const struct {
            const char* name;
            QImage::Format format;
            const char* type;
        } written[] = {
            {"rgb", QImage::Format_RGB32, "PNG"},
            {"rgba", QImage::Format_ARGB32, "PNG"},
            {"palette", QImage::Format_Indexed8, "PNG"},
            {"mono", QImage::Format_Mono, "PNG"},
            {"grey16", QImage::Format_Grayscale16, "PNG"},
            {"grey8", QImage::Format_Grayscale8, "PNG"},
            {"rgb", QImage::Format_RGB32, "JPG"},
            {"grey8", QImage::Format_Grayscale8, "JPG"},
            {"rgb", QImage::Format_RGB888, "BMP"},
            {"palette", QImage::Format_Indexed8, "BMP"},
            {"argb", QImage::Format_ARGB32, "BMP"},
            {"mono", QImage::Format_Mono, "BMP"},
        };
        for (const auto& w : written) {
            const QString path = ToQString(dir / w.name) + "-" + tag + "." + w.type;
            QImage picture = Pattern(size, w.format);
            if (w.format == QImage::Format_Indexed8) {
                // Some entries see-through, so the colour table carries alpha.
                QList<QRgb> table = picture.colorTable();
                for (qsizetype i = 0; i < table.size(); i += 3) table[i] &= 0x00ffffffU;
                picture.setColorTable(table);
            }
            ASSERT_TRUE(picture.save(path, w.type)) << path.toStdString();
            files.push_back(path);
        }
        // A top-down BMP (a negative height, rows stored from the top): the 24-bit one turned.
        const std::string bmp =
            Testing::ReadBytes(ToPath(ToQString(dir / "rgb") + "-" + tag + ".BMP"));
        const auto little = [&bmp](std::size_t at) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at]) |
                                              static_cast<unsigned char>(bmp[at + 1]) << 8 |
                                              static_cast<unsigned char>(bmp[at + 2]) << 16 |
                                              static_cast<unsigned char>(bmp[at + 3]) << 24);
        };
        const std::size_t at = little(10);
        const std::size_t stride = (static_cast<std::size_t>(size.width()) * 3 + 3) / 4 * 4;
        std::string turned = bmp.substr(0, at);
        for (int y = size.height() - 1; y >= 0; --y)
            turned += bmp.substr(at + static_cast<std::size_t>(y) * stride, stride);
        const std::uint32_t negative = static_cast<std::uint32_t>(-size.height());
        for (int i = 0; i < 4; ++i)
            turned[22 + static_cast<std::size_t>(i)] = static_cast<char>(negative >> (8 * i));
        Testing::WriteBytes(dir / ("topdown-" + tag.toStdString() + ".bmp"), turned);
        files.push_back(ToQString(dir / ("topdown-" + tag.toStdString() + ".bmp")));
        // Run-length BMPs, plain and with jumps below the corner's rows (and, taller than
        // the corner by far enough, one jumping from below into them).
        const auto pixel8 = [](int x, int y) {
            return x < 70 ? (x / 6 * 5 + y) % 256 : (x * 7 + y * 3) % 256;
        };
        const auto pixel4 = [](int x, int y) {
            return x % 50 < 20 ? (x / 4 + y) % 16 : (x * 3 + y) % 16;
        };
        std::vector<std::pair<std::string, RleBmpKind>> rle = {{"rle8", {false}}, {"rle4", {true}}};
        if (size.height() > 210) {
            rle.push_back({"rle8-jump", {false, 2}});
            rle.push_back({"rle4-jump", {true, 3}});
            rle.push_back({"rle8-jump-in", {false, size.height() - 201, true}});
        }
        // GIFs: plain ones are cut to their top rows, the others decoded whole.
        const std::pair<const char*, GifKind> gifs[] = {
            {"gif8", {}},
            {"gif2", {1}},
            {"gif4-trns", {4, 5}},
            {"gif6-local", {6, -1, true}},
            {"gif8-inset", {8, -1, false, true}},
            {"gif8-interlaced", {8, -1, false, false, true}},
            {"gif8-full-table", {8, -1, false, false, false, true}},
        };
        for (const auto& [name, kind] : gifs) {
            const int colours = 1 << kind.bits;
            const auto path = dir / (std::string(name) + "-" + tag.toStdString() + ".gif");
            Testing::WriteBytes(
                path, LzwGif(size.width(), size.height(), kind, [colours](int x, int y) {
                    return x % 40 < 25 ? (x / 3 + y / 2) % colours : (x * 7 + y * 3) % colours;
                }));
            files.push_back(ToQString(path));
        }
        for (const auto& [name, kind] : rle) {
            const auto path = dir / (name + "-" + tag.toStdString() + ".bmp");
            Testing::WriteBytes(path, RleBmp(size.width(), size.height(), kind,
                                             kind.fourBits ? std::function<int(int, int)>(pixel4)
                                                           : std::function<int(int, int)>(pixel8)));
            files.push_back(ToQString(path));
        }
    }
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const QImage expected = Expected(path, kMap);
        ASSERT_FALSE(expected.isNull());
        const Base::Result<Platform::ToolUi::PicturePart> corner = LoadPictureCorner(path, kMap);
        ASSERT_TRUE(corner.ok()) << corner.status().text;
        EXPECT_EQ(corner->whole, LoadPicture(path)->size());
        EXPECT_EQ(corner->picture.format(), QImage::Format_RGB32);
        EXPECT_EQ(corner->picture, expected);
    }
}

TEST(PicturePart, ARunLengthBmpsTopRowsAreCutOutUnlessItsCodesLeaveTheirRows) {
    const auto pixel = [](int x, int y) { return (x / 9 + y) % 256; };
    const auto cut = [&pixel](const RleBmpKind& kind) {
        const std::string bmp = RleBmp(300, 1000, kind, pixel);
        return Platform::ToolUi::BmpTopRows(
            QByteArray(bmp.data(), static_cast<qsizetype>(bmp.size())), 200);
    };
    // Only the codes of the top 200 rows (and the headers and colour table) are kept.
    const std::optional<QByteArray> plain = cut({false});
    ASSERT_TRUE(plain.has_value());
    EXPECT_LT(plain->size(), 14 + 40 + 1024 + 200 * 300);
    QImage top = QImage::fromData(*plain, "BMP");
    ASSERT_EQ(top.size(), QSize(300, 200));
    EXPECT_EQ(top.pixelIndex(17, 150), pixel(17, 150));
    // The walk over the codes through the file finds the same place.
    {
        const std::string whole = RleBmp(300, 1000, {false}, pixel);
        QByteArray bytes(whole.data(), static_cast<qsizetype>(whole.size()));
        QBuffer file(&bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(Platform::ToolUi::BmpTopRows(bytes, 200, &file), plain);
    }
    EXPECT_TRUE(cut({true, 500}).has_value());  // a jump below the top rows
    {
        // Without its end-of-bitmap code (the file cut short after the last row).
        std::string whole = RleBmp(300, 1000, {false}, pixel);
        whole.resize(whole.size() - 2);
        EXPECT_FALSE(Platform::ToolUi::BmpTopRows(
                         QByteArray(whole.data(), static_cast<qsizetype>(whole.size())), 200)
                         .has_value());
    }
    EXPECT_FALSE(cut({false, 799, true}).has_value());  // a jump from below into them
    // A run longer than its row: Qt's reader spreads it into the next row.
    std::string bmp = RleBmp(300, 1000, {false}, pixel);
    const std::size_t data = 14 + 40 + 1024;
    ASSERT_EQ(static_cast<unsigned char>(bmp[data]), 9);  // row 0's first run: 9 pixels
    bmp[data] = static_cast<char>(255);
    EXPECT_FALSE(Platform::ToolUi::BmpTopRows(
                     QByteArray(bmp.data(), static_cast<qsizetype>(bmp.size())), 200)
                     .has_value());
}

// A GIF's block structure (what the walk to its trailer reads): a colour table, an
// extension, one image of `blocks` full data sub-blocks, the trailer.
std::string GifBlocks(int blocks) {
    std::string gif = "GIF89a";
    gif += std::string("\x20\x01\x20\x01\xf7\x00\x00", 7);  // 288 x 288, 256 colours
    gif += std::string(768, '\x40');
    gif += std::string("\x21\xf9\x04\x00\x00\x00\x00\x00", 8);
    gif += std::string("\x2c\x00\x00\x00\x00\x20\x01\x20\x01\x00\x08", 11);
    for (int i = 0; i < blocks; ++i) gif += '\xff' + std::string(255, static_cast<char>(i));
    return gif + std::string("\x00\x3b", 2);
}

// The walk to a picture's end mark reads the file through a window of 64 KiB: every kind,
// whole and cut at many places (across the window's edges), ends alike in memory and so.
TEST(PicturePart, TheEndIsFoundAlikeInMemoryAndThroughTheFile) {
    Testing::TempDir dir;
    // Noise, so that every kind's file is several windows long.
    QImage picture(500, 400, QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            noise = noise * 1664525U + 1013904223U;
            picture.setPixel(x, y, 0xff000000U | noise >> 8);
        }
    }
    std::vector<std::pair<QByteArray, std::string>> files;
    for (const char* type : {"PNG", "JPG", "BMP"}) {
        const QString path = ToQString(dir / "p.") + type;
        ASSERT_TRUE(picture.save(path, type, 100)) << type;
        files.push_back({QByteArray(type).toLower(), Testing::ReadBytes(ToPath(path))});
    }
    files.push_back({"jpeg", files[1].second});
    files.push_back({"bmp", RleBmp(700, 300, {false}, [](int x, int y) { return (x * y) % 256; })});
    files.push_back({"gif", GifBlocks(1000)});
    for (const auto& [format, whole] : files) {
        SCOPED_TRACE(format.toStdString());
        ASSERT_GT(whole.size(), 3 * Platform::ToolUi::ByteWindow::kBlock);
        for (std::size_t keep = whole.size(); keep > 100; keep = keep * 7 / 8) {
            const QByteArray bytes(whole.data(), static_cast<qsizetype>(keep));
            QByteArray copy = bytes;
            QBuffer file(&copy);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const bool inMemory = Platform::ToolUi::ReachesPictureEnd(bytes, format);
            EXPECT_EQ(Platform::ToolUi::ReachesPictureEnd(file, format), inMemory) << keep;
            if (keep == whole.size()) {
                EXPECT_TRUE(inMemory);
            }
        }
    }
}

TEST(PicturePart, AGifsTopRowsAreCutOutOnlyWhereItsPictureDecodesPlainly) {
    const auto pixel = [](int x, int y) { return (x / 5 + y) % 256; };
    const auto cut = [&pixel](const GifKind& kind) {
        const std::string gif = LzwGif(300, 1000, kind, pixel);
        return Platform::ToolUi::GifTopRows(
            QByteArray(gif.data(), static_cast<qsizetype>(gif.size())), 200);
    };
    const std::optional<QByteArray> plain = cut({});
    ASSERT_TRUE(plain.has_value());
    const QImage top = QImage::fromData(*plain, "GIF").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(top.size(), QSize(300, 200));
    const std::string whole = LzwGif(300, 1000, {}, pixel);
    const QImage all =
        QImage::fromData(QByteArray(whole.data(), static_cast<qsizetype>(whole.size())), "GIF")
            .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(top, all.copy(0, 0, 300, 200));
    EXPECT_TRUE(cut({8, 3, true}).has_value());                         // transparency, local table
    EXPECT_FALSE(cut({8, -1, false, true}).has_value());                // inset in its screen
    EXPECT_FALSE(cut({8, -1, false, false, true}).has_value());         // interlaced
    EXPECT_FALSE(cut({8, -1, false, false, false, true}).has_value());  // a full table kept
    // Data that ends before the rows kept.
    std::string gif = LzwGif(300, 1000, {}, pixel);
    gif.resize(900);
    EXPECT_FALSE(Platform::ToolUi::GifTopRows(
                     QByteArray(gif.data(), static_cast<qsizetype>(gif.size())), 200)
                     .has_value());
}

TEST(PicturePart, FittingAveragesEachAreaTheResultPixelCovers) {
    Testing::TempDir dir;
    // 400 x 300 to 200 x 200: each result pixel is 2 x 1.5 source pixels.
    QImage picture(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x)
            picture.setPixel(x, y, qRgb(y % 3 == 0 ? 90 : 0, x % 2 ? 200 : 0, 7));
    }
    for (const char* type : {"PNG", "BMP"}) {
        SCOPED_TRACE(type);
        const QString path = ToQString(dir / "p.") + type;
        ASSERT_TRUE(picture.save(path, type));
        const Base::Result<Platform::ToolUi::PicturePart> fitted = LoadPictureFitted(path, kMap);
        ASSERT_TRUE(fitted.ok()) << fitted.status().text;
        EXPECT_EQ(fitted->whole, QSize(400, 300));
        ASSERT_EQ(fitted->picture.size(), kMap);
        // Rows 0..1.5 hold 1 of red 90 and 0.5 of 0: 60. Rows 1.5..3: 0.5 of 0, 1 of 0: 0.
        // Green is 0 and 200 side by side: 100 everywhere. Blue stays 7.
        EXPECT_EQ(fitted->picture.pixel(0, 0), qRgb(60, 100, 7));
        EXPECT_EQ(fitted->picture.pixel(199, 1), qRgb(0, 100, 7));
        EXPECT_EQ(fitted->picture.pixel(57, 198), qRgb(60, 100, 7));
    }
}

TEST(PicturePart, FittingAPictureReadRowByRowEqualsFittingItsWholeDecode) {
    Testing::TempDir dir;
    const PngKind kinds[] = {
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"grey16-trns-adam7", PNG_COLOR_TYPE_GRAY, 16, true, true},
        {"grey-alpha8-adam7", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, true},
    };
    for (const PngKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const auto path = dir / (std::string(kind.name) + ".png");
        ASSERT_TRUE(WritePng(path, kind, 450, 333));
        const Base::Result<QImage> whole = LoadPicture(ToQString(path));
        ASSERT_TRUE(whole.ok()) << whole.status().text;
        const QImage rgb = whole->convertToFormat(QImage::Format_RGB32);
        Platform::ToolUi::AreaAverage average(rgb.width(), rgb.height(), kMap);
        for (int y = 0; y < rgb.height(); ++y)
            average.AddRow(y, reinterpret_cast<const QRgb*>(rgb.constScanLine(y)));
        const Base::Result<Platform::ToolUi::PicturePart> fitted =
            LoadPictureFitted(ToQString(path), kMap);
        ASSERT_TRUE(fitted.ok()) << fitted.status().text;
        EXPECT_EQ(fitted->picture, average.Result());
    }
}

TEST(PicturePart, FittingASmallerPictureSpreadsEachPixelOverTheResultPixelsItCovers) {
    Testing::TempDir dir;
    // 100 x 50 to 200 x 200 (one side scaled up by 2, the other by 4), and 300 x 50 (down
    // across, up down the side): each result pixel takes the source pixels under it.
    for (const QSize size : {QSize(100, 50), QSize(300, 50)}) {
        SCOPED_TRACE(size.width());
        const QImage picture = Pattern(size, QImage::Format_RGB32);
        const QString path = ToQString(dir / "small.png");
        ASSERT_TRUE(picture.save(path, "PNG"));
        const Base::Result<Platform::ToolUi::PicturePart> fitted = LoadPictureFitted(path, kMap);
        ASSERT_TRUE(fitted.ok()) << fitted.status().text;
        for (int y = 0; y < 200; y += 7) {
            for (int x = 0; x < 200; x += 3) {
                if (size.width() == 100) {
                    ASSERT_EQ(fitted->picture.pixel(x, y), picture.pixel(x / 2, y / 4))
                        << x << "," << y;
                } else if (x % 2 == 0) {
                    // Result column x/2 of 1.5 source columns: columns 3x/2 (whole) and the
                    // next (half).
                    const QRgb a = picture.pixel(3 * x / 2, y / 4),
                               b = picture.pixel(3 * x / 2 + 1, y / 4);
                    const auto mean = [](int whole, int half) {
                        return (4 * whole + 2 * half + 3) / 6;
                    };
                    ASSERT_EQ(fitted->picture.pixel(x, y),
                              qRgb(mean(qRed(a), qRed(b)), mean(qGreen(a), qGreen(b)),
                                   mean(qBlue(a), qBlue(b))))
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(PicturePart, TheSizeIsReadFromTheHeaderAndBoundedBeforeDecoding) {
    Testing::TempDir dir;
    QImage small(30, 20, QImage::Format_RGB32);
    small.fill(Qt::white);
    ASSERT_TRUE(small.save(ToQString(dir / "small.png"), "PNG"));
    const Base::Result<QSize> size = ReadPictureSize(ToQString(dir / "small.png"));
    ASSERT_TRUE(size.ok()) << size.status().text;
    EXPECT_EQ(*size, QSize(30, 20));

    // A header promising 20000 x 20 pixels over the data of 30 x 20: refused by its size.
    std::string png = Testing::ReadBytes(dir / "small.png");
    const std::string header = png.substr(0, 33);  // signature and IHDR
    std::string huge = header;
    huge[16] = 0, huge[17] = 0, huge[18] = 0x4e, huge[19] = 0x20;  // width 20000
    const png_uint_32 crc =
        png_uint_32(crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17));
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    Testing::WriteBytes(dir / "huge.png", huge + png.substr(33));
    const QString path = ToQString(dir / "huge.png");
    for (const Base::Status& status :
         {ReadPictureSize(path).status(), LoadPictureCorner(path, kMap).status(),
          LoadPictureFitted(path, kMap).status(), LoadPicture(path).status()}) {
        EXPECT_EQ(status.code, Base::StatusCode::BadValue);
        EXPECT_NE(status.text.find("20000 x 20 pixels; a picture may be at most 16384 x 16384"),
                  std::string::npos)
            << status.text;
    }
}

TEST(PicturePart, APictureBeyondQtsDefaultAllocationLimitIsRead) {
    Testing::TempDir dir;
    // 6000 x 6000 at 32 bits is 144 MB, past the 128 MB Qt allows by default.
    QImage picture(6000, 6000, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    const QString path = ToQString(dir / "big.png");
    ASSERT_TRUE(picture.save(path, "PNG", 100));
    picture = QImage();
    const Base::Result<QImage> whole = LoadPicture(path);
    ASSERT_TRUE(whole.ok()) << whole.status().text;
    EXPECT_EQ(whole->size(), QSize(6000, 6000));
}

TEST(PicturePart, ACutFileIsRefusedOnEveryPath) {
    Testing::TempDir dir;
    const QImage picture = Pattern(QSize(300, 300), QImage::Format_RGB32);
    ASSERT_TRUE(picture.save(ToQString(dir / "p.png"), "PNG"));
    ASSERT_TRUE(picture.save(ToQString(dir / "p.bmp"), "BMP"));
    const auto index = [](int x, int y) { return (x / 3 + y) % 64; };
    // PNG, 24-bit BMP, RLE BMP and GIF, each taller than the corner so that it is cut out.
    const std::pair<const char*, std::string> kinds[] = {
        {"png", Testing::ReadBytes(dir / "p.png")},
        {"bmp", Testing::ReadBytes(dir / "p.bmp")},
        {"bmp", RleBmp(300, 300, {false}, index)},
        {"gif", LzwGif(300, 300, {6}, index)},
    };
    for (const auto& [type, bytes] : kinds) {
        // Without its last bytes (IEND, the last row, the end-of-bitmap code, the trailer),
        // and cut in the middle of its data.
        const std::size_t last = std::string(type) == "png" ? 12 : 2;
        for (const std::size_t keep : {bytes.size() - last, bytes.size() / 2}) {
            SCOPED_TRACE(std::string(type) + " " + std::to_string(keep));
            const auto cut = dir / (std::string("cut.") + type);
            Testing::WriteBytes(cut, bytes.substr(0, keep));
            const QString path = ToQString(cut);
            EXPECT_FALSE(LoadPictureCorner(path, kMap).ok());
            EXPECT_FALSE(LoadPictureFitted(path, kMap).ok());
            EXPECT_EQ(LoadPictureCorner(path, kMap).status().code, LoadPicture(path).status().code);
        }
    }
}

}  // namespace
