#pragma once
// Picture files made by the tests, in every kind the height map generator reads. BMP and GIF
// are written byte by byte so each BMP depth and the GIF really are what the case names
// (Qt writes neither 16-bit BMPs nor GIFs).

#include <QImage>
#include <QString>

#include <filesystem>

namespace HeightMap::Tests {

enum class PictureKind { Bmp8Palette, Bmp8Grey, Bmp16, Bmp24, Bmp32, Gif, Jpeg, Png };

const char* PictureKindName(PictureKind kind);
// "bmp", "gif", "jpg" or "png".
const char* PictureKindExtension(PictureKind kind);

// Writes picture (RGB32) to path. The palette kinds need at most 256 colours (Bmp8Grey:
// greys only); Bmp16 keeps 5 bits a channel, Jpeg loses detail. Fails the test on error.
void WritePicture(const std::filesystem::path& path, const QImage& picture, PictureKind kind);

}  // namespace HeightMap::Tests
