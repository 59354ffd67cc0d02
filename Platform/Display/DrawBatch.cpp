#include "Platform/Display/DrawBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "Platform/DisplayTypes/DisplayTypes.h"
#include "Platform/Display/BufferWrite.h"
#include "Platform/Display/FixedFunctionShader.h"
#include "Platform/Display/GlCheck.h"
#include "Platform/Display/GlContextLife.h"
#include "Platform/Display/Texture.h"

namespace Platform::Display {
namespace {

// The fragment shader declares uLayerKeyed[16] with the count written out, so a change of kLayers
// has to be made there as well as in this table.
constexpr const char* kLayerKeyed[] = {
    "uLayerKeyed[0]",  "uLayerKeyed[1]",  "uLayerKeyed[2]",  "uLayerKeyed[3]",
    "uLayerKeyed[4]",  "uLayerKeyed[5]",  "uLayerKeyed[6]",  "uLayerKeyed[7]",
    "uLayerKeyed[8]",  "uLayerKeyed[9]",  "uLayerKeyed[10]", "uLayerKeyed[11]",
    "uLayerKeyed[12]", "uLayerKeyed[13]", "uLayerKeyed[14]", "uLayerKeyed[15]"};
static_assert(std::size(kLayerKeyed) == DrawBatch::kLayers);

constexpr std::size_t kVertexBytes = sizeof(TLVertex);

void BindArrayUnit(GLuint array) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + DrawBatch::kFirstUnit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, array);
}

}  // namespace

DrawBatch::DrawBatch(Target& target, std::shared_ptr<GlContextLife> life, unsigned sampler)
    : target_(target), life_(std::move(life)), sampler_(sampler) {
    glGenBuffers(1, &unitVbo_);
}

DrawBatch::~DrawBatch() {
    if (!life_ || !life_->Alive()) return;
    if (unitVbo_ != 0) glDeleteBuffers(1, &unitVbo_);
    for (auto& [size, array] : arrays_) {
        GLuint name = array.name;
        if (name != 0) glDeleteTextures(1, &name);
    }
}

void DrawBatch::Append(const void* vertices, int vertexCount,
                       const std::shared_ptr<Texture>& texture, bool withinTarget) {
    int unit = -1;
    if (texture && texture->GlName() != 0) {
        // The terrain draws tile after tile of one texture: the layer found for the last draw
        // holds it still while its run is pending and its copy is current.
        if (texture.get() == lastTexture_ && texture->Revision() == lastRevision_ && !Empty()) {
            unit = lastUnit_;
        } else {
            unit = LayerOf(texture);
            lastTexture_ = texture.get();
            lastRevision_ = texture->Revision();
            lastUnit_ = unit;
        }
    }
    // After the layer is found: finding it may have drawn what was pending.
    if (Empty()) {
        drawStarts_.assign(1, 0);
    } else if (withinTarget != runWithinTarget_) {
        drawStarts_.push_back(units_.size());
    }
    runWithinTarget_ = withinTarget;
    const auto* bytes = static_cast<const unsigned char*>(vertices);
    vertices_.insert(vertices_.end(), bytes,
                     bytes + static_cast<std::size_t>(vertexCount) * kVertexBytes);
    units_.insert(units_.end(), static_cast<std::size_t>(vertexCount), unit);
}

int DrawBatch::LayerOf(const std::shared_ptr<Texture>& texture) {
    const std::pair<int, int> size{texture->Width(), texture->Height()};
    // One run samples one array: a texture of another size ends the run.
    if (runArray_ != nullptr &&
        (runArray_->width != size.first || runArray_->height != size.second)) {
        FlushKeepingError();
    }
    if (runArray_ == nullptr) {
        runArray_ = &arrays_[size];
        runArray_->width = size.first;
        runArray_->height = size.second;
    }
    if (std::find(textures_.begin(), textures_.end(), texture) == textures_.end()) {
        // A texture re-uploaded since its copy was drawn must not change earlier draws.
        if (textures_.size() == kLayers || LayerStale(texture)) FlushOnSameArray();
        textures_.push_back(texture);
    }
    const int unit = LayerFor(texture);
    if (unit >= 0) return unit;
    FlushOnSameArray();
    textures_.push_back(texture);
    return LayerFor(texture);
}

