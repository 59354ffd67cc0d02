#pragma once
// The device on OpenGL 3.3: one shader program that gives Direct3D 7's fixed-function
// picture for the three vertex layouts (see Device.h for the defaults it starts from).

#include <memory>
#include <string>

#include "Display/Device.h"
#include "Display/DeviceState.h"

namespace display {

class GlContextLife;

class GlDevice final : public Device {
public:
    static std::unique_ptr<GlDevice> Create(const std::string& guid,
                                            std::shared_ptr<GlContextLife> life,
                                            unsigned framebuffer, int width, int height,
                                            std::string* error);
    ~GlDevice() override;

    std::string Guid() const override { return guid_; }
    std::vector<PixelFormat> TextureFormats() const override;
    bool Clear(const std::vector<Rect>& rects, std::uint32_t flags, Color color, float z,
               std::uint32_t stencil) override;
    bool BeginScene() override;
    bool EndScene() override;
    bool SetRenderState(RenderState state, std::uint32_t value) override;
    std::uint32_t GetRenderState(RenderState state) const override;
    bool SetTextureStageState(int stage, TextureStageState state, std::uint32_t value) override;
    std::uint32_t GetTextureStageState(int stage, TextureStageState state) const override;
    bool SetTexture(int stage, std::shared_ptr<Texture> texture) override;
    bool SetTransform(TransformType type, const Matrix& matrix) override;
    Matrix GetTransform(TransformType type) const override;
    bool SetViewport(const Viewport& viewport) override;
    bool SetMaterial(const Material& material) override;
    bool DrawPrimitive(PrimitiveType type, std::uint32_t fvf, const void* vertices, int vertexCount,
                       std::uint32_t flags) override;
    bool DrawIndexedPrimitive(PrimitiveType type, std::uint32_t fvf, const void* vertices,
                              int vertexCount, const std::uint16_t* indices, int indexCount,
                              std::uint32_t flags) override;

private:
    GlDevice() = default;
    bool Prepare(PrimitiveType type, std::uint32_t fvf, const void* vertices, int vertexCount);
    void ApplyState(bool preTransformed);

    std::string guid_;
    std::shared_ptr<GlContextLife> life_;
    unsigned framebuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    DeviceState state_;
    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    unsigned sampler_ = 0;
    bool anisotropy_ = false;
};

}  // namespace display
