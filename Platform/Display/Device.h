#pragma once
// The Direct3D 7 immediate-mode device as the game uses it. Every call returns true on
// success; on false, LastError() says what failed. The GL device draws; the recording
// device (RecordingDevice.h) keeps the calls for tests of what is drawn in which order.
//
// Until a state is set, Direct3D 7's defaults hold: z-test on with less-or-equal and z
// writes, back faces (counter-clockwise on screen) culled, Gouraud shading, solid fill,
// lighting on, specular off, fog off, alpha blending off with ONE / ZERO, colour keying off;
// texture stage 0 with point filters and wrap addressing, modulating diffuse by the texture.

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/DisplayTypes/DisplayTypes.h"
#include "Platform/Display/Texture.h"

namespace Platform::Display {

class Device {
public:
    virtual ~Device() = default;

    // The identifier the device was created with (kRgbDevice, kHalDevice, ...).
    virtual std::string Guid() const = 0;
    // The texture formats offered, in list order.
    virtual std::vector<PixelFormat> TextureFormats() const = 0;

    virtual bool Clear(const std::vector<Rect>& rects, std::uint32_t flags, Color color, float z,
                       std::uint32_t stencil) = 0;
    virtual bool BeginScene() = 0;
    virtual bool EndScene() = 0;
    virtual bool SetRenderState(RenderState state, std::uint32_t value) = 0;
    // Fog start and end are floats passed through the same 32-bit slot.
    bool SetRenderStateFloat(RenderState state, float value) {
        return SetRenderState(state, std::bit_cast<std::uint32_t>(value));
    }
    virtual std::uint32_t GetRenderState(RenderState state) const = 0;
    virtual bool SetTextureStageState(int stage, TextureStageState state, std::uint32_t value) = 0;
    virtual std::uint32_t GetTextureStageState(int stage, TextureStageState state) const = 0;
    // nullptr clears the stage: the diffuse colour alone is drawn.
    virtual bool SetTexture(int stage, std::shared_ptr<Texture> texture) = 0;
    virtual bool SetTransform(TransformType type, const Matrix& matrix) = 0;
    virtual Matrix GetTransform(TransformType type) const = 0;
    virtual bool SetViewport(const Viewport& viewport) = 0;
    virtual bool SetMaterial(const Material& material) = 0;
    // `vertices` points at `vertexCount` records of the layout `fvf` names
    // (kFvfTLVertex, kFvfLVertex or kFvfVertex).
    virtual bool DrawPrimitive(PrimitiveType type, std::uint32_t fvf, const void* vertices,
                               int vertexCount, std::uint32_t flags) = 0;
    virtual bool DrawIndexedPrimitive(PrimitiveType type, std::uint32_t fvf, const void* vertices,
                                      int vertexCount, const std::uint16_t* indices, int indexCount,
                                      std::uint32_t flags) = 0;

    const std::string& LastError() const { return lastError_; }

protected:
    bool Failed(std::string text) {
        lastError_ = std::move(text);
        return false;
    }

private:
    std::string lastError_;
};

}  // namespace Platform::Display
