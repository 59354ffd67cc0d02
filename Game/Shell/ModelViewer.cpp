#include "Game/Shell/ModelViewer.h"

#include "Platform/Display/Matrices.h"
#include "Platform/Display/SdlVideo.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Graphics/clsMaths.h"
#include "Game/Graphics/clsXFile.h"
#include "Platform/Keyboard/DirectInputCodes.h"
#include "Platform/Keyboard/Keyboard.h"
#include "Platform/Process/QuitSignal.h"
#include "Game/Shell/frmMain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Game::Shell {
namespace {

using Platform::Display::Vector3;

// The nearest a point may come to the eye; the view's near plane is far closer.
constexpr float kNearest = 1.0f;

// How far from the view's centre (1 = the edge) the points reach at their widest as they
// spin, at this scale. Seen from distance d, a point at radius r from the axis and height h
// reaches r / sqrt(d^2 - r^2) sideways (where its line of sight grazes its circle) and
// h / (d - r) up or down (when it is nearest).
float Reach(const std::vector<Vector3>& points, const Vector3& centre, float scale) {
    float reach = 0;
    const float d = kViewerDistance;
    for (const Vector3& p : points) {
        const float x = (p.x - centre.x) * scale, z = (p.z - centre.z) * scale;
        const float r = std::sqrt(x * x + z * z);
        const float h = std::fabs(p.y - centre.y) * scale;
        reach = std::max({reach, r / std::sqrt(d * d - r * r), h / (d - r)});
    }
    return reach;
}

std::vector<Vector3> Positions(const Game::Graphics::clsXFile& mesh) {
    std::vector<Vector3> points;
    for (const Game::Graphics::MeshGroup& group : mesh.Groups()) {
        for (int i = 0; i < group.VertexCount(); ++i) {
            const auto& v = group.vertices[static_cast<std::size_t>(i)];
            points.push_back({v.x, v.y, v.z});
        }
    }
    return points;
}

// The model's world matrix: moved so its centre is at the origin, scaled, then turned.
Platform::Display::Matrix ViewerWorld(const Vector3& centre, float scale, float yaw) {
    using namespace Platform::Display;
    Matrix scaling = IdentityMatrix();
    scaling.m[0][0] = scaling.m[1][1] = scaling.m[2][2] = scale;
    return MatrixMultiply(TranslationMatrix(-centre.x, -centre.y, -centre.z),
                          MatrixMultiply(scaling, RotateYMatrix(yaw)));
}

// One group as lit vertices: the device has no lights of its own, so the viewer shades each
// vertex from its normal turned by `turn` (a rotation, row vectors as Direct3D's).
std::vector<Platform::Display::LVertex> LitVertices(const Game::Graphics::MeshGroup& group,
                                                    const Platform::Display::Matrix& turn) {
    std::vector<Platform::Display::LVertex> lit(group.vertices.size());
    for (std::size_t i = 0; i < group.vertices.size(); ++i) {
        const Platform::Display::Vertex& v = group.vertices[i];
        const Vector3 n{v.nx * turn.m[0][0] + v.ny * turn.m[1][0] + v.nz * turn.m[2][0],
                        v.nx * turn.m[0][1] + v.ny * turn.m[1][1] + v.nz * turn.m[2][1],
                        v.nx * turn.m[0][2] + v.ny * turn.m[1][2] + v.nz * turn.m[2][2]};
        lit[i] = {v.x, v.y, v.z, 0, ViewerShade(group.material, n), 0, v.tu, v.tv};
    }
    return lit;
}

}  // namespace

float FitScale(const std::vector<Vector3>& points, const Vector3& centre) {
    float radius = 0;
    for (const Vector3& p : points) {
        const float x = p.x - centre.x, y = p.y - centre.y, z = p.z - centre.z;
        radius = std::max(radius, std::sqrt(x * x + y * y + z * z));
    }
    if (radius <= 0) return 1.0f;
    // The reach grows with the scale; halve the range until it is found. No point may come
    // nearer the eye than kNearest, whatever the fill.
    float low = 0, high = (kViewerDistance - kNearest) / radius;
    if (Reach(points, centre, high) <= kViewerFill) return high;
    for (int step = 0; step < 40; ++step) {
        const float middle = (low + high) / 2;
        (Reach(points, centre, middle) < kViewerFill ? low : high) = middle;
    }
    return low;
}