// The next run samples the array this one did: the texture that ended it has that size.
void DrawBatch::FlushOnSameArray() {
    // Kept across the flush because DrawPending clears runArray_, which LayerFor dereferences
    // without a check.
    LayerArray* array = runArray_;
    FlushKeepingError();
    runArray_ = array;
}

bool DrawBatch::LayerStale(const std::shared_ptr<Texture>& texture) const {
    if (runArray_ == nullptr) return false;
    for (std::size_t l = 0; l < runArray_->textures.size(); ++l) {
        if (runArray_->textures[l].lock() == texture &&
            runArray_->revisions[l] != texture->Revision()) {
            return true;
        }
    }
    return false;
}

void DrawBatch::CreateLayers(LayerArray& array) {
    GLuint name = 0;
    glGenTextures(1, &name);
    array.name = name;
    BindArrayUnit(array.name);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, array.width, array.height,
                 static_cast<GLsizei>(kLayers), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists; without this limit a mipmapping filter would find the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    glActiveTexture(GL_TEXTURE0);
    array.textures.resize(kLayers);
    array.revisions.resize(kLayers);
    array.lastUse.resize(kLayers);
}

int DrawBatch::LayerFor(const std::shared_ptr<Texture>& texture) {
    LayerArray& array = *runArray_;
    if (array.name == 0) CreateLayers(array);
    const int chosen = ChooseLayer(array, texture);
    if (chosen < 0) return -1;
    const auto layer = static_cast<std::size_t>(chosen);
    array.lastUse[layer] = ++clock_;
    // Both must match: a copy taken at revision 4 is reused while the texture is at 4, and written
    // again into the same layer once it is at 5.
    if (array.textures[layer].lock() == texture && array.revisions[layer] == texture->Revision()) {
        return chosen;
    }
    // A new copy: the layer's old texture is in no pending draw.
    const std::vector<std::uint32_t> rgba = texture->RgbaTexels();
    BindArrayUnit(array.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, chosen, array.width, array.height, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba.data());
    glActiveTexture(GL_TEXTURE0);
    array.textures[layer] = texture;
    array.revisions[layer] = texture->Revision();
    ++layerUploads_;
    return chosen;
}

// Taking the first layer outside the run instead would, with the terrain drawn in two runs
// around the player's quad, evict from the second run the copies the first run's textures
// still need, frame after frame.
int DrawBatch::ChooseLayer(const LayerArray& array, const std::shared_ptr<Texture>& texture) const {
    int empty = -1;
    int oldest = -1;
    for (std::size_t l = 0; l < kLayers; ++l) {
        const auto held = array.textures[l].lock();
        // An out-of-date copy of it is in no pending draw either: the run ended at its upload.
        if (held == texture) return static_cast<int>(l);
        // Either the layer was never filled or its texture has been destroyed. The search goes on,
        // since a later layer may still hold a copy of the wanted texture.
        if (!held) {
            if (empty < 0) empty = static_cast<int>(l);
            continue;
        }
        if (std::find(textures_.begin(), textures_.end(), held) != textures_.end()) continue;
        // With lastUse 40 in layer 2 and 12 in layer 3, neither in the run, layer 3 is taken if no
        // layer is empty.
        if (oldest < 0 || array.lastUse[l] < array.lastUse[static_cast<std::size_t>(oldest)]) {
            oldest = static_cast<int>(l);
        }
    }
    return empty >= 0 ? empty : oldest;
}

bool DrawBatch::Flush() {
    std::string error = DrawPending();
    if (error.empty()) return true;
    target_.Report(std::move(error));
    return false;
}

