/*
 * Writes a QImage to disk as one of several picture kinds, for tests that need real files to read.
 * WritePicture turns the picture into 32-bit RGB and picks an encoder by kind. The BMP and GIF
 * encoders build the whole file in a string, which is then written in one go, while JPEG and PNG
 * go through Qt's own writers. The 8-bit BMPs and the GIF share Palette, which turns pixels into
 * colour indices. Problems show up as GoogleTest failures, as nothing is returned to the caller.
 */
#include "HeightMap/tests/PictureFiles.h"

#include "Platform/ToolUi/PathText.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace HeightMap::Tests {

namespace {

using Platform::ToolUi::ToQString;

// Low byte first, as both BMP and GIF store numbers; bits above the 16th are dropped.
void Put16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
    // The low half goes first to keep the order little-endian: 2835, or 0x0B13, becomes 13 0B 00
    // 00.
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The picture's colours as palette indices; fails when it has more than 256 colours.
std::vector<QRgb> Palette(const QImage& picture, std::vector<int>& indices) {
    std::map<QRgb, int> index;
    std::vector<QRgb> palette;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = picture.pixel(x, y) | 0xFF000000u;
            // Emplace leaves a known colour's entry alone, so a repeated colour gets its first
            // index back: red, blue, red gives 0, 1, 0. Indices are appended row by row from the
            // top, the layout that Bmp relies on.
            auto [it, added] = index.emplace(colour, static_cast<int>(palette.size()));
            if (added) palette.push_back(colour);
            indices.push_back(it->second);
        }
    }
    // This records a failure but does not stop; the palette is returned whatever its size.
    EXPECT_LE(palette.size(), 256u) << "too many colours for a palette picture";
    return palette;
}

// Lays out the file header, the info header, the palette if there is one, and the rows. The grey
// flag matters only at 8 bits.
std::string Bmp(const QImage& picture, int bits, bool grey) {
    std::vector<int> indices;
    std::vector<QRgb> palette;
    if (bits == 8) {
        palette = Palette(picture, indices);
        if (grey) {
            // A greyscale bitmap: the palette is the 256 greys, the index is the grey.
            for (QRgb& colour : palette)
                EXPECT_TRUE(qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour));
            // Must run before the palette is cleared, as it looks up each grey there. If entry 1
            // is grey 90, index 1 becomes 90, which is also its place in the new palette.
            for (int& i : indices) i = qRed(palette[static_cast<std::size_t>(i)]);
            palette.clear();
            for (int g = 0; g < 256; ++g) palette.push_back(qRgb(g, g, g));
        }
    }
    const int width = picture.width();
    const int height = picture.height();
    // BMP rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes, so 12.
    const int rowBytes = (width * bits / 8 + 3) / 4 * 4;
    // Where the pixels start: 54 without a palette, 54 + 256 * 4 = 1078 with the 256 greys.
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size()) * 4;
    std::string out = "BM";
    Put32(out, offset + static_cast<std::uint32_t>(rowBytes * height));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    // A positive height tells readers that the bottom row comes first, so it has to agree with the
    // row loop below.
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(bits));
    Put32(out, 0);  // BI_RGB: 16 bits are 5-5-5
    Put32(out, static_cast<std::uint32_t>(rowBytes * height));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(palette.size()));
    Put32(out, 0);
    // Four bytes an entry, blue first, matching the size counted into the offset.
    for (QRgb colour : palette) {
        out.push_back(static_cast<char>(qBlue(colour)));
        out.push_back(static_cast<char>(qGreen(colour)));
        out.push_back(static_cast<char>(qRed(colour)));
        out.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {  // bottom-up rows
        std::string row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = picture.pixel(x, y);
            switch (bits) {
                case 8:
                    row.push_back(
                        static_cast<char>(indices[static_cast<std::size_t>(y * width + x)]));
                    break;
                case 16:
                    // Each channel keeps its top five bits: 200, 100, 50 becomes 25, 12, 6. The
                    // low three bits are lost, so colours may not read back exactly.
                    Put16(row, static_cast<unsigned>((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 |
                                                     (qBlue(c) >> 3)));
                    break;
                default:
                    row.push_back(static_cast<char>(qBlue(c)));
                    row.push_back(static_cast<char>(qGreen(c)));
                    row.push_back(static_cast<char>(qRed(c)));
                    if (bits == 32) row.push_back(0);
            }
        }
        row.resize(static_cast<std::size_t>(rowBytes), '\0');
        out += row;
    }
    return out;
}

