/*
 * Holds a device's render states, stage 0 texture states and transforms as plain values, without
 * calling GL. The constructor fills both maps, and the keys it puts there double as the list of
 * supported states: the setters refuse an absent key and so add none. Setters report trouble as
 * text, while the getters answer an unknown request with 0 or the identity matrix.
 */
#include "Platform/Display/DeviceState.h"

#include "Platform/Display/Matrices.h"

namespace Platform::Display {

DeviceState::DeviceState() {
    // Supporting another render state starts with an entry here; without one SetRender refuses it
    // and Render reads it as 0.
    renderStates = {
        {D3DRENDERSTATE_ZENABLE, D3DZB_TRUE},
        {D3DRENDERSTATE_FILLMODE, D3DFILL_SOLID},
        {D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD},
        {D3DRENDERSTATE_ZWRITEENABLE, 1},
        {D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE},
        {D3DRENDERSTATE_DESTBLEND, D3DBLEND_ZERO},
        {D3DRENDERSTATE_CULLMODE, D3DCULL_CCW},
        {D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRENDERSTATE_ALPHABLENDENABLE, 0},
        {D3DRENDERSTATE_FOGENABLE, 0},
        {D3DRENDERSTATE_SPECULARENABLE, 0},
        {D3DRENDERSTATE_FOGCOLOR, 0},
        {D3DRENDERSTATE_FOGSTART, 0},         // 0.0f
        {D3DRENDERSTATE_FOGEND, 0x3F800000},  // 1.0f
        {D3DRENDERSTATE_COLORKEYENABLE, 0},
        {D3DRENDERSTATE_LIGHTING, 1},
        {D3DRENDERSTATE_AMBIENT, 0},
        {D3DRENDERSTATE_FOGVERTEXMODE, D3DFOG_NONE},
    };
    stageStates = {
        {D3DTSS_ADDRESSU, D3DTADDRESS_WRAP},
        {D3DTSS_ADDRESSV, D3DTADDRESS_WRAP},
        {D3DTSS_MAGFILTER, D3DTFG_POINT},
        {D3DTSS_MINFILTER, D3DTFN_POINT},
    };
    world = view = projection = IdentityMatrix();
}

bool DeviceState::IsKnownRenderState(RenderState state) const {
    return renderStates.count(state) != 0;
}

bool DeviceState::IsKnownStageState(TextureStageState state) const {
    // D3DTSS_ADDRESS has no entry of its own; it is accepted as shorthand for the U and V pair.
    return state == D3DTSS_ADDRESS || stageStates.count(state) != 0;
}

std::string DeviceState::SetRender(RenderState state, std::uint32_t value) {
    if (!IsKnownRenderState(state)) {
        return "render state " + std::to_string(state) + " is not supported";
    }
    renderStates[state] = value;
    return {};
}

std::string DeviceState::SetStage(int stage, TextureStageState state, std::uint32_t value) {
    if (stage != 0) return "texture stage " + std::to_string(stage) + " is not offered";
    if (!IsKnownStageState(state)) {
        return "texture stage state " + std::to_string(state) + " is not supported";
    }
    // Both axes are overwritten, but a later write to D3DTSS_ADDRESSU alone leaves V as it was.
    if (state == D3DTSS_ADDRESS) {
        stageStates[D3DTSS_ADDRESSU] = value;
        stageStates[D3DTSS_ADDRESSV] = value;
    } else {
        stageStates[state] = value;
    }
    return {};
}

std::string DeviceState::SetTransform(TransformType type, const Matrix& matrix) {
    switch (type) {
        case D3DTRANSFORMSTATE_WORLD:
            world = matrix;
            return {};
        case D3DTRANSFORMSTATE_VIEW:
            view = matrix;
            return {};
        case D3DTRANSFORMSTATE_PROJECTION:
            projection = matrix;
            return {};
    }
    return "transform " + std::to_string(type) + " is not supported";
}

std::uint32_t DeviceState::Render(RenderState state) const {
    // Looked up with find, since operator[] would insert the missing key and so make an
    // unsupported state count as known.
    auto found = renderStates.find(state);
    return found == renderStates.end() ? 0 : found->second;
}

std::uint32_t DeviceState::Stage(int stage, TextureStageState state) const {
    if (stage != 0) return 0;
    // The combined address reads back as the U value, even if V has since been set differently.
    auto found = stageStates.find(state == D3DTSS_ADDRESS ? D3DTSS_ADDRESSU : state);
    return found == stageStates.end() ? 0 : found->second;
}

Matrix DeviceState::Transform(TransformType type) const {
    switch (type) {
        case D3DTRANSFORMSTATE_WORLD:
            return world;
        case D3DTRANSFORMSTATE_VIEW:
            return view;
        case D3DTRANSFORMSTATE_PROJECTION:
            return projection;
    }
    return IdentityMatrix();
}

}  // namespace Platform::Display
