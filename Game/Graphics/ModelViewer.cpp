/*
 * Opens the game's graphics in a window, loads one model, scales it to fit and draws it frame
 * after frame until the user leaves or the frame limit is reached. The order matters: the device
 * must exist before the mesh can load, and the extents must be read before FitScale can choose the
 * scale.
 */
#include "Game/Graphics/ModelViewer.h"

#include "Platform/Display/SdlVideo.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Graphics/clsMaths.h"
#include "Game/Graphics/clsXFile.h"
#include "Platform/Keyboard/DirectInputCodes.h"
#include "Platform/Keyboard/Keyboard.h"
#include "Game/Shell/QuitSignal.h"
#include "Game/Shell/frmMain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Game::Graphics {

// The bits of the corner number pick the maximum or minimum on each axis: corner 5 takes maximum
// x, minimum y and maximum z. Distance is taken from the origin, not the box's centre, because the
// model spins about the origin. A box from (-1,-2,-2) to (1,2,2) has radius 3 and scale 4; one
// with no size at the origin keeps scale 1.
float FitScale(const float minimum[3], const float maximum[3]) {
    float radius = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const float x = (corner & 1) != 0 ? maximum[0] : minimum[0];
        const float y = (corner & 2) != 0 ? maximum[1] : minimum[1];
        const float z = (corner & 4) != 0 ? maximum[2] : minimum[2];
        radius = std::max(radius, std::sqrt(x * x + y * y + z * z));
    }
    return radius > 0 ? 12.0f / radius : 1.0f;
}

int RunModelViewer(const std::string& fileName, int maxFrames) {
    using namespace Platform::Display;
    // The game's device as the start-up routine sets it, on the software renderer that every
    // machine has, in a window of the smallest display mode.
    SetWindowedDisplay(true);
    // Declared before graphics, which is handed a pointer into it below: locals are destroyed in
    // reverse order, so the window outlives its user.
    Game::Shell::frmMain window;
    clsMaths maths;
    clsGraphics graphics;
    graphics.SetOptions(RenderOption::kWidth, 640);
    graphics.SetOptions(RenderOption::kHeight, 480);
    graphics.SetOptions(RenderOption::kDepth, 32);
    graphics.SetOptions(RenderOption::kZBuffer, 1);
    graphics.SetOptions(RenderOption::kBilinear, 1);
    graphics.SetOptions(RenderOption::kTextureDepth, 16);
    graphics.SetOptions(RenderOption::kKeepCursor, 1);  // the viewer is a window: keep the cursor
    graphics.SetRenderDevice(1);
    graphics.SetGameWindow(&window.Window());
    if (!graphics.Initialise(maths)) {
        std::fprintf(stderr, "brassvolt: the display could not open: %s\n",
                     graphics.LastError().c_str());
        return 1;
    }
    // These references are taken only once Initialise has succeeded, and none is used after
    // Terminate.
    Display& directDraw = *graphics.Display();
    Device& device = *graphics.Device();
    clsXFile& mesh = *graphics.XFile();
    if (!mesh.Load(directDraw, device, fileName)) {
        std::fprintf(stderr, "brassvolt: %s\n", mesh.LastError().c_str());
        graphics.Terminate();
        return 1;
    }
    float minimum[3], maximum[3];
    mesh.GetMinExtent(minimum[0], minimum[1], minimum[2]);
    mesh.GetMaxExtent(maximum[0], maximum[1], maximum[2]);
    const float scale = FitScale(minimum, maximum);
    // One factor on all three axes keeps the model's proportions.
    mesh.AdjustScale(scale, scale, scale);
    mesh.YawSpin = kViewerYawSpin;

    Platform::Keyboard::Keyboard keys;
    // A limit of 0 or less runs until the user leaves; a limit of 3 draws frames 0, 1 and 2.
    for (int frame = 0; maxFrames <= 0 || frame < maxFrames; ++frame) {
        if (!PumpMessages() || Game::Shell::QuitSignal() != 0) break;
        keys.Refresh();
        if (keys.IsDown(Platform::Keyboard::DIK_ESCAPE)) break;
        // A frame that cannot be drawn is skipped, as the game's own frames are.
        device.Clear({{0, 0, directDraw.Width(), directDraw.Height()}},
                     D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        if (device.BeginScene()) {
            mesh.Render(device);
            device.EndScene();
        }
        directDraw.Flip(DDFLIP_WAIT);
    }
    // Closing the window, a quit signal, Escape and the frame limit all end up here, so each
    // counts as a normal end and returns 0.
    graphics.Terminate();
    return 0;
}

}  // namespace Game::Graphics
