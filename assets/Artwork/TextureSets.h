#pragma once
// The terrain's texture sets: 32 x 256 bitmaps of eight 32 x 32 tiles each. Within one set
// every tile shares its outer pixels with the set's ground, so tile rows can be mixed freely
// on the map; the rows differ in what lies on the ground (flowers, stones, cracks, ice).

#include "assets/Artwork/NamedImage.h"

namespace Artwork {

// grass.bmp, rock.bmp, sand.bmp, snow.bmp, water.bmp, earth.bmp, road.bmp.
ImageList BuildTextureSets();

}  // namespace Artwork
