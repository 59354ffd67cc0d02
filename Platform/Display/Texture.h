#pragma once
// A device texture: pixels held in the texture's own pixel format (16 or 32 bits), so the
// colour key can be compared exactly as DirectDraw compares it, and a GL copy for drawing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/DisplayTypes/DisplayTypes.h"

namespace Platform::Display {

class GlContextLife;

struct TextureDescription {
    std::uint32_t caps = DDSCAPS_TEXTURE;
    std::uint32_t caps2 = 0;
    int width = 0;  // 0 with height 0: the bitmap's own size
    int height = 0;
    PixelFormat format;
};

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const PixelFormat& Format() const { return format_; }
    bool Managed() const { return (caps2_ & DDSCAPS2_TEXTUREMANAGE) != 0; }
    std::uint32_t Caps() const { return caps_; }
    // Texels in the pixel format, row by row from the top, one 32-bit word each.
    const std::vector<std::uint32_t>& Texels() const { return texels_; }
    std::optional<std::uint32_t> SourceColorKey() const { return colorKey_; }

    // Sets the source colour key, a pixel value in the texture's own format; the texels equal
    // to it are not drawn while colour keying is on.
    bool SetColorKey(std::uint32_t flags, std::uint32_t key);

    // The GL texture name (0 for a texture built without a device, as in tests).
    unsigned GlName() const { return glName_; }
    // Moves on whenever the GL copy is uploaded again (a colour key set), so copies of it
    // elsewhere know to follow.
    unsigned Revision() const { return revision_; }
    // The GL copy's texels as bytes R, G, B, A, rows from the top. Keyed texels have alpha 0
    // and the colour of the nearest texel that is not keyed, so that no filter blends the
    // key's colour into the picture; Texels() keeps the key itself.
    std::vector<std::uint32_t> RgbaTexels() const;
    // Every texel of the GL copy has alpha 1, so a colour-key test would discard none.
    bool Opaque() const { return opaque_; }

    // Builds a texture from texels already in `format`. `life` ties the GL copy to the
    // context; pass nullptr to keep the texture on the CPU side only.
    static std::shared_ptr<Texture> Create(const TextureDescription& description, int width,
                                           int height, std::vector<std::uint32_t> texels,
                                           std::shared_ptr<GlContextLife> life, std::string* error);

private:
    Texture() = default;
    bool Upload(std::string* error);

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_;
    std::uint32_t caps_ = 0;
    std::uint32_t caps2_ = 0;
    std::vector<std::uint32_t> texels_;
    std::optional<std::uint32_t> colorKey_;
    unsigned glName_ = 0;
    unsigned revision_ = 0;
    bool opaque_ = false;
    std::shared_ptr<GlContextLife> life_;
};

}  // namespace Platform::Display
