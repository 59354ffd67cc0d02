#include "Display/DeviceState.h"

#include "Display/Matrices.h"

namespace display {

DeviceState::DeviceState() {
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
        {D3DRENDERSTATE_FOGSTART, 0},                   // 0.0f
        {D3DRENDERSTATE_FOGEND, 0x3F800000},            // 1.0f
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
    return state == D3DTSS_ADDRESS || stageStates.count(state) != 0;
}

}  // namespace display
