#pragma once
// One material group of a mesh object, ready for the device: an indexed triangle list of
// plain vertices (format 274), its material and its texture.
//
// Both lists keep one spare entry at the end, as the game's growable lists always have: a
// list holding n entries is n + 1 long, so its highest index equals n.

#include "Platform/DisplayTypes/DisplayTypes.h"
#include "Platform/Display/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Game::Graphics {

struct MeshGroup {
    std::vector<std::uint16_t> indices{0};
    std::vector<Platform::Display::Vertex> vertices{Platform::Display::Vertex{}};
    Platform::Display::Material material;
    std::shared_ptr<Platform::Display::Texture> texture;
    std::string textureFile;  // the model's folder followed by the texture's name
    // The file's own colour of each vertex (no spare entry), empty when it gives none. The
    // game's device draws plain vertices without them; the model viewer shades with them.
    std::vector<Platform::Display::ColorValue> vertexColours;

    int IndexCount() const { return static_cast<int>(indices.size()) - 1; }
    int VertexCount() const { return static_cast<int>(vertices.size()) - 1; }
};

}  // namespace Game::Graphics
