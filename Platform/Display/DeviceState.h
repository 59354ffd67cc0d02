#pragma once
// The state a device keeps between calls, with Direct3D 7's defaults; shared by the GL
// device and the recording device so both start from the same values.

#include <map>
#include <memory>
#include <string>

#include "Platform/DisplayTypes/DisplayTypes.h"
#include "Platform/Display/Texture.h"

namespace Platform::Display {

struct DeviceState {
    DeviceState();

    bool IsKnownRenderState(RenderState state) const;
    bool IsKnownStageState(TextureStageState state) const;

    // Each returns an error text, empty on success, so both devices report alike.
    std::string SetRender(RenderState state, std::uint32_t value);
    std::string SetStage(int stage, TextureStageState state, std::uint32_t value);
    std::string SetTransform(TransformType type, const Matrix& matrix);
    std::uint32_t Render(RenderState state) const;
    std::uint32_t Stage(int stage, TextureStageState state) const;
    Matrix Transform(TransformType type) const;

    std::map<std::uint32_t, std::uint32_t> renderStates;
    std::map<std::uint32_t, std::uint32_t> stageStates;  // stage 0 only
    std::shared_ptr<Texture> texture;
    Matrix world, view, projection;
    Viewport viewport;
    Material material;
    bool inScene = false;
};

}  // namespace Platform::Display