Platform::Display::Color ViewerShade(const Platform::Display::Material& material,
                                     const Vector3& normal) {
    const Vector3& l = kViewerLightTowards;
    const float normalLength =
        std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    const float lightLength = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
    const float facing = normalLength > 0 ? (normal.x * l.x + normal.y * l.y + normal.z * l.z) /
                                                (normalLength * lightLength)
                                          : 0;
    const float light = kViewerAmbient + (1 - kViewerAmbient) * std::max(0.0f, facing);
    const auto channel = [light](float diffuse, float emissive) {
        return static_cast<std::uint32_t>(
            std::lround(std::clamp(diffuse * light + emissive, 0.0f, 1.0f) * 255));
    };
    const auto alpha =
        static_cast<std::uint32_t>(std::lround(std::clamp(material.diffuse.a, 0.0f, 1.0f) * 255));
    return (alpha << 24) | (channel(material.diffuse.r, material.emissive.r) << 16) |
           (channel(material.diffuse.g, material.emissive.g) << 8) |
           channel(material.diffuse.b, material.emissive.b);
}

int RunModelViewer(const std::string& fileName, int maxFrames,
                   Platform::Display::Frame* lastFrame) {
    using namespace Platform::Display;
    // The game's device as the start-up routine sets it, on the software renderer that every
    // machine has, in a window of the smallest display mode.
    SetWindowedDisplay(true);
    frmMain window;
    Game::Graphics::clsMaths maths;
    Game::Graphics::clsGraphics graphics;
    graphics.SetOptions(Game::Graphics::RenderOption::kWidth, 640);
    graphics.SetOptions(Game::Graphics::RenderOption::kHeight, 480);
    graphics.SetOptions(Game::Graphics::RenderOption::kDepth, 32);
    graphics.SetOptions(Game::Graphics::RenderOption::kZBuffer, 1);
    graphics.SetOptions(Game::Graphics::RenderOption::kBilinear, 1);
    graphics.SetOptions(Game::Graphics::RenderOption::kTextureDepth, 16);
    graphics.SetOptions(Game::Graphics::RenderOption::kKeepCursor,
                        1);  // the viewer is a window: keep the cursor
    graphics.SetRenderDevice(1);
    graphics.SetGameWindow(&window.Window());
    if (!graphics.Initialise(maths)) {
        std::fprintf(stderr, "brassvolt: the display could not open: %s\n",
                     graphics.LastError().c_str());
        return 1;
    }
    Display& directDraw = *graphics.Display();
    Device& device = *graphics.Device();
    Game::Graphics::clsXFile& mesh = *graphics.XFile();
    if (!mesh.Load(directDraw, device, fileName)) {
        std::fprintf(stderr, "brassvolt: %s\n", mesh.LastError().c_str());
        graphics.Terminate();
        return 1;
    }
    Vector3 minimum, maximum;
    mesh.GetMinExtent(minimum.x, minimum.y, minimum.z);
    mesh.GetMaxExtent(maximum.x, maximum.y, maximum.z);
    const Vector3 centre{(minimum.x + maximum.x) / 2, (minimum.y + maximum.y) / 2,
                         (minimum.z + maximum.z) / 2};
    const float scale = FitScale(Positions(mesh), centre);
    // A skin laid out beyond 0..1 repeats, as the tools that made it showed it; the game
    // clamps its own textures.
    device.SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_WRAP);

    Platform::Keyboard::Keyboard keys;
    for (int frame = 0; maxFrames <= 0 || frame < maxFrames; ++frame) {
        if (!PumpMessages() || Platform::Process::QuitSignal() != 0) break;
        keys.Refresh();
        if (keys.IsDown(Platform::Keyboard::DIK_ESCAPE)) break;
        const float yaw = kViewerYawSpin * static_cast<float>(frame);
        // A frame that cannot be drawn is skipped, as the game's own frames are.
        device.Clear({{0, 0, directDraw.Width(), directDraw.Height()}},
                     D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        if (device.BeginScene()) {
            device.SetTransform(D3DTRANSFORMSTATE_WORLD, ViewerWorld(centre, scale, yaw));
            const Matrix turn = RotateYMatrix(yaw);
            for (const Game::Graphics::MeshGroup& group : mesh.Groups()) {
                const std::vector<LVertex> lit = LitVertices(group, turn);
                device.SetTexture(0, group.texture);
                device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kFvfLVertex, lit.data(),
                                            group.VertexCount() + 1, group.indices.data(),
                                            group.IndexCount(), 0);
            }
            device.EndScene();
        }
        if (lastFrame != nullptr && frame + 1 == maxFrames)
            *lastFrame = directDraw.ReadBackBuffer();
        directDraw.Flip(DDFLIP_WAIT);
    }
    graphics.Terminate();
    return 0;
}

}  // namespace Game::Shell