void DrawBatch::FlushKeepingError() {
    std::string error = DrawPending();
    if (error.empty()) return;
    target_.Report(error);
    // Set after DrawPending, which hands out and empties pendingError_; the next Flush then
    // returns false even if its own draw succeeds.
    pendingError_ = std::move(error);
}

std::string DrawBatch::DrawPending() {
    if (vertices_.empty()) return std::exchange(pendingError_, {});
    const Target::Streamed at =
        target_.StreamPreTransformed(vertices_.data(), vertices_.size(), Shape());
    if (at.error.empty()) {
        UploadUnits(at);
        BindLayers();
        for (std::size_t d = 0; d < drawStarts_.size(); ++d) {
            const std::size_t end = d + 1 < drawStarts_.size() ? drawStarts_[d + 1] : units_.size();
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(at.first + drawStarts_[d]),
                         static_cast<GLsizei>(end - drawStarts_[d]));
        }
        glDisableVertexAttribArray(kUnit);
        glVertexAttribI1i(kUnit, -1);
    } else if (pendingError_.empty()) {
        pendingError_ = at.error;
    }
    vertices_.clear();
    units_.clear();
    drawStarts_.clear();
    textures_.clear();
    runArray_ = nullptr;
    lastTexture_ = nullptr;
    const std::string glError = GlErrorText("merged draw");
    if (!glError.empty() && pendingError_.empty()) pendingError_ = glError;
    return std::exchange(pendingError_, {});
}

DrawBatch::Target::RunShape DrawBatch::Shape() const {
    Target::RunShape shape;
    shape.everyVertexTextured = std::find(units_.begin(), units_.end(), -1) == units_.end();
    if (target_.ColorKeyEnabled()) {
        shape.anyLayerKeyed = std::any_of(textures_.begin(), textures_.end(), [](const auto& t) {
            return t && t->SourceColorKey().has_value();
        });
    }
    return shape;
}

// The units lie at the same vertex index as the vertices, since one draw reads both.
void DrawBatch::UploadUnits(const Target::Streamed& at) {
    // With at.first 300 and 60 units, start is 1200, end is 1440 and unitBytes is 240.
    const std::size_t unitBytes = units_.size() * sizeof(std::int32_t);
    const std::size_t end = (at.first + units_.size()) * sizeof(std::int32_t);
    glBindBuffer(GL_ARRAY_BUFFER, unitVbo_);
    const std::size_t start = at.first * sizeof(std::int32_t);
    // The vertex buffer starts again at 0 in fresh storage when it is full; so does this one,
    // since the range it starts again at may still be read by a pending draw.
    if (end > unitCapacity_ || start < unitUsed_) {
        // At least the vertex buffer's own capacity, so that this buffer has room for each index
        // the vertices can reach.
        unitCapacity_ = std::max({unitCapacity_, at.capacity * sizeof(std::int32_t), end});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unitCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    WriteFreeRange(GL_ARRAY_BUFFER, start, unitBytes, units_.data());
    unitUsed_ = end;
    glEnableVertexAttribArray(kUnit);
    // The offset is 0 because glDrawArrays already starts at at.first. The integer form of the
    // call matches the shader's int aUnit.
    glVertexAttribIPointer(kUnit, 1, GL_INT, sizeof(std::int32_t), nullptr);
}

// The sampler uniform names kFirstUnit from the program's start (ShaderVariants::Get).
void DrawBatch::BindLayers() {
    const bool keying = target_.ColorKeyEnabled();
    // A program that keys no layer has no key flags to set.
    if (target_.Location(kLayerKeyed[0]) >= 0) {
        for (std::size_t l = 0; l < kLayers; ++l) {
            const auto held = runArray_ && l < runArray_->textures.size()
                                  ? runArray_->textures[l].lock()
                                  : nullptr;
            glUniform1i(target_.Location(kLayerKeyed[l]),
                        keying && held && held->SourceColorKey().has_value() ? 1 : 0);
        }
    }
    BindArrayUnit(runArray_ ? runArray_->name : 0);
    glBindSampler(static_cast<GLuint>(kFirstUnit), sampler_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace Platform::Display
