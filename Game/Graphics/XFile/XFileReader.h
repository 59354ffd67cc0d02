#pragma once
// Reads a DirectX .x file (text, binary or compressed) into plain groups of vertices and
// faces, the way the retained-mode mesh builder presents a model: one group per material,
// positions as the file has them (Direct3D's left-handed axes, faces in the file's turning
// order), normals generated afresh with a crease angle of 0.785 rad, and each group's
// colour, material and texture name. The reader is Assimp; nothing of it leaks out of here.

#include "Base/Result.h"
#include "Platform/DisplayTypes/DisplayTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Game::Graphics::XFile {

inline constexpr float kCreaseAngle = 0.785f;  // radians

struct ModelGroup {
    std::vector<Platform::Display::Vertex> vertices;
    // Each face's corners (vertex numbers into `vertices`), in the file's order; a face may
    // have any number of corners, so lines and points come through as they are.
    std::vector<std::vector<std::uint32_t>> faces;
    Platform::Display::ColorValue colour;                       // the face colour, alpha included
    Platform::Display::ColorValue ambient, specular, emissive;  // alpha 1
    float power = 0;
    std::string textureName;  // as the file writes it; empty without a texture
    // One colour a vertex where the file gives them (MeshVertexColors), else empty.
    std::vector<Platform::Display::ColorValue> vertexColours;
};

struct Model {
    std::vector<ModelGroup> groups;
    Platform::Display::Vector3 minimum, maximum;  // the bounding box of every group's vertices
};

// The file's first object: the first mesh met in the file, in its own coordinates. When that
// gives no face to draw, the whole frame hierarchy instead, each mesh moved by its frames'
// transforms, as a frame added to a mesh builder is. Fails, with a text naming the file and
// the reason, when the file is missing or not a plain file (CannotOpen), cannot be read
// (CannotRead), or is no .x file, is refused by the count check or by Assimp, or holds nothing
// to draw (BadValue).
Base::Result<Model> ReadXFileModel(const std::filesystem::path& file);

}  // namespace Game::Graphics::XFile
