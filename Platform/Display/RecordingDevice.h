#pragma once
// A device that draws nothing and keeps every call it receives, in order, as text such as
// "DrawPrimitive 5 452 4" or "SetRenderState 27 1", for tests of call order. Its state
// starts at the same defaults as the GL device.

#include <string>
#include <vector>

#include "Platform/Display/Device.h"
#include "Platform/Display/DeviceState.h"

namespace Platform::Display {

class RecordingDevice final : public Device {
public:
    explicit RecordingDevice(std::string guid = kRgbDevice, int width = 640, int height = 480);

    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // The vertices of every draw, as the bytes received.
    const std::vector<std::vector<unsigned char>>& DrawnVertices() const { return vertices_; }
    const std::shared_ptr<Texture>& CurrentTexture() const { return state_.texture; }

    std::string Guid() const override { return guid_; }
    std::vector<PixelFormat> TextureFormats() const override;
    void SetTextureFormats(std::vector<PixelFormat> formats) { formats_ = std::move(formats); }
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
    std::string guid_;
    DeviceState state_;
    std::vector<PixelFormat> formats_;
    std::vector<std::string> calls_;
    std::vector<std::vector<unsigned char>> vertices_;
};

}  // namespace Platform::Display
