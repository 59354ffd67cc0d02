#pragma once
// The front end's bitmaps: the logo over the menu and the three parts of the menu window
// frame. The logo and the window's top and bottom keep their outside in pure magenta, the
// game's colour key; no drawn pixel may come out as magenta even at 16 bits per pixel.

#include "assets/Artwork/NamedImage.h"

namespace Artwork {

// Logo.bmp 256 x 128, WindowTop.bmp 256 x 16, WindowMiddle.bmp 256 x 8,
// WindowBottom.bmp 256 x 16.
ImageList BuildMenuArtwork();

}  // namespace Artwork
