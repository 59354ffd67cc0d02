#pragma once
// brassvolt --view-model FILE.x: a window that draws one model with the game's own device
// set-up and mesh object, spinning about y by 0.01 rad a frame and scaled to fit from its
// extents, until Escape (or the window is closed).

#include <string>

namespace Game::Graphics {

inline constexpr float kViewerYawSpin = 0.01f;

// 0 when the viewer ran and was closed; 1 when the display could not open (the reason on
// stderr) or the model could not be read (after the "error loading xfile" message).
// `maxFrames` > 0 ends the viewer after that many frames (tests).
int RunModelViewer(const std::string& fileName, int maxFrames = 0);

// The scale that makes a model with these extents fit the game's view while it spins about
// the origin: its farthest corner ends 12 units out, well inside the view 30 units away.
float FitScale(const float minimum[3], const float maximum[3]);

}  // namespace Game::Graphics
