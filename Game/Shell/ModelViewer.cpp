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
#include "Game/Graphics/ModelDataMesh.h"
#include "Game/Core/ShellRequests.h"
#include "Formats/ModelDataFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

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
        // The file's own vertex colour, where it has one, stands for the material's.
        Platform::Display::Material material = group.material;
        if (i < group.vertexColours.size()) material.diffuse = group.vertexColours[i];
        lit[i] = {v.x, v.y, v.z, 0, ViewerShade(material, n), 0, v.tu, v.tv};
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

namespace {

// The model as the viewer draws it, from a .x file (through the game's mesh object) or from
// meshpress's model data file, whichever the file's first bytes say it is.
struct ViewedModel {
    std::vector<Game::Graphics::MeshGroup> groups;
    Vector3 minimum, maximum;
};

bool IsModelDataFile(const std::string& fileName) {
    std::ifstream in(std::filesystem::path(fileName), std::ios::binary);
    std::string start(std::string_view(Formats::kModelDataHeader).size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    if (Formats::LooksLikeModelData(start)) return true;
    // A file of neither kind is refused by the reader its extension names.
    const std::string extension = std::filesystem::path(fileName).extension().string();
    return start.compare(0, 4, "xof ") != 0 && extension.size() == 4 &&
           (extension == ".dat" || extension == ".DAT" || extension == ".Dat");
}

std::optional<ViewedModel> LoadModel(const std::string& fileName,
                                     Platform::Display::Display& directDraw,
                                     Platform::Display::Device& device,
                                     Game::Graphics::clsXFile& mesh) {
    ViewedModel model;
    if (IsModelDataFile(fileName)) {
        const auto objects = Formats::ReadModelData(fileName);
        Base::Status status = objects.status();
        if (objects) {
            auto built = Game::Graphics::MeshFromModelData(fileName, *objects, directDraw, device);
            status = built.status();
            if (built) {
                model.groups = std::move(built->groups);
                model.minimum = built->minimum;
                model.maximum = built->maximum;
                return model;
            }
        }
        std::fprintf(stderr, "brassvolt: %s\n", status.text.c_str());
        Game::Core::ShowMessage("error loading model", "brassvolt");
        return std::nullopt;
    }
    if (!mesh.Load(directDraw, device, fileName)) {
        std::fprintf(stderr, "brassvolt: %s\n", mesh.LastError().c_str());
        return std::nullopt;
    }
    model.groups = mesh.Groups();
    mesh.GetMinExtent(model.minimum.x, model.minimum.y, model.minimum.z);
    mesh.GetMaxExtent(model.maximum.x, model.maximum.y, model.maximum.z);
    return model;
}

}  // namespace

std::vector<std::string> TextureProblems(const std::string& fileName,
                                         const std::vector<Game::Graphics::MeshGroup>& groups) {
    std::vector<std::string> problems;
    std::set<std::string> named;
    for (const Game::Graphics::MeshGroup& group : groups) {
        if (group.textureFile.empty() || group.texture || !named.insert(group.textureFile).second) {
            continue;
        }
        std::string host = group.textureFile;
        std::replace(host.begin(), host.end(), '\\', '/');
        std::error_code error;
        const bool there = std::filesystem::exists(host, error);
        problems.push_back(fileName + ": the texture " + host +
                           (there ? " is not a bitmap the game reads" : " is missing"));
    }
    return problems;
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
    const std::optional<ViewedModel> model =
        LoadModel(fileName, directDraw, device, *graphics.XFile());
    if (!model) {
        graphics.Terminate();
        return 1;
    }
    const std::vector<std::string> problems = TextureProblems(fileName, model->groups);
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "brassvolt: %s\n", problem.c_str());
    }
    // The window has room for one line: the first problem, and how many more stderr holds.
    std::string notice;
    if (!problems.empty()) {
        notice = problems.front().substr(fileName.size() + 2);
        if (problems.size() > 1) {
            notice += " (and " + std::to_string(problems.size() - 1) + " more, on stderr)";
        }
    }
    const Vector3 centre{(model->minimum.x + model->maximum.x) / 2,
                         (model->minimum.y + model->maximum.y) / 2,
                         (model->minimum.z + model->maximum.z) / 2};
    std::vector<Vector3> points;
    for (const Game::Graphics::MeshGroup& group : model->groups) {
        for (int i = 0; i < group.VertexCount(); ++i) {
            const auto& v = group.vertices[static_cast<std::size_t>(i)];
            points.push_back({v.x, v.y, v.z});
        }
    }
    const float scale = FitScale(points, centre);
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
            for (const Game::Graphics::MeshGroup& group : model->groups) {
                const std::vector<LVertex> lit = LitVertices(group, turn);
                device.SetTexture(0, group.texture);
                device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kFvfLVertex, lit.data(),
                                            group.VertexCount() + 1, group.indices.data(),
                                            group.IndexCount(), 0);
            }
            device.EndScene();
        }
        if (!notice.empty()) {
            graphics.SetTextFont("Verdana", 10, false, false, kViewerNoticeColour);
            directDraw.DrawText(8, 8, notice);
        }
        if (lastFrame != nullptr && frame + 1 == maxFrames)
            *lastFrame = directDraw.ReadBackBuffer();
        directDraw.Flip(DDFLIP_WAIT);
    }
    graphics.Terminate();
    return 0;
}

}  // namespace Game::Shell
