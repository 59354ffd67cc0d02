#pragma once
// Consecutive pre-transformed triangle lists (the terrain's 900 tiles) merged into one run,
// uploaded at once and drawn in order by a few GL draws. Their textures (all of one size) are
// copied into the layers of one array texture, and each vertex carries the layer of its own
// draw's texture; up to kLayers different textures per run. The device ends a run (Flush)
// before any change of state, so the run draws with the state its draws were made under.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Display {

class GlContextLife;
class Texture;

class DrawBatch {
public:
    // What a run needs of the device that draws it.
    class Target {
    public:
        // Where streamed vertices went in the device's vertex buffer, counted in vertices.
        struct Streamed {
            std::size_t first = 0;
            std::size_t capacity = 0;
            // Why nothing was streamed (the run's program did not build); empty when it was.
            std::string error;
        };
        // What the run's pixels need of the program (see ShaderVariant).
        struct RunShape {
            bool everyVertexTextured = false;
            bool anyLayerKeyed = false;
        };
        // Sets the device's state, and the program for a run of `shape`, for pre-transformed
        // vertices and streams `size` bytes of them into its vertex buffer.
        virtual Streamed StreamPreTransformed(const void* vertices, std::size_t size,
                                              RunShape shape) = 0;
        // The location of a uniform of the program in use.
        virtual int Location(const char* name) = 0;
        virtual bool ColorKeyEnabled() const = 0;
        // Makes text the device's last error.
        virtual void Report(std::string text) = 0;

    protected:
        ~Target() = default;
    };

    static constexpr std::size_t kLayers = 16;
    // A run binds its array texture to this unit, leaving unit 0 to single draws.
    static constexpr unsigned kFirstUnit = 1;

    // Needs the device's context current; the run samples its array through `sampler`.
    DrawBatch(Target& target, std::shared_ptr<GlContextLife> life, unsigned sampler);
    ~DrawBatch();
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

    bool Empty() const { return vertices_.empty(); }
    // Adds a triangle list of vertexCount TLVertex, drawn with `texture` (none when null or
    // not uploaded). A texture the run cannot take ends the run first. A change of
    // `withinTarget` (whether every vertex lies inside the target) starts another GL draw
    // of the run: the software rasteriser sends a whole block of a draw's vertices down its
    // slow clipping path when one of them lies outside, so draws that need no clipping are
    // kept apart from those that do.
    void Append(const void* vertices, int vertexCount, const std::shared_ptr<Texture>& texture,
                bool withinTarget);
    // Draws the pending run. Returns false, with the failure reported to the target, when
    // this draw failed or an earlier one that could not report its failure did.
    bool Flush();
    // Draws the pending run; a failure is reported now and again by the next Flush, the
    // first call that can return it.
    void FlushKeepingError();
    // Textures copied into a layer so far, for tests of the cache: a frame that draws the
    // same textures as the one before should copy none.
    std::size_t LayerUploads() const { return layerUploads_; }

private:
    // One array texture per texture size, its layers holding copies of recent textures.
    struct LayerArray {
        unsigned name = 0;
        int width = 0;
        int height = 0;
        std::vector<std::weak_ptr<Texture>> textures;
        std::vector<unsigned> revisions;
        // When each layer was last sampled, on the batch's clock.
        std::vector<std::uint64_t> lastUse;
    };

    // The layer a draw with `texture` samples, ending the run first when it cannot take it.
    int LayerOf(const std::shared_ptr<Texture>& texture);
    // The layer holding an up-to-date copy of `texture`, copied now if need be; -1 when
    // every layer holds a texture of the pending run.
    int LayerFor(const std::shared_ptr<Texture>& texture);
    // The layer for `texture`: the one holding a copy of it, else an empty one, else the one
    // sampled longest ago that no pending draw samples; -1 when every layer is in the run.
    int ChooseLayer(const LayerArray& array, const std::shared_ptr<Texture>& texture) const;
    bool LayerStale(const std::shared_ptr<Texture>& texture) const;
    void FlushOnSameArray();
    void CreateLayers(LayerArray& array);
    // Draws what is pending and returns the failure to report (empty: none).
    std::string DrawPending();
    Target::RunShape Shape() const;
    void UploadUnits(const Target::Streamed& at);
    void BindLayers();

    Target& target_;
    std::shared_ptr<GlContextLife> life_;
    unsigned sampler_ = 0;
    std::map<std::pair<int, int>, LayerArray> arrays_;
    LayerArray* runArray_ = nullptr;
    unsigned unitVbo_ = 0;
    std::size_t unitCapacity_ = 0;
    std::size_t unitUsed_ = 0;
    std::vector<unsigned char> vertices_;
    std::vector<std::int32_t> units_;
    std::vector<std::shared_ptr<Texture>> textures_;
    // Where each GL draw of the pending run starts, counted in vertices (the first at 0),
    // and whether the vertices of the last one lie inside the target.
    std::vector<std::size_t> drawStarts_;
    bool runWithinTarget_ = false;
    // The texture of the last draw appended to the pending run and the layer it samples
    // (only compared, never followed: null once the run is drawn).
    const Texture* lastTexture_ = nullptr;
    unsigned lastRevision_ = 0;
    int lastUnit_ = -1;
    std::string pendingError_;
    std::size_t layerUploads_ = 0;
    std::uint64_t clock_ = 0;
};

}  // namespace Platform::Display
