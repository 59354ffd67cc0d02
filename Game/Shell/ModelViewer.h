#pragma once
// brassvolt --view-model FILE.x | MODEL.dat: a window that draws one model (a DirectX .x
// file, or a model data file of meshpress, told apart by their first bytes) on the game's own
// device set-up, spinning about the vertical through its centre by 0.01 rad a frame, scaled so that
// it fills most of the window, lit by one directional light from the upper left in front so
// that its shape shows even without a texture, with its texture repeated beyond 0..1. It
// runs until Escape (or the window is closed). The game's own mesh objects are not changed
// by any of this: the viewer draws the model's groups itself.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Display/Display.h"
#include "Platform/DisplayTypes/DisplayTypes.h"
#include "Game/Graphics/MeshGroup.h"

namespace Game::Shell {

inline constexpr float kViewerYawSpin = 0.01f;
// The share of the window's height (and width) the model reaches at its widest as it spins.
inline constexpr float kViewerFill = 0.8f;
// How far the game's start-up puts the eye from the origin, looking along +z.
inline constexpr float kViewerDistance = 30.0f;
// Towards the light, in the view's axes (x right, y up, z away from the eye): up, a little to
// the left and from in front, so the faces a box shows first each get a shade of their own.
inline constexpr Platform::Display::Vector3 kViewerLightTowards{-0.5f, 1.0f, -1.5f};
// The light's share that reaches faces turned away from it.
inline constexpr float kViewerAmbient = 0.25f;

// 0 when the viewer ran and was closed; 1 when the display could not open (the reason on
// stderr) or the model could not be read (the reason on stderr, after the message "error
// loading xfile", or "error loading model" for a model data file). A texture the model names
// that is missing or is no bitmap the game reads is said on stderr, and the first of them as
// a line over the model.
// `maxFrames` > 0 ends the viewer after that many frames (tests); `lastFrame`, when given,
// then receives the last frame drawn.
int RunModelViewer(const std::string& fileName, int maxFrames = 0,
                   Platform::Display::Frame* lastFrame = nullptr);

// The colour of that line.
inline constexpr std::int32_t kViewerNoticeColour = 255 + 256 * 224 + 65536 * 128;

// One text per texture file the groups name that has not been built: "<fileName>: the texture
// <file> is missing" or "... is not a bitmap the game reads".
std::vector<std::string> TextureProblems(const std::string& fileName,
                                         const std::vector<Game::Graphics::MeshGroup>& groups);

// The scale that makes the points, spun about the vertical through `centre`, reach
// kViewerFill of the game's 90 degree view (the same share of its width as of its height) at
// their widest, seen from kViewerDistance away. 1 when every point lies on the centre.
float FitScale(const std::vector<Platform::Display::Vector3>& points,
               const Platform::Display::Vector3& centre);

// The colour of a vertex of `material` whose normal, turned as the model is, is `normal`:
// the material's diffuse colour by the ambient share plus the light falling on the face,
// and its emissive colour; alpha the diffuse alpha.
Platform::Display::Color ViewerShade(const Platform::Display::Material& material,
                                     const Platform::Display::Vector3& normal);

}  // namespace Game::Shell