// GIF's LZW without compression: every pixel is sent as a literal 9-bit code, with a clear
// code often enough that the code width never grows.
std::string Gif(const QImage& picture) {
    std::vector<int> indices;
    std::vector<QRgb> palette = Palette(picture, indices);
    // The header always declares 256 entries, so a smaller palette is filled up with black.
    palette.resize(256, qRgb(0, 0, 0));
    std::string out = "GIF89a";
    Put16(out, static_cast<unsigned>(picture.width()));
    Put16(out, static_cast<unsigned>(picture.height()));
    out.push_back(static_cast<char>(0xF7));  // global colour table of 256 entries
    out.push_back(0);
    out.push_back(0);
    for (QRgb colour : palette) {
        out.push_back(static_cast<char>(qRed(colour)));
        out.push_back(static_cast<char>(qGreen(colour)));
        out.push_back(static_cast<char>(qBlue(colour)));
    }
    out.push_back(',');
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<unsigned>(picture.width()));
    Put16(out, static_cast<unsigned>(picture.height()));
    out.push_back(0);
    // With 8 bits a literal is 0 to 255, which puts the clear code at 256, the end code at 257 and
    // the first code width at 9 bits.
    out.push_back(8);  // minimum code size

    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    std::string data;
    std::uint32_t bitBuffer = 0;
    int bitCount = 0;
    // Packs codes low bits first. The clear code sends byte 0x00 and leaves a single 1 bit; index
    // 3 then goes in above it and sends 0x07. At most 7 bits wait between calls, so the buffer
    // never holds more than 16.
    auto sendCode = [&](int code) {
        bitBuffer |= static_cast<std::uint32_t>(code) << bitCount;
        bitCount += 9;
        while (bitCount >= 8) {
            data.push_back(static_cast<char>(bitBuffer & 0xFF));
            bitBuffer >>= 8;
            bitCount -= 8;
        }
    };
    int sinceClear = 0;
    sendCode(kClear);
    for (int index : indices) {
        // A decoder adds a table entry for each literal after the first, starting at 258. After
        // 250 literals it has reached 506, still below 512, where codes would widen to 10 bits.
        if (sinceClear == 250) {
            sendCode(kClear);
            sinceClear = 0;
        }
        sendCode(index);
        ++sinceClear;
    }
    sendCode(kEnd);
    if (bitCount > 0) data.push_back(static_cast<char>(bitBuffer & 0xFF));
    // GIF data travels in blocks with a one-byte length, so 600 bytes go out as 255, 255 and 90.
    // The zero length after the loop ends the list.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        out.push_back(static_cast<char>(block.size()));
        out += block;
    }
    out.push_back(0);
    out.push_back(';');
    return out;
}

}  // namespace

const char* PictureKindName(PictureKind kind) {
    switch (kind) {
        case PictureKind::Bmp8Palette:
            return "Bmp8Palette";
        case PictureKind::Bmp8Grey:
            return "Bmp8Grey";
        case PictureKind::Bmp16:
            return "Bmp16";
        case PictureKind::Bmp24:
            return "Bmp24";
        case PictureKind::Bmp32:
            return "Bmp32";
        case PictureKind::Gif:
            return "Gif";
        case PictureKind::Jpeg:
            return "Jpeg";
        case PictureKind::Png:
            return "Png";
    }
    return "?";
}

// The BMP kinds share one extension through the default, so file names need the kind's name to
// stay distinct. A new kind also gets "bmp" unless it has its own case.
const char* PictureKindExtension(PictureKind kind) {
    switch (kind) {
        case PictureKind::Gif:
            return "gif";
        case PictureKind::Jpeg:
            return "jpg";
        case PictureKind::Png:
            return "png";
        default:
            return "bmp";
    }
}

void WritePicture(const std::filesystem::path& path, const QImage& picture, PictureKind kind) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    switch (kind) {
        case PictureKind::Bmp8Palette:
            Testing::WriteBytes(path, Bmp(rgb, 8, false));
            return;
        case PictureKind::Bmp8Grey:
            Testing::WriteBytes(path, Bmp(rgb, 8, true));
            return;
        case PictureKind::Bmp16:
            Testing::WriteBytes(path, Bmp(rgb, 16, false));
            return;
        case PictureKind::Bmp24:
            Testing::WriteBytes(path, Bmp(rgb, 24, false));
            return;
        case PictureKind::Bmp32:
            Testing::WriteBytes(path, Bmp(rgb, 32, false));
            return;
        case PictureKind::Gif:
            Testing::WriteBytes(path, Gif(rgb));
            return;
        case PictureKind::Jpeg:
            // JPEG is lossy, so pixels read back can differ slightly from the picture. A failed
            // ASSERT leaves only this function, and the calling test carries on.
            ASSERT_TRUE(rgb.save(ToQString(path), "JPG", 92));
            return;
        case PictureKind::Png:
            ASSERT_TRUE(rgb.save(ToQString(path), "PNG"));
            return;
    }
}

}  // namespace HeightMap::Tests
