#include "Platform/Display/Texture.h"

#include <epoxy/gl.h>

#include "Platform/Display/GlCheck.h"
#include "Platform/Display/GlContextLife.h"
#include "Platform/Display/PixelFormats.h"

namespace Platform::Display {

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
    std::vector<std::uint32_t> rgba(texels_.size());
    for (std::size_t i = 0; i < texels_.size(); ++i) {
        std::uint32_t argb = UnpackTexel(texels_[i], format_);
        if (colorKey_ && texels_[i] == *colorKey_) argb &= 0x00FFFFFF;
        // GL wants bytes R, G, B, A in memory.
        rgba[i] =
            ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16) | (argb & 0xFF000000);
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
