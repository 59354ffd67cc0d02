#pragma once
// The game drops every texel of pure magenta. These helpers turn a picture drawn with an
// alpha channel into a keyed one: coverage under half becomes the key, the rest opaque.

#include <QImage>

namespace Artwork {

inline constexpr QRgb kColourKey = 0xFFFF00FF;

// An opaque 24-bit-ready copy of picture with its transparent part in the key colour.
QImage ApplyColourKey(const QImage& picture);

// True when colour would read as the key once textures are reduced to RGB565.
bool LooksLikeKey(QRgb colour);

}  // namespace Artwork
