#include "Platform/Display/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <deque>

#include "Platform/Display/GlCheck.h"
#include "Platform/Display/GlContextLife.h"
#include "Platform/Display/PixelFormats.h"

namespace Platform::Display {
namespace {

// Gives every keyed texel (alpha 0) the colour of its nearest unkeyed one, keeping its alpha.
// A filter blends the texels around a sample before the shader sees it: were the keyed ones
// still magenta, every edge of a keyed picture would come out with a magenta fringe, at any
// depth and with any filter but point sampling. Blending picture into picture leaves no
// trace. A texture all keyed stays as it is.
void FillKeyedColours(std::vector<std::uint32_t>& argb, const std::vector<bool>& keyed, int width,
                      int height) {
    std::vector<bool> done(keyed.size());
    std::deque<std::size_t> reached;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        if (!keyed[i]) {
            done[i] = true;
            reached.push_back(i);
        }
    }
    // Breadth first from every unkeyed texel at once: each keyed texel is reached first
    // from one of those nearest to it.
    while (!reached.empty()) {
        const std::size_t from = reached.front();
        reached.pop_front();
        const int x = static_cast<int>(from % static_cast<std::size_t>(width));
        const int y = static_cast<int>(from / static_cast<std::size_t>(width));
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const std::size_t to = static_cast<std::size_t>(ny) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(nx);
            if (done[to]) continue;
            done[to] = true;
            argb[to] = (argb[to] & 0xFF000000u) | (argb[from] & 0x00FFFFFFu);
            reached.push_back(to);
        }
    }
}

}  // namespace

Texture::~Texture() {
    if (glName_ != 0 && life_ && life_->Alive()) {
        GLuint name = glName_;
        glDeleteTextures(1, &name);
    }
}

std::shared_ptr<Texture> Texture::Create(const TextureDescription& description, int width,
                                         int height, std::vector<std::uint32_t> texels,
                                         std::shared_ptr<GlContextLife> life, std::string* error) {
    if (width <= 0 || height <= 0 ||
        texels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        Fail(error, "texture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " with " + std::to_string(texels.size()) + " texels");
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->format_ = description.format;
    texture->caps_ = description.caps;
    texture->caps2_ = description.caps2;
    texture->texels_ = std::move(texels);
    texture->life_ = std::move(life);
    if (texture->life_ && !texture->Upload(error)) return nullptr;
    return texture;
}

bool Texture::SetColorKey(std::uint32_t flags, std::uint32_t key) {
    if ((flags & DDCKEY_SRCBLT) == 0) return false;
    colorKey_ = key;
    return life_ ? Upload(nullptr) : true;
}

std::vector<std::uint32_t> Texture::RgbaTexels() const {
    // The GL copy holds exactly the colours the texture's format can hold, widened to
    // 8 bits, and alpha 0 on keyed texels: the shader discards those while keying is on.
    std::vector<std::uint32_t> argb(texels_.size());
    std::vector<bool> keyed(texels_.size());
    bool anyKeyed = false;
    for (std::size_t i = 0; i < texels_.size(); ++i) {
        argb[i] = UnpackTexel(texels_[i], format_);
        if (colorKey_ && texels_[i] == *colorKey_) {
            argb[i] &= 0x00FFFFFF;
            keyed[i] = true;
            anyKeyed = true;
        }
    }
    if (anyKeyed) FillKeyedColours(argb, keyed, width_, height_);
    std::vector<std::uint32_t> rgba(texels_.size());
    for (std::size_t i = 0; i < argb.size(); ++i) {
        // GL wants bytes R, G, B, A in memory.
        rgba[i] = ((argb[i] >> 16) & 0xFF) | (argb[i] & 0xFF00) | ((argb[i] & 0xFF) << 16) |
                  (argb[i] & 0xFF000000);
    }
    return rgba;
}

bool Texture::Upload(std::string* error) {
    if (!life_->Alive()) return Fail(error, "texture upload after the display was closed");
    if (glName_ == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glName_ = name;
    }
    const std::vector<std::uint32_t> rgba = RgbaTexels();
    opaque_ = std::all_of(rgba.begin(), rgba.end(),
                          [](std::uint32_t texel) { return (texel >> 24) == 0xFF; });
    ++revision_;
    life_->Touch();
    glBindTexture(GL_TEXTURE_2D, glName_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    const std::string glError = GlErrorText("texture upload");
    if (!glError.empty()) return Fail(error, glError);
    return true;
}

}  // namespace Platform::Display
