/*
 * Stands in for a drawing device by writing each setter, clear, scene and draw call down as a line
 * of text and keeping the resulting state. A call is logged before it is checked, so refused calls
 * show up in the list too. State checks are left to the shared DeviceState, whose setters return
 * an error text that is empty on success. The getters read that state back and leave no line in
 * the log.
 */
#include "Platform/Display/RecordingDevice.h"

#include "Platform/Display/Matrices.h"
#include "Platform/Display/PixelFormats.h"

namespace Platform::Display {

// The free TextureFormats has to be named in full: inside the class the plain name means the
// member, which would read formats_ while it is still being initialised.
RecordingDevice::RecordingDevice(std::string guid, int width, int height)
    : guid_(std::move(guid)), formats_(Platform::Display::TextureFormats()) {
    state_.viewport = Viewport{0, 0, width, height, 0.0f, 1.0f};
}

std::vector<PixelFormat> RecordingDevice::TextureFormats() const { return formats_; }

bool RecordingDevice::Clear(const std::vector<Rect>& rects, std::uint32_t flags, Color color,
                            float z, std::uint32_t stencil) {
    // The rectangle count comes first and the rectangles last, so a clear without any still gives
    // a complete line. Floats print with six decimals: z = 1 appears as 1.000000.
    std::string call = "Clear " + std::to_string(rects.size()) + " " + std::to_string(flags) + " " +
                       std::to_string(color) + " " + std::to_string(z) + " " +
                       std::to_string(stencil);
    for (const Rect& r : rects) {
        call += " (" + std::to_string(r.x1) + "," + std::to_string(r.y1) + ")-(" +
                std::to_string(r.x2) + "," + std::to_string(r.y2) + ")";
    }
    calls_.push_back(call);
    return true;
}

bool RecordingDevice::BeginScene() {
    calls_.push_back("BeginScene");
    // Scenes don't nest. A refused begin leaves the open scene open, so one EndScene still closes
    // it.
    if (state_.inScene) return Failed("BeginScene inside a scene");
    state_.inScene = true;
    return true;
}

bool RecordingDevice::EndScene() {
    calls_.push_back("EndScene");
    if (!state_.inScene) return Failed("EndScene without BeginScene");
    state_.inScene = false;
    return true;
}

bool RecordingDevice::SetRenderState(RenderState state, std::uint32_t value) {
    calls_.push_back("SetRenderState " + std::to_string(state) + " " + std::to_string(value));
    // An empty text means the state took the value; anything else is passed to Failed and becomes
    // this call's result.
    const std::string error = state_.SetRender(state, value);
    return error.empty() ? true : Failed(error);
}

std::uint32_t RecordingDevice::GetRenderState(RenderState state) const {
    return state_.Render(state);
}

bool RecordingDevice::SetTextureStageState(int stage, TextureStageState state,
                                           std::uint32_t value) {
    calls_.push_back("SetTextureStageState " + std::to_string(stage) + " " + std::to_string(state) +
                     " " + std::to_string(value));
    const std::string error = state_.SetStage(stage, state, value);
    return error.empty() ? true : Failed(error);
}

std::uint32_t RecordingDevice::GetTextureStageState(int stage, TextureStageState state) const {
    return state_.Stage(stage, state);
}

bool RecordingDevice::SetTexture(int stage, std::shared_ptr<Texture> texture) {
    // The text must be built before the move below, which empties the pointer. The stage appears
    // only in the log: one texture is held, and the latest call replaces it whatever its stage.
    calls_.push_back("SetTexture " + std::to_string(stage) + (texture ? " texture" : " none"));
    state_.texture = std::move(texture);
    return true;
}

bool RecordingDevice::SetTransform(TransformType type, const Matrix& matrix) {
    // Only the type is logged; a test that cares about the matrix itself reads it back with
    // GetTransform.
    calls_.push_back("SetTransform " + std::to_string(type));
    const std::string error = state_.SetTransform(type, matrix);
    return error.empty() ? true : Failed(error);
}

Matrix RecordingDevice::GetTransform(TransformType type) const { return state_.Transform(type); }

bool RecordingDevice::SetViewport(const Viewport& viewport) {
    // The depth range is stored with the viewport but left out of the text.
    calls_.push_back("SetViewport " + std::to_string(viewport.x) + " " +
                     std::to_string(viewport.y) + " " + std::to_string(viewport.width) + " " +
                     std::to_string(viewport.height));
    state_.viewport = viewport;
    return true;
}

bool RecordingDevice::SetMaterial(const Material& material) {
    calls_.push_back("SetMaterial");
    state_.material = material;
    return true;
}

// Copies the vertices, so the caller may reuse its buffer after the call. Drawing outside a scene
// is not refused here.
bool RecordingDevice::DrawPrimitive(PrimitiveType type, std::uint32_t fvf, const void* vertices,
                                    int vertexCount, std::uint32_t /*flags*/) {
    calls_.push_back("DrawPrimitive " + std::to_string(type) + " " + std::to_string(fvf) + " " +
                     std::to_string(vertexCount));
    // A refused draw has its line in the log but adds no entry to vertices_, so the two lists need
    // not match one to one.
    if (vertices == nullptr || vertexCount <= 0) return Failed("draw without vertices");
    const auto* bytes = static_cast<const unsigned char*>(vertices);
    // Takes 32 bytes a vertex whatever the fvf says, so the buffer must hold that much: 4 vertices
    // give a 128-byte entry. The cast comes first so that the product is computed in std::size_t.
    vertices_.emplace_back(bytes, bytes + static_cast<std::size_t>(vertexCount) * 32);
    return true;
}

// Keeps the vertices as DrawPrimitive does, in the same list. Of the indices only the count is
// recorded; the pointer is never read.
bool RecordingDevice::DrawIndexedPrimitive(PrimitiveType type, std::uint32_t fvf,
                                           const void* vertices, int vertexCount,
                                           const std::uint16_t* /*indices*/, int indexCount,
                                           std::uint32_t /*flags*/) {
    calls_.push_back("DrawIndexedPrimitive " + std::to_string(type) + " " + std::to_string(fvf) +
                     " " + std::to_string(vertexCount) + " " + std::to_string(indexCount));
    if (vertices == nullptr || vertexCount <= 0) return Failed("draw without vertices");
    const auto* bytes = static_cast<const unsigned char*>(vertices);
    vertices_.emplace_back(bytes, bytes + static_cast<std::size_t>(vertexCount) * 32);
    return true;
}

}  // namespace Platform::Display
