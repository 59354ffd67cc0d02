#pragma once
// The state a device keeps between calls, with Direct3D 7's defaults; shared by the GL
// device and the recording device so both start from the same values.

#include "Display/DisplayTypes.h"
#include "Display/Texture.h"

#include <map>
#include <memory>

namespace display {

struct DeviceState {
    DeviceState();

    bool IsKnownRenderState(RenderState state) const;
    bool IsKnownStageState(TextureStageState state) const;

    std::map<std::uint32_t, std::uint32_t> renderStates;
    std::map<std::uint32_t, std::uint32_t> stageStates;  // stage 0 only
    std::shared_ptr<Texture> texture;
    Matrix world, view, projection;
    Viewport viewport;
    Material material;
    bool inScene = false;
};

}  // namespace display
