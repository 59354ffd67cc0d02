#pragma once
// The wall of the front end's tunnel: riveted steel panels with brass trim. The bitmap
// covers one wall strip of one segment (u along the tunnel, v across the strip), so its
// left edge meets its right edge and its top edge meets either edge of the next strip:
// every edge is half of a frame.

#include "assets/Artwork/NamedImage.h"

namespace Artwork {

// Tunnel_wall.bmp, 256 x 128.
NamedImage BuildTunnelWall();

}  // namespace Artwork
