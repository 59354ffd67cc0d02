#pragma once
// meshpress's model data files as mesh groups the model viewer draws like a .x file's: one
// group per object (split where an object has more triangles than 16-bit indices reach),
// white, with the object's texture looked up in the model's folder.
//
// The file keeps 3ds Max's axes (z up, front faces turning counter-clockwise) and its
// texture v (0 at the bottom). The viewer turns them into the game's: z becomes the height
// (y) and y the depth, each triangle's corners B and C trade places, so its front face turns
// clockwise as Direct3D's do, and v is flipped. Each triangle gets its own flat normal.

#include <filesystem>
#include <vector>

#include "Base/Result.h"
#include "Formats/ModelDataFile.h"
#include "Game/Graphics/MeshGroup.h"
#include "Platform/Display/Display.h"
#include "Platform/Display/Device.h"

namespace Game::Graphics {

struct ModelDataMesh {
    std::vector<MeshGroup> groups;
    Platform::Display::Vector3 minimum, maximum;  // the bounding box, in the game's axes
};

// The most triangles one group holds: its vertices, three a triangle plus the spare entry,
// are numbered by 16-bit indices.
inline constexpr std::size_t kModelDataGroupTriangles = 21844;

// The groups of `objects`, read from the file `file` (whose folder holds the textures).
// Textures are built on `directDraw` for `device`; one that cannot be built leaves its group
// untextured. Fails (BadValue) when no object holds a triangle.
Base::Result<ModelDataMesh> MeshFromModelData(const std::filesystem::path& file,
                                              const std::vector<Formats::ModelObject>& objects,
                                              Platform::Display::Display& directDraw,
                                              const Platform::Display::Device& device);

}  // namespace Game::Graphics
