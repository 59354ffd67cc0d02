#pragma once
// The device on OpenGL 3.3: shader programs that give Direct3D 7's fixed-function picture
// for the three vertex layouts, one variant per combination of the render states a pixel's
// work depends on (see Device.h for the defaults it starts from).

#include <memory>
#include <string>

#include "Platform/Display/Device.h"
#include "Platform/Display/DeviceState.h"
#include "Platform/Display/DrawBatch.h"
#include "Platform/Display/FixedFunctionShader.h"
#include "Platform/Display/ShaderVariants.h"

namespace Platform::Display {

class GlContextLife;

class GlDevice final : public Device, private DrawBatch::Target {
public:
    static std::unique_ptr<GlDevice> Create(const std::string& guid,
                                            std::shared_ptr<GlContextLife> life,
                                            unsigned framebuffer, int width, int height,
                                            std::string* error);
    ~GlDevice() override;

    std::string Guid() const override { return guid_; }
    std::vector<PixelFormat> TextureFormats() const override;
    bool Clear(const std::vector<Rect>& rects, std::uint32_t flags, Color color, float z,
               std::uint32_t stencil) override;
    bool BeginScene() override;
    bool EndScene() override;
    bool SetRenderState(RenderState state, std::uint32_t value) override;
    std::uint32_t GetRenderState(RenderState state) const override;
    bool SetTextureStageState(int stage, TextureStageState state, std::uint32_t value) override;
    std::uint32_t GetTextureStageState(int stage, TextureStageState state) const override;
    bool SetTexture(int stage, std::shared_ptr<Texture> texture) override;
    bool SetTransform(TransformType type, const Matrix& matrix) override;
    Matrix GetTransform(TransformType type) const override;
    bool SetViewport(const Viewport& viewport) override;
    bool SetMaterial(const Material& material) override;
    bool DrawPrimitive(PrimitiveType type, std::uint32_t fvf, const void* vertices, int vertexCount,
                       std::uint32_t flags) override;
    bool DrawIndexedPrimitive(PrimitiveType type, std::uint32_t fvf, const void* vertices,
                              int vertexCount, const std::uint16_t* indices, int indexCount,
                              std::uint32_t flags) override;

    // Textures copied into the merged draws' layers so far; for tests, the game never asks.
    std::size_t LayerUploadCount() const { return batch_->LayerUploads(); }
    // Programs compiled so far, for tests; the ones the game draws with are compiled when the
    // device is made.
    std::size_t CompiledVariants() const { return variants_->Compiled(); }

private:
    GlDevice() = default;
    // Uploads the vertices and sets the state; `first` is where they start in the buffer.
    bool Prepare(PrimitiveType type, std::uint32_t fvf, const void* vertices, int vertexCount,
                 int* first);
    // Sets the state for vertices of `fvf` (of a merged run of `run`'s shape, when given)
    // and streams them into *first, counted in vertices; false when the program does not
    // build, with *error set.
    bool StreamVertices(std::uint32_t fvf, const void* vertices, std::size_t size,
                        const RunShape* run, std::size_t* first, std::string* error);
    // Sends the set state to GL, in the parts below, when it changed or GL was used elsewhere.
    bool ApplyState(bool preTransformed, const RunShape* run, std::string* error);
    ShaderVariant VariantFor(bool preTransformed, const RunShape* run) const;
    // Sets again what text changed (see GlContextLife::TouchDrawingState).
    void ApplyDrawingState(bool preTransformed);
    void ApplyViewport(bool preTransformed);
    void ApplyViewportRect(bool preTransformed);
    void ApplyDepth();
    void ApplyCulling();
    void ApplyFillAndShading();
    void ApplyBlending();
    void ApplyLighting(bool preTransformed);
    void ApplyFog(bool preTransformed);
    void ApplyTextureStage();
    void ApplyTexture();
    void SetLayout(std::uint32_t fvf);
    // The byte offset in `buffer` (of `capacity` bytes) where `size` more bytes go; the
    // buffer is replaced when full, so draws never wait for earlier ones.
    std::size_t Stream(unsigned buffer, unsigned target, std::size_t* capacity, std::size_t* used,
                       const void* data, std::size_t size);
    // Consecutive pre-transformed triangle lists go to the batch (see DrawBatch.h).
    bool Batchable(PrimitiveType type, std::uint32_t fvf, int vertexCount) const;
    // Draws the pending merged run; a failure of that draw is reported by the next call
    // that can.
    void EndRun() {
        if (!batch_->Empty()) batch_->FlushKeepingError();
    }
    // Any change of state ends a merged run first, so the run draws with the state its
    // draws were made under.
    void Changed() {
        EndRun();
        dirty_ = true;
    }

    // DrawBatch::Target
    Streamed StreamPreTransformed(const void* vertices, std::size_t size, RunShape shape) override;
    int Location(const char* name) override;
    bool ColorKeyEnabled() const override;
    void Report(std::string text) override;

    std::string guid_;
    std::shared_ptr<GlContextLife> life_;
    int width_ = 0;
    int height_ = 0;
    DeviceState state_;
    std::unique_ptr<ShaderVariants> variants_;
    // The program in use and its variant.
    ShaderVariants::Program* program_ = nullptr;
    ShaderVariant appliedVariant_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    unsigned sampler_ = 0;
    // One opaque white texel: what an untextured pre-transformed draw without blending
    // samples (see VariantFor).
    unsigned whiteTexture_ = 0;
    bool anisotropy_ = false;
    // Set state is sent to GL again only after it changed here or GL was used elsewhere.
    bool dirty_ = true;
    bool textureDirty_ = true;
    unsigned appliedEpoch_ = 0;
    unsigned appliedDrawingEpoch_ = 0;
    bool appliedPreTransformed_ = false;
    std::uint32_t layoutFvf_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t vertexBytesUsed_ = 0;
    std::size_t indexCapacity_ = 0;
    std::size_t indexBytesUsed_ = 0;
    std::unique_ptr<DrawBatch> batch_;
};

}  // namespace Platform::Display
