/*
 * Turns a .x model into groups of vertices, indices, material and texture, and draws them under
 * one world matrix. Load checks the model that was read, builds the groups aside and swaps them in
 * at the end; Render draws nothing until a load has succeeded. The setters only change the
 * separate scale, orientation and position matrices, which Render combines for each draw. Each
 * group's vertex and index lists end in a spare entry that the Add helpers fill and renew.
 */
#include "Game/Graphics/clsXFile.h"

#include "Platform/Display/Matrices.h"
#include "Game/Graphics/XFile/XFileReader.h"
#include "Game/Core/ShellRequests.h"

#include <filesystem>
#include <limits>

namespace Game::Graphics {
namespace {

// The face data's vertex numbers must fit the device's 16-bit indices, and the list's spare
// entry is drawn as a vertex too.
constexpr std::size_t kMaxGroupVertices = std::numeric_limits<std::uint16_t>::max();

// Texture names in .x files are written with Windows separators.
std::filesystem::path HostPath(std::string text) {
    // Forward slashes are understood by Windows as well, so the result works on either kind of
    // host.
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    return std::filesystem::path(text);
}

}  // namespace

// With identity matrices a model that is loaded and drawn without further calls stands at the
// origin, unturned and at its own size.
clsXFile::clsXFile() {
    IdentityMatrix(orientation_);
    IdentityMatrix(position_);
    IdentityMatrix(scale_);
    IdentityMatrix(world_);
    groups_.resize(1);
}

// The separator stays on the result so that Load can append a texture name directly:
// "models/tank.x" gives "models/", and a bare "tank.x" gives an empty string.
std::string clsXFile::GetFolder(const std::string& fileName) {
    const auto last = fileName.find_last_of("\\/");
    return last == std::string::npos ? std::string() : fileName.substr(0, last + 1);
}

// Writes into the spare last entry and appends a new spare: a list {0} given 7 becomes {7, 0}. The
// list must already hold its spare, since back() on an empty vector is undefined.
void clsXFile::AddIndex(MeshGroup& group, std::uint16_t index) {
    group.indices.back() = index;
    group.indices.push_back(0);
}

void clsXFile::AddVertex(MeshGroup& group, const Platform::Display::Vertex& vertex) {
    group.vertices.back() = vertex;
    group.vertices.push_back(Platform::Display::Vertex{});
}

Platform::Display::Vector3 clsXFile::MakeVector(float x, float y, float z) { return {x, y, z}; }

// On the hardware device the texture is managed, so Direct3D moves it in and out of video memory
// as needed; for other devices it is placed in system memory.
Platform::Display::TextureDescription clsXFile::TextureDescriptionFor(
    const Platform::Display::Device& device) {
    Platform::Display::TextureDescription description;  // size and pixel format from the file
    if (device.Guid() == Platform::Display::kHalDevice) {
        description.caps = Platform::Display::DDSCAPS_TEXTURE;
        description.caps2 = Platform::Display::DDSCAPS2_TEXTUREMANAGE;
    } else {
        description.caps =
            Platform::Display::DDSCAPS_TEXTURE | Platform::Display::DDSCAPS_SYSTEMMEMORY;
    }
    return description;
}

// A group without a texture file gets a null texture, which RenderGroup sets like another.
std::shared_ptr<Platform::Display::Texture> clsXFile::BuildTexture(
    Platform::Display::Display& directDraw, const Platform::Display::Device& device,
    const std::string& textureFile) {
    if (textureFile.empty()) return nullptr;
    return directDraw.CreateSurfaceFromFile(HostPath(textureFile), TextureDescriptionFor(device));
}

bool clsXFile::Load(Platform::Display::Display& directDraw, Platform::Display::Device& device,
                    const std::string& fileName) {
    const std::string folder = GetFolder(fileName);
    // Cleared before anything can fail: after a failed load the groups of an earlier model may
    // still be here, but Render no longer draws them.
    loaded_ = false;

    const Base::Result<XFile::Model> read = XFile::ReadXFileModel(HostPath(fileName));
    bool ok = read.ok();
    lastError_ = read.status().text;
    // Testing ok first keeps the loop from touching the model when the read has failed.
    for (std::size_t i = 0; ok && i < read->groups.size(); ++i) {
        const std::size_t vertices = read->groups[i].vertices.size();
        // At the limit of 65535 vertices the spare entry is number 65535, the highest a 16-bit
        // index can hold.
        if (vertices > kMaxGroupVertices) {
            lastError_ = fileName + ": a material group has " + std::to_string(vertices) +
                         " vertices, more than 16-bit indices reach";
            ok = false;
        }
    }
    if (!ok) {
        // An untitled message box carries the program's name.
        Game::Core::ShowMessage("error loading xfile", "brassvolt");
        return false;
    }
    const XFile::Model& model = *read;

    extents_[0] = model.minimum.x;
    extents_[1] = model.minimum.y;
    extents_[2] = model.minimum.z;
    extents_[3] = model.maximum.x;
    extents_[4] = model.maximum.y;
    extents_[5] = model.maximum.z;

    // Built in a local list so that an exception while a texture is made leaves groups_ whole.
    std::vector<MeshGroup> groups(model.groups.size());
    for (std::size_t i = 0; i < model.groups.size(); ++i) {
        const XFile::ModelGroup& source = model.groups[i];
        MeshGroup& group = groups[i];
        if (!source.textureName.empty()) {
            // The full name is kept in the group because ReloadTextures needs it later.
            group.textureFile = folder + source.textureName;
            group.texture = BuildTexture(directDraw, device, group.textureFile);
        }
        group.material.diffuse = source.colour;
        group.material.ambient = source.ambient;
        group.material.specular = source.specular;
        group.material.emissive = source.emissive;
        group.material.power = source.power;
        // A face of n corners becomes the fan (c0, c1, c2), (c0, c2, c3), ...
        for (const auto& corners : source.faces) {
            // A face (4, 5, 6, 7) gives (4, 5, 6) and (4, 6, 7). A face with fewer than three
            // corners adds nothing.
            for (std::size_t k = 2; k < corners.size(); ++k) {
                AddIndex(group, static_cast<std::uint16_t>(corners[0]));
                AddIndex(group, static_cast<std::uint16_t>(corners[k - 1]));
                AddIndex(group, static_cast<std::uint16_t>(corners[k]));
            }
        }
        for (const Platform::Display::Vertex& vertex : source.vertices) AddVertex(group, vertex);
        group.vertexColours = source.vertexColours;
    }
    groups_ = std::move(groups);
    groupCount_ = static_cast<int>(groups_.size());
    loaded_ = true;
    return true;
}

// The spins are multiplied into orientation_ itself, so the turn grows with each draw and its
// speed follows the frame rate: a YawSpin of 0.01 alone adds up to 1 after 100 draws.
void clsXFile::Render(Platform::Display::Device& device) {
    if (!loaded_) return;
    orientation_ = Platform::Display::MatrixMultiply(Platform::Display::RotateXMatrix(PitchSpin),
                                                     orientation_);
    orientation_ =
        Platform::Display::MatrixMultiply(Platform::Display::RotateYMatrix(YawSpin), orientation_);
    // Scale comes first and position last, so that neither the scale nor the turn affects the
    // distance from the origin.
    world_ = Platform::Display::MatrixMultiply(
        scale_, Platform::Display::MatrixMultiply(orientation_, position_));
    // Drawing errors are ignored: a frame with a missing model is still a frame.
    device.SetTransform(Platform::Display::D3DTRANSFORMSTATE_WORLD, world_);
    // These states belong to the device, which other drawing shares, so the model sets its own
    // each time.
    device.SetRenderState(Platform::Display::D3DRENDERSTATE_FILLMODE, FillMode);
    device.SetRenderState(Platform::Display::D3DRENDERSTATE_SHADEMODE, ShadeMode);
    for (const MeshGroup& group : groups_) RenderGroup(device, group);
}

// Texture and material are set for every group, even a null texture, or the group would keep those
// of the one before. The extra vertex in the count is the spare entry.
void clsXFile::RenderGroup(Platform::Display::Device& device, const MeshGroup& group) {
    device.SetTexture(0, group.texture);
    device.SetMaterial(group.material);
    device.DrawIndexedPrimitive(
        Platform::Display::D3DPT_TRIANGLELIST, Platform::Display::kFvfVertex, group.vertices.data(),
        group.VertexCount() + 1, group.indices.data(), group.IndexCount(), 0);
}

// A single turn added to the present orientation, in the same order as the spins in Render; it
// does not set an absolute angle.
void clsXFile::Rotate(float pitch, float yaw) {
    orientation_ = Platform::Display::MatrixMultiply(
        Platform::Display::RotateYMatrix(yaw),
        Platform::Display::MatrixMultiply(Platform::Display::RotateXMatrix(pitch), orientation_));
}

// Replaces the position instead of moving by it: x = 1 followed by x = 2 leaves the model at 2.
void clsXFile::SetPosition(float x, float y, float z) {
    TranslateMatrix(position_, MakeVector(x, y, z));
}

// The factors are absolute too: 2 given twice still doubles the size once.
void clsXFile::AdjustScale(float sx, float sy, float sz) {
    scale_.m[0][0] = sx;
    scale_.m[1][1] = sy;
    scale_.m[2][2] = sz;
}

// The extents are those of the model as read; scale, orientation and position are not applied to
// them.
void clsXFile::GetMinExtent(float& x, float& y, float& z) const {
    x = extents_[0];
    y = extents_[1];
    z = extents_[2];
}

void clsXFile::GetMaxExtent(float& x, float& y, float& z) const {
    x = extents_[3];
    y = extents_[4];
    z = extents_[5];
}

// Makes the textures anew from the stored names, for the given display and device, without reading
// the model again; geometry, materials and matrices stay as they are.
void clsXFile::ReloadTextures(Platform::Display::Display& directDraw,
                              Platform::Display::Device& device) {
    for (MeshGroup& group : groups_)
        group.texture = BuildTexture(directDraw, device, group.textureFile);
}

// Whatever the matrix held before is dropped. The offset goes into the fourth row, as Direct3D's
// row vectors require.
void clsXFile::TranslateMatrix(Platform::Display::Matrix& matrix,
                               const Platform::Display::Vector3& vector) const {
    IdentityMatrix(matrix);
    matrix.m[3][0] = vector.x;
    matrix.m[3][1] = vector.y;
    matrix.m[3][2] = vector.z;
}

void clsXFile::IdentityMatrix(Platform::Display::Matrix& matrix) const {
    matrix = Platform::Display::IdentityMatrix();
}

}  // namespace Game::Graphics
