#pragma once
// A mesh object: one textured model read from a DirectX .x file, drawn through the device
// with its own scale, spin, orientation and position. The model is converted once into one
// indexed triangle list per material group, which the device draws directly.
//
// Load shows the message "error loading xfile" through the shell (Game::Core::ShowMessage) when
// the file cannot be read and leaves the object unloaded; Render draws only a loaded model
// and ignores drawing errors.

#include "Platform/Display/Device.h"
#include "Platform/Display/Display.h"
#include "Platform/DisplayTypes/DisplayTypes.h"
#include "Game/Graphics/MeshGroup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game::Graphics {

class clsXFile {
public:
    clsXFile();

    // Turns added on every Render (radians), and the fill and shade modes it sets.
    float YawSpin = 0;
    float PitchSpin = 0;
    std::uint32_t FillMode = Platform::Display::D3DFILL_SOLID;
    std::uint32_t ShadeMode = Platform::Display::D3DSHADE_GOURAUD;

    // Reads the model; true when it was read completely. On false the message box has been
    // shown and nothing is drawn until a later Load succeeds.
    bool Load(Platform::Display::Display& directDraw, Platform::Display::Device& device,
              const std::string& fileName);
    void Render(Platform::Display::Device& device);

    // orientation = rotation about y by yaw x (rotation about x by pitch x orientation)
    void Rotate(float pitch, float yaw);
    void SetPosition(float x, float y, float z);
    void AdjustScale(float sx, float sy, float sz);
    void GetMinExtent(float& x, float& y, float& z) const;
    void GetMaxExtent(float& x, float& y, float& z) const;
    // Builds every group's texture again from its texture file; a texture that cannot be
    // built leaves its group without one.
    void ReloadTextures(Platform::Display::Display& directDraw, Platform::Display::Device& device);
    void TranslateMatrix(Platform::Display::Matrix& matrix,
                         const Platform::Display::Vector3& vector) const;
    void IdentityMatrix(Platform::Display::Matrix& matrix) const;

    // Read access for the owner and for tests.
    bool Loaded() const { return loaded_; }
    // Why the last Load failed: the file and the reason (the message box shows neither);
    // empty after a Load that succeeded.
    const std::string& LastError() const { return lastError_; }
    int GroupCount() const { return groupCount_; }
    const std::vector<MeshGroup>& Groups() const { return groups_; }
    const Platform::Display::Matrix& Orientation() const { return orientation_; }
    const Platform::Display::Matrix& World() const { return world_; }

    // Everything of `fileName` up to and including its last folder separator (a backslash,
    // or on this platform also a slash); empty text when it has none.
    static std::string GetFolder(const std::string& fileName);
    // A group's texture from `textureFile` (Windows separators allowed), as Load builds it:
    // nullptr for an empty name or a file that cannot be built. The model viewer builds the
    // textures of meshpress's files the same way.
    static std::shared_ptr<Platform::Display::Texture> BuildTexture(
        Platform::Display::Display& directDraw, const Platform::Display::Device& device,
        const std::string& textureFile);

private:
    static void AddIndex(MeshGroup& group, std::uint16_t index);
    static void AddVertex(MeshGroup& group, const Platform::Display::Vertex& vertex);
    static Platform::Display::Vector3 MakeVector(float x, float y, float z);
    static Platform::Display::TextureDescription TextureDescriptionFor(
        const Platform::Display::Device& device);
    void RenderGroup(Platform::Display::Device& device, const MeshGroup& group);

    Platform::Display::Matrix orientation_;
    Platform::Display::Matrix position_;
    Platform::Display::Matrix scale_;
    Platform::Display::Matrix world_;
    std::vector<MeshGroup> groups_;
    int groupCount_ = 0;
    float extents_[6] = {0, 0, 0, 0, 0, 0};
    bool loaded_ = false;
    std::string lastError_;
};

}  // namespace Game::Graphics
