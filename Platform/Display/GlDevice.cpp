/*
 * Carries out Direct3D-style state changes and draws with OpenGL. The setters record into state_,
 * and at a draw ApplyState compares the shader variant it needs, the dirty flags and the two
 * epochs of GlContextLife with what it last applied, then sends everything again, the drawing
 * state, the texture alone or nothing. Pre-transformed triangle lists go to the DrawBatch, which
 * reaches the same vertex buffer through StreamPreTransformed. Other draws flush that batch first,
 * so the order of drawing holds, then pass through Prepare, StreamVertices, SetLayout and Stream.
 * Draws need a live context and an open scene.
 */
#include "Platform/Display/GlDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>

#include "Platform/Display/BufferWrite.h"
#include "Platform/Display/FixedFunctionShader.h"
#include "Platform/Display/GlCheck.h"
#include "Platform/Display/GlContextLife.h"
#include "Platform/Display/Matrices.h"
#include "Platform/Display/PixelFormats.h"

namespace Platform::Display {
namespace {

// The two BOTH factors are not in the table, since each stands for a pair: ApplyBlending splits
// them when they come as the source. Given as the destination they take the default, GL_ONE.
GLenum GlBlend(std::uint32_t blend) {
    switch (blend) {
        case D3DBLEND_ZERO:
            return GL_ZERO;
        case D3DBLEND_ONE:
            return GL_ONE;
        case D3DBLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA:
            return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA:
            return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR:
            return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR:
            return GL_ONE_MINUS_DST_COLOR;
        case D3DBLEND_SRCALPHASAT:
            return GL_SRC_ALPHA_SATURATE;
        default:
            return GL_ONE;
    }
}

// D3DCMP_ALWAYS is served by the default. KnownValue keeps values outside the enumeration from
// being set through SetRenderState.
GLenum GlCompare(std::uint32_t func) {
    switch (func) {
        case D3DCMP_NEVER:
            return GL_NEVER;
        case D3DCMP_LESS:
            return GL_LESS;
        case D3DCMP_EQUAL:
            return GL_EQUAL;
        case D3DCMP_LESSEQUAL:
            return GL_LEQUAL;
        case D3DCMP_GREATER:
            return GL_GREATER;
        case D3DCMP_NOTEQUAL:
            return GL_NOTEQUAL;
        case D3DCMP_GREATEREQUAL:
            return GL_GEQUAL;
        default:
            return GL_ALWAYS;
    }
}

GLint GlAddress(std::uint32_t mode) {
    switch (mode) {
        case D3DTADDRESS_MIRROR:
            return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP:
            return GL_CLAMP_TO_EDGE;
        default:
            return GL_REPEAT;
    }
}

// Checks values of the states that the Apply methods turn into GL enums or variant flags. The
// range tests rely on the Direct3D enumerations being contiguous: the blend range, for one, runs
// on to the two BOTH factors. A state not listed passes with any value, so colours, switches and
// float bits are not judged here.
bool KnownValue(RenderState state, std::uint32_t value) {
    switch (state) {
        case D3DRENDERSTATE_FILLMODE:
            return value >= D3DFILL_POINT && value <= D3DFILL_SOLID;
        case D3DRENDERSTATE_SHADEMODE:
            return value == D3DSHADE_FLAT || value == D3DSHADE_GOURAUD;
        case D3DRENDERSTATE_CULLMODE:
            return value >= D3DCULL_NONE && value <= D3DCULL_CCW;
        case D3DRENDERSTATE_ZFUNC:
            return value >= D3DCMP_NEVER && value <= D3DCMP_ALWAYS;
        case D3DRENDERSTATE_SRCBLEND:
        case D3DRENDERSTATE_DESTBLEND:
            return value >= D3DBLEND_ZERO && value <= D3DBLEND_BOTHINVSRCALPHA;
        case D3DRENDERSTATE_FOGVERTEXMODE:
            return value <= D3DFOG_LINEAR;
        default:
            return true;
    }
}

void UniformMatrix(GLint location, const Matrix& m) {
    // A row-vector matrix read column by column is its own transpose, which is exactly what
    // a GLSL column-vector product needs.
    glUniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]);
}

// Vertices and indices stream through buffers of this size; each draw appends.
constexpr std::size_t kStreamBytes = 1 << 20;
// One stride serves all three vertex formats, so they can share one buffer: an offset that is a
// multiple of 32 is a whole vertex number whatever was streamed before. A format of another size
// would break that division in StreamVertices, hence the assertion.
constexpr GLsizei kStride = 32;
static_assert(kStride == sizeof(TLVertex) && kStride == sizeof(LVertex) &&
              kStride == sizeof(Vertex));

// One 8-bit channel of a packed colour as 0..1, red at shift 16, green at 8 and blue at 0. In
// 0x00FF8000 the green is 0x80, so 128 / 255, about 0.502.
float Channel(Color c, int shift) { return static_cast<float>((c >> shift) & 0xFF) / 255.0f; }

// The variants the game's menu (its fogged tunnel, its keyed windows), loading screen and
// levels (merged runs of keyed and plain tiles) draw with, compiled when the device is made so
// that no frame pays for them.
ShaderVariant Variant(bool preTransformed, bool batched, bool textured, bool colorKey, bool fog) {
    ShaderVariant v;
    v.preTransformed = preTransformed;
    v.batched = batched;
    v.textured = textured;
    v.colorKey = colorKey;
    v.fog = fog;
    return v;
}
// These must be the variants VariantFor really yields, or the early compile is wasted. The
// pre-transformed, untextured one, for instance, comes up only with blending on, because without
// blending VariantFor turns such a draw into the textured and keyed one. The pre-transformed,
// textured and unkeyed one is for textures that are neither opaque nor keyed.
const ShaderVariant kGameVariants[] = {
    Variant(false, false, true, false, true), Variant(true, false, true, true, false),
    Variant(true, false, true, false, false), Variant(true, false, false, false, false),
    Variant(true, true, true, true, false),   Variant(true, true, true, false, false)};

// Whether every pre-transformed vertex lies well inside the clip volume the vertex program
// maps the target to (x and y within the target, depth 0..1, a usable w); a vertex near an
// edge counts as outside, which costs only speed.
bool WithinTarget(const void* vertices, int vertexCount, int width, int height) {
    const auto* v = static_cast<const TLVertex*>(vertices);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    for (int i = 0; i < vertexCount; ++i) {
        const TLVertex& p = v[i];
        // The test is written as the negation of what is wanted so that a NaN coordinate, which
        // fails each comparison, counts as outside. In a target 640 wide, sx may run from 0 to
        // 639.
        if (!(p.sx >= 0.0f && p.sx + 1.0f <= w && p.sy >= 0.0f && p.sy + 1.0f <= h &&
              p.sz >= 0.0f && p.sz <= 1.0f && p.rhw > 0.0f && p.rhw < 1e30f)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Returns null with *error set when a shader variant or a GL call fails; the half-made device is
// then destroyed, which deletes the names it already has. The context must be current, as GL
// objects are made from the start.
std::unique_ptr<GlDevice> GlDevice::Create(const std::string& guid,
                                           std::shared_ptr<GlContextLife> life,
                                           unsigned framebuffer, int width, int height,
                                           std::string* error) {
    std::unique_ptr<GlDevice> device(new GlDevice());
    device->guid_ = guid;
    device->life_ = std::move(life);
    device->life_->SetDrawFramebuffer(framebuffer);
    device->width_ = width;
    device->height_ = height;
    device->state_.viewport = Viewport{0, 0, width, height, 0.0f, 1.0f};
    device->variants_ = std::make_unique<ShaderVariants>(device->life_);
    for (const ShaderVariant& variant : kGameVariants) {
        if (device->variants_->Get(variant, error) == nullptr) return nullptr;
    }
    glGenVertexArrays(1, &device->vao_);
    glGenBuffers(1, &device->vbo_);
    glGenBuffers(1, &device->ebo_);
    glGenSamplers(1, &device->sampler_);
    glGenTextures(1, &device->whiteTexture_);
    // The single white texel stands in where the program samples a texture but the draw has none:
    // modulating by white leaves the diffuse colour as it is (see VariantFor and ApplyTexture).
    glBindTexture(GL_TEXTURE_2D, device->whiteTexture_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    DrawBatch::Target& target = *device;
    // The batch is given the sampler's name, so it can only be made once glGenSamplers has filled
    // it in.
    device->batch_ = std::make_unique<DrawBatch>(target, device->life_, device->sampler_);
    device->anisotropy_ = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                          epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    // Direct3D takes a flat-shaded triangle's colour from its first vertex, while GL's default is
    // the last one.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glBindVertexArray(device->vao_);
    // The current value of an attribute belongs to the context and is what every vertex reads
    // while no array is enabled for it. The integer form of the call is needed for an attribute
    // that the shader declares as an integer.
    glVertexAttribI1i(kUnit, -1);
    GlDevice* self = device.get();
    // The hook holds a plain pointer to the device, so it must be taken away before the device
    // goes; the destructor does that first.
    device->life_->SetBeforeOutsideUse([self] { self->EndRun(); });
    // One check covers all the GL calls above, since GL keeps an error until it is asked for.
    const std::string glError = GlErrorText("device");
    if (!glError.empty()) {
        Fail(error, glError);
        return nullptr;
    }
    return device;
}

GlDevice::~GlDevice() {
    // The life object is shared and may outlast the device, so the hook is cleared even when the
    // context is already dead. Left in place, the next Touch would call into a destroyed object.
    if (life_) life_->SetBeforeOutsideUse({});
    if (!life_ || !life_->Alive()) return;
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (ebo_ != 0) glDeleteBuffers(1, &ebo_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (sampler_ != 0) glDeleteSamplers(1, &sampler_);
    if (whiteTexture_ != 0) glDeleteTextures(1, &whiteTexture_);
}

std::vector<PixelFormat> GlDevice::TextureFormats() const {
    return Platform::Display::TextureFormats();
}

// Clears only the given rectangles, so an empty list clears nothing. The colour is packed with
// alpha on top, then red, green and blue. The z flag clears depth and stencil together.
bool GlDevice::Clear(const std::vector<Rect>& rects, std::uint32_t flags, Color color, float z,
                     std::uint32_t stencil) {
    Changed();
    if (!life_->Alive()) return Failed("clear: the display is closed");
    glBindFramebuffer(GL_FRAMEBUFFER, life_->DrawFramebuffer());
    GLbitfield mask = 0;
    if ((flags & D3DCLEAR_TARGET) != 0) {
        mask |= GL_COLOR_BUFFER_BIT;
        glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(color & 0xFF) / 255.0f,
                     static_cast<float>((color >> 24) & 0xFF) / 255.0f);
        // Alpha is never written: the target has none, and the window keeps its at 1.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    }
    if ((flags & D3DCLEAR_ZBUFFER) != 0) {
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        glClearDepth(z);
        glClearStencil(static_cast<GLint>(stencil));
        // glClear obeys the write masks: with depth writes left off by an earlier draw, the depth
        // buffer would stay as it was.
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
    }
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& r : rects) {
        // Each rectangle is cut to the target, and one with nothing left is skipped, as glScissor
        // rejects a negative width or height. GL counts rows from the bottom: in a target 480
        // high, rows 100 to 200 become a scissor box starting at 480 - 200 = 280, 100 high.
        const int x1 = std::max(r.x1, 0), y1 = std::max(r.y1, 0);
        const int x2 = std::min(r.x2, width_), y2 = std::min(r.y2, height_);
        if (x2 <= x1 || y2 <= y1) continue;
        glScissor(x1, height_ - y2, x2 - x1, y2 - y1);
        glClear(mask);
    }
    glDisable(GL_SCISSOR_TEST);
    const std::string glError = GlErrorText("clear");
    return glError.empty() ? true : Failed(glError);
}

bool GlDevice::BeginScene() {
    if (state_.inScene) return Failed("BeginScene inside a scene");
    state_.inScene = true;
    return true;
}

// Merged triangles may still be waiting, so they are flushed while the scene is open. The scene is
// closed even when that fails, so that the next BeginScene is not refused; the failure is still
// returned.
bool GlDevice::EndScene() {
    if (!state_.inScene) return Failed("EndScene without BeginScene");
    const bool flushed = batch_->Flush();
    state_.inScene = false;
    return flushed;
}

// Changed() runs before state_ is altered, so at that moment state_ still holds the values that
// earlier draws were made under. A refused value leaves the old one standing. States that state_
// does not know skip the value check and are left to SetRender to judge.
bool GlDevice::SetRenderState(RenderState state, std::uint32_t value) {
    Changed();
    if (state_.IsKnownRenderState(state) && !KnownValue(state, value)) {
        return Failed("render state " + std::to_string(state) + " value " + std::to_string(value));
    }
    const std::string error = state_.SetRender(state, value);
    return error.empty() ? true : Failed(error);
}

std::uint32_t GlDevice::GetRenderState(RenderState state) const { return state_.Render(state); }

bool GlDevice::SetTextureStageState(int stage, TextureStageState state, std::uint32_t value) {
    Changed();
    const std::string error = state_.SetStage(stage, state, value);
    return error.empty() ? true : Failed(error);
}

std::uint32_t GlDevice::GetTextureStageState(int stage, TextureStageState state) const {
    return state_.Stage(stage, state);
}

bool GlDevice::SetTexture(int stage, std::shared_ptr<Texture> texture) {
    // A texture change alone does not end a merged run.
    textureDirty_ = true;
    if (stage != 0) return Failed("texture stage " + std::to_string(stage) + " is not offered");
    // The device shares ownership, so the texture lives at least as long as it is selected.
    // DrawPrimitive passes it to the batch with each draw, which is how one run can hold several
    // textures.
    state_.texture = std::move(texture);
    return true;
}

bool GlDevice::SetTransform(TransformType type, const Matrix& matrix) {
    Changed();
    const std::string error = state_.SetTransform(type, matrix);
    return error.empty() ? true : Failed(error);
}

Matrix GlDevice::GetTransform(TransformType type) const { return state_.Transform(type); }

// The viewport must lie wholly inside the target and is refused, not clipped, otherwise. In a
// target 640 wide, x 320 with width 320 ends at 640 and is accepted, while x 321 is not.
bool GlDevice::SetViewport(const Viewport& viewport) {
    Changed();
    if (viewport.width <= 0 || viewport.height <= 0 || viewport.x < 0 || viewport.y < 0 ||
        viewport.x + viewport.width > width_ || viewport.y + viewport.height > height_ ||
        viewport.minZ < 0.0f || viewport.maxZ > 1.0f || viewport.minZ > viewport.maxZ) {
        return Failed("viewport outside the render target");
    }
    state_.viewport = viewport;
    return true;
}

bool GlDevice::SetMaterial(const Material& material) {
    Changed();
    state_.material = material;
    return true;
}

// Without a program the answer is -1, a location at which GL quietly ignores a uniform.
int GlDevice::Location(const char* name) { return program_ ? program_->Location(name) : -1; }

// Whether a draw samples a texture and keys it is part of its variant, so a texture change
// that changes either changes the program (see ApplyState).
void GlDevice::ApplyTexture() {
    textureDirty_ = false;
    const bool textured = state_.texture && state_.texture->GlName() != 0;
    glActiveTexture(GL_TEXTURE0);
    // appliedVariant_ must already be that of the coming draw. A textured variant without a
    // texture gets the white texel, as sampling with nothing bound would give black; an untextured
    // variant samples nothing, so 0 will do.
    glBindTexture(GL_TEXTURE_2D, textured                   ? state_.texture->GlName()
                                 : appliedVariant_.textured ? whiteTexture_
                                                            : 0);
}

// Picks the program for a draw from the current state, or from the run's shape when the batch
// draws, since a run can hold several textures and state_.texture speaks only for the latest. Fog
// needs transformed vertices, the fog switch and the linear vertex mode together. As an example, a
// pre-transformed draw with no texture and blending off comes out as textured and keyed.
ShaderVariant GlDevice::VariantFor(bool preTransformed, const RunShape* run) const {
    ShaderVariant v;
    v.preTransformed = preTransformed;
    v.flat = state_.Render(D3DRENDERSTATE_SHADEMODE) == D3DSHADE_FLAT;
    v.specular = state_.Render(D3DRENDERSTATE_SPECULARENABLE) != 0;
    v.fog = !preTransformed && state_.Render(D3DRENDERSTATE_FOGENABLE) != 0 &&
            state_.Render(D3DRENDERSTATE_FOGVERTEXMODE) == D3DFOG_LINEAR;
    if (run != nullptr) {
        v.batched = true;
        v.textured = run->everyVertexTextured;
        v.colorKey = run->anyLayerKeyed;
    } else {
        v.textured = state_.texture && state_.texture->GlName() != 0;
        // A pre-transformed draw of an opaque texture looks the same with the key's test as
        // without it, so it takes the keyed program: one program fewer for the software
        // rasteriser to build at the first frame that draws both kinds (the menu's window
        // does). Transformed draws keep the plain one, whose depth test can come first.
        v.colorKey = v.textured && ((ColorKeyEnabled() && state_.texture->SourceColorKey()) ||
                                    (preTransformed && state_.texture->Opaque()));
        // Without blending, a pre-transformed untextured draw looks the same modulated by an
        // opaque white texel: its colour is the diffuse one exactly, and the alpha it gives
        // instead of the diffuse one is read by no blend. It then shares the program, and the
        // rasteriser's build of it, with the textured draws of the same state (the loading
        // screen's bar and its window).
        if (preTransformed && !v.textured && state_.Render(D3DRENDERSTATE_ALPHABLENDENABLE) == 0) {
            v.textured = true;
            v.colorKey = true;
        }
    }
    return v;
}

// Brings GL to the state a draw needs by the cheapest of four ways: nothing, the texture alone,
// the drawing state after text, or everything. A new variant, a changed state or a moved Epoch()
// forces the last.
bool GlDevice::ApplyState(bool preTransformed, const RunShape* run, std::string* error) {
    const ShaderVariant variant = VariantFor(preTransformed, run);
    if (!dirty_ && appliedEpoch_ == life_->Epoch() && appliedPreTransformed_ == preTransformed &&
        program_ != nullptr && variant == appliedVariant_) {
        // ApplyDrawingState binds the texture as well, so a pending texture change needs no step
        // of its own there.
        if (appliedDrawingEpoch_ != life_->DrawingEpoch()) {
            ApplyDrawingState(preTransformed);
        } else if (textureDirty_) {
            // The terrain changes nothing but the texture between most draws.
            ApplyTexture();
        }
        return true;
    }
    // Another program has none of the uniforms set yet: everything is sent again.
    ShaderVariants::Program* program = variants_->Get(variant, error);
    // Leaving before anything is recorded keeps the old program and the dirty flag, so the next
    // draw tries again.
    if (program == nullptr) return false;
    program_ = program;
    appliedVariant_ = variant;
    dirty_ = false;
    appliedEpoch_ = life_->Epoch();
    appliedDrawingEpoch_ = life_->DrawingEpoch();
    appliedPreTransformed_ = preTransformed;
    // A layout of 0 matches none of the accepted formats, so SetLayout describes the vertex array
    // afresh for this draw.
    layoutFvf_ = 0;
    // Bound only on this full path: the display moves Epoch() when it changes the framebuffer, and
    // work that moves only DrawingEpoch() leaves the binding alone.
    glBindFramebuffer(GL_FRAMEBUFFER, life_->DrawFramebuffer());
    glUseProgram(program_->Name());
    glBindVertexArray(vao_);
    ApplyViewport(preTransformed);
    ApplyDepth();
    ApplyCulling();
    ApplyFillAndShading();
    ApplyBlending();
    ApplyLighting(preTransformed);
    ApplyFog(preTransformed);
    ApplyTextureStage();
    return true;
}

// The program's uniforms, the vertex array's layout and the sampler's filters are the
// device's own objects: text leaves them as they were.
void GlDevice::ApplyDrawingState(bool preTransformed) {
    appliedDrawingEpoch_ = life_->DrawingEpoch();
    glUseProgram(program_->Name());
    glBindVertexArray(vao_);
    ApplyViewportRect(preTransformed);
    ApplyDepth();
    ApplyCulling();
    ApplyFillAndShading();
    ApplyBlending();
    ApplyTexture();
    glBindSampler(0, sampler_);
}

// Pre-transformed vertices are already in target pixels with their final depth, so they get the
// whole target and the full depth range, whatever the viewport says. For the others the viewport's
// y is turned over: with a target 480 high, y 0 and height 400 start at GL row 80.
void GlDevice::ApplyViewportRect(bool preTransformed) {
    const Viewport& vp = state_.viewport;
    if (preTransformed) {
        glViewport(0, 0, width_, height_);
        glDepthRange(0.0, 1.0);
    } else {
        glViewport(vp.x, height_ - (vp.y + vp.height), vp.width, vp.height);
        glDepthRange(vp.minZ, vp.maxZ);
    }
}

void GlDevice::ApplyViewport(bool preTransformed) {
    const Viewport& vp = state_.viewport;
    ApplyViewportRect(preTransformed);
    glUniform2f(Location("uTarget"), static_cast<float>(width_), static_cast<float>(height_));
    glUniform2f(Location("uViewportSize"), static_cast<float>(vp.width),
                static_cast<float>(vp.height));
    // With row vectors the leftmost matrix acts first: world, then view, then projection. The
    // product up to the view is also sent by itself.
    const Matrix worldView = MatrixMultiply(state_.world, state_.view);
    UniformMatrix(Location("uWorldView"), worldView);
    UniformMatrix(Location("uWorldViewProjection"), MatrixMultiply(worldView, state_.projection));
}

// In GL a disabled depth test also stops depth writes, so the mask set at the end counts only
// while the test is on.
void GlDevice::ApplyDepth() {
    if (state_.Render(D3DRENDERSTATE_ZENABLE) != D3DZB_FALSE) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GlCompare(state_.Render(D3DRENDERSTATE_ZFUNC)));
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(state_.Render(D3DRENDERSTATE_ZWRITEENABLE) != 0 ? GL_TRUE : GL_FALSE);
}

// Screen y runs down and GL's window y up, but the flip of the y axis also flips the turning
// sense, so a triangle clockwise on screen is clockwise to GL too and GL's front faces
// (counter-clockwise) are the ones Direct3D culls by default.
void GlDevice::ApplyCulling() {
    glFrontFace(GL_CCW);
    switch (state_.Render(D3DRENDERSTATE_CULLMODE)) {
        case D3DCULL_NONE:
            glDisable(GL_CULL_FACE);
            break;
        case D3DCULL_CW:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        default:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
    }
}

// Only the fill mode is GL state here; flat or smooth shading is part of the program's variant
// (see VariantFor).
void GlDevice::ApplyFillAndShading() {
    switch (state_.Render(D3DRENDERSTATE_FILLMODE)) {
        case D3DFILL_POINT:
            glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
            break;
        case D3DFILL_WIREFRAME:
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            break;
        default:
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            break;
    }
}

void GlDevice::ApplyBlending() {
    if (state_.Render(D3DRENDERSTATE_ALPHABLENDENABLE) == 0) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    std::uint32_t src = state_.Render(D3DRENDERSTATE_SRCBLEND);
    std::uint32_t dst = state_.Render(D3DRENDERSTATE_DESTBLEND);
    // A BOTH factor in the source sets the pair and overrides whatever the destination state
    // holds. BOTHSRCALPHA therefore gives source alpha and one minus source alpha, and
    // BOTHINVSRCALPHA the same two swapped.
    if (src == D3DBLEND_BOTHSRCALPHA) {
        src = D3DBLEND_SRCALPHA;
        dst = D3DBLEND_INVSRCALPHA;
    } else if (src == D3DBLEND_BOTHINVSRCALPHA) {
        src = D3DBLEND_INVSRCALPHA;
        dst = D3DBLEND_SRCALPHA;
    }
    glBlendFunc(GlBlend(src), GlBlend(dst));
}

// Lighting without lights leaves the material's emissive plus its share of the ambient.
void GlDevice::ApplyLighting(bool preTransformed) {
    const bool lighting = state_.Render(D3DRENDERSTATE_LIGHTING) != 0 && !preTransformed;
    glUniform1i(Location("uLighting"), lighting ? 1 : 0);
    const Color ambient = state_.Render(D3DRENDERSTATE_AMBIENT);
    const Material& m = state_.material;
    // Each channel is capped at 1: emissive 0.2 with material ambient 0.5 under a scene ambient of
    // 0x80 gives 0.2 + 0.5 * 0.502, about 0.45. Alpha is taken from the material's diffuse colour.
    glUniform4f(Location("uLitColor"),
                std::min(1.0f, m.emissive.r + m.ambient.r * Channel(ambient, 16)),
                std::min(1.0f, m.emissive.g + m.ambient.g * Channel(ambient, 8)),
                std::min(1.0f, m.emissive.b + m.ambient.b * Channel(ambient, 0)), m.diffuse.a);
}

// Vertex fog, for the vertices the device transforms.
void GlDevice::ApplyFog(bool preTransformed) {
    // Whether there is fog is the variant's (see VariantFor).
    if (preTransformed) return;
    // Direct3D passes these distances as the bits of a float inside a 32-bit state value, so they
    // are reinterpreted, not converted: 0x3F800000 is 1.0, where a conversion would give
    // 1065353216.
    glUniform1f(Location("uFogStart"),
                std::bit_cast<float>(state_.Render(D3DRENDERSTATE_FOGSTART)));
    glUniform1f(Location("uFogEnd"), std::bit_cast<float>(state_.Render(D3DRENDERSTATE_FOGEND)));
    const Color fogColor = state_.Render(D3DRENDERSTATE_FOGCOLOR);
    glUniform3f(Location("uFogColor"), Channel(fogColor, 16), Channel(fogColor, 8),
                Channel(fogColor, 0));
}

void GlDevice::ApplyTextureStage() {
    ApplyTexture();
    const std::uint32_t mag = state_.Stage(0, D3DTSS_MAGFILTER);
    const std::uint32_t min = state_.Stage(0, D3DTSS_MINFILTER);
    // A bound sampler overrides the texture's own parameters, so one object serves all textures.
    // Neither filter used here reads mipmaps. The magnifying and minifying filters are separate
    // enumerations that number anisotropic differently, so each must be compared with its own
    // constants.
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER,
                        mag == D3DTFG_POINT ? GL_NEAREST : GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER,
                        min == D3DTFN_POINT ? GL_NEAREST : GL_LINEAR);
    if (anisotropy_) {
        const bool aniso = mag == D3DTFG_ANISOTROPIC || min == D3DTFN_ANISOTROPIC;
        // Setting 1 when anisotropy is not wanted matters, because the sampler keeps the 16 from
        // an earlier state.
        glSamplerParameterf(sampler_, GL_TEXTURE_MAX_ANISOTROPY_EXT, aniso ? 16.0f : 1.0f);
    }
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GlAddress(state_.Stage(0, D3DTSS_ADDRESSU)));
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GlAddress(state_.Stage(0, D3DTSS_ADDRESSV)));
    glBindSampler(0, sampler_);
}

// Appends data to a streaming buffer and returns its byte offset, so that ranges which earlier
// draws may still be reading are not overwritten. The start is rounded up to a multiple of 32:
// with 100 bytes used, the data goes to 128. Indices share the rounding, which also keeps them
// aligned.
std::size_t GlDevice::Stream(unsigned buffer, unsigned target, std::size_t* capacity,
                             std::size_t* used, const void* data, std::size_t size) {
    glBindBuffer(target, buffer);
    std::size_t offset = (*used + kStride - 1) / kStride * kStride;
    // With 1048576 bytes of room, 1048000 used and 960 to add, the end would be 1048960, so the
    // buffer starts over at 0. glBufferData with no data gives it new storage, while draws already
    // issued keep the old. Data larger than the buffer raises the capacity to its own size.
    if (offset + size > *capacity) {
        *capacity = std::max({*capacity, size, kStreamBytes});
        glBufferData(target, static_cast<GLsizeiptr>(*capacity), nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    WriteFreeRange(target, offset, size, data);
    *used = offset + size;
    return offset;
}

// Describes the vertices to the vertex array, which remembers it, so repeated draws of one format
// cost nothing. Growing the buffer does not spoil the layout, as the buffer's name stays the same.
void GlDevice::SetLayout(std::uint32_t fvf) {
    if (fvf == layoutFvf_) return;
    layoutFvf_ = fvf;
    // glVertexAttribPointer records the buffer bound at the time of the call, so the vertex buffer
    // must be bound first.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, kStride, at(24));
    if (fvf == kFvfVertex) {
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kStride, at(0));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, kStride, at(12));
        // No colour in the layout: white diffuse, no specular.
        glDisableVertexAttribArray(kDiffuse);
        glDisableVertexAttribArray(kSpecular);
        glVertexAttrib4f(kDiffuse, 1, 1, 1, 1);
        glVertexAttrib4f(kSpecular, 0, 0, 0, 0);
    } else {
        // Only the pre-transformed format has a fourth position component, its rhw; for the
        // three-component formats GL fills in 1.
        glVertexAttribPointer(kPosition, fvf == kFvfTLVertex ? 4 : 3, GL_FLOAT, GL_FALSE, kStride,
                              at(0));
        glDisableVertexAttribArray(kNormal);
        glEnableVertexAttribArray(kDiffuse);
        glEnableVertexAttribArray(kSpecular);
        // A packed colour lies in memory as blue, green, red, alpha on a little-endian machine.
        // GL_BGRA puts the channels back in order, and normalising maps 255 to 1.
        glVertexAttribPointer(kDiffuse, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kStride, at(16));
        glVertexAttribPointer(kSpecular, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kStride, at(20));
    }
}

// Checks a draw that does not go through the batch, then applies its state and streams its
// vertices. *first receives the number of its first vertex in the shared buffer, and is left alone
// on failure. Nothing is sent to GL before the checks have passed.
bool GlDevice::Prepare(PrimitiveType type, std::uint32_t fvf, const void* vertices, int vertexCount,
                       int* first) {
    if (!life_->Alive()) return Failed("draw: the display is closed");
    if (!state_.inScene) return Failed("draw outside BeginScene/EndScene");
    if (type != D3DPT_TRIANGLELIST && type != D3DPT_TRIANGLESTRIP) {
        return Failed("primitive type " + std::to_string(type) + " is not supported");
    }
    if (fvf != kFvfTLVertex && fvf != kFvfLVertex && fvf != kFvfVertex) {
        return Failed("vertex format " + std::to_string(fvf) + " is not supported");
    }
    if (vertices == nullptr || vertexCount <= 0) return Failed("draw without vertices");
    std::size_t at = 0;
    std::string error;
    if (!StreamVertices(fvf, vertices, static_cast<std::size_t>(vertexCount) * kStride, nullptr,
                        &at, &error)) {
        return Failed(error);
    }
    *first = static_cast<int>(at);
    return true;
}

bool GlDevice::StreamVertices(std::uint32_t fvf, const void* vertices, std::size_t size,
                              const RunShape* run, std::size_t* first, std::string* error) {
    // The state must come first: it binds the vertex array that SetLayout and Stream work on, and
    // may void the recorded layout. A null run means a draw on its own.
    if (!ApplyState(fvf == kFvfTLVertex, run, error)) return false;
    SetLayout(fvf);
    *first = Stream(vbo_, GL_ARRAY_BUFFER, &vertexCapacity_, &vertexBytesUsed_, vertices, size) /
             kStride;
    return true;
}

// The batch's way into the vertex buffer. The capacity is read after streaming, since that may
// have enlarged the buffer, and is counted in vertices: 1048576 bytes are 32768. It is set only on
// success; otherwise the error text tells why.
DrawBatch::Target::Streamed GlDevice::StreamPreTransformed(const void* vertices, std::size_t size,
                                                           RunShape shape) {
    Streamed streamed;
    if (StreamVertices(kFvfTLVertex, vertices, size, &shape, &streamed.first, &streamed.error)) {
        streamed.capacity = vertexCapacity_ / kStride;
    }
    return streamed;
}

bool GlDevice::ColorKeyEnabled() const {
    return GetRenderState(D3DRENDERSTATE_COLORKEYENABLE) != 0;
}

void GlDevice::Report(std::string text) { Failed(std::move(text)); }

// Only lists of whole triangles can be joined end to end: a strip would grow stray triangles at
// the seam, and a leftover vertex would shift the grouping of all that follow. A draw refused here
// is not lost but takes the plain path, where Prepare names what is wrong with it.
bool GlDevice::Batchable(PrimitiveType type, std::uint32_t fvf, int vertexCount) const {
    return type == D3DPT_TRIANGLELIST && fvf == kFvfTLVertex && vertexCount > 0 &&
           vertexCount % 3 == 0 && state_.inScene && life_->Alive();
}

bool GlDevice::DrawPrimitive(PrimitiveType type, std::uint32_t fvf, const void* vertices,
                             int vertexCount, std::uint32_t /*flags*/) {
    if (vertices != nullptr && Batchable(type, fvf, vertexCount)) {
        batch_->Append(vertices, vertexCount, state_.texture,
                       WithinTarget(vertices, vertexCount, width_, height_));
        // True means only that the batch has taken the triangles. A failure in flushing them later
        // is returned by the draw or EndScene that flushes.
        return true;
    }
    // Merged triangles were asked for earlier, so they must be drawn before this draw changes the
    // state or covers the same pixels.
    if (!batch_->Flush()) return false;
    int first = 0;
    if (!Prepare(type, fvf, vertices, vertexCount, &first)) return false;
    glDrawArrays(type == D3DPT_TRIANGLELIST ? GL_TRIANGLES : GL_TRIANGLE_STRIP, first, vertexCount);
    const std::string glError = GlErrorText("draw");
    return glError.empty() ? true : Failed(glError);
}

bool GlDevice::DrawIndexedPrimitive(PrimitiveType type, std::uint32_t fvf, const void* vertices,
                                    int vertexCount, const std::uint16_t* indices, int indexCount,
                                    std::uint32_t /*flags*/) {
    if (indices == nullptr || indexCount <= 0) return Failed("indexed draw without indices");
    // The vertices share one buffer with other draws, so an index past this draw's own would fetch
    // a stranger's vertex. The check comes before the flush, so a refused draw leaves the merged
    // run whole.
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            return Failed("index " + std::to_string(indices[i]) + " past the " +
                          std::to_string(vertexCount) + " vertices");
        }
    }
    if (!batch_->Flush()) return false;
    int first = 0;
    if (!Prepare(type, fvf, vertices, vertexCount, &first)) return false;
    // This has to follow Prepare: the index buffer's binding is part of the vertex array, which
    // Prepare has bound.
    const std::size_t offset =
        Stream(ebo_, GL_ELEMENT_ARRAY_BUFFER, &indexCapacity_, &indexBytesUsed_, indices,
               static_cast<std::size_t>(indexCount) * sizeof(std::uint16_t));
    // The caller's indices count from its own first vertex, so GL adds the base: with first at 4,
    // index 2 reads vertex 6. The indices need no rewriting and stay 16-bit however far into the
    // buffer the vertices lie.
    glDrawElementsBaseVertex(type == D3DPT_TRIANGLELIST ? GL_TRIANGLES : GL_TRIANGLE_STRIP,
                             indexCount, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(offset),
                             first);
    const std::string glError = GlErrorText("indexed draw");
    return glError.empty() ? true : Failed(glError);
}

}  // namespace Platform::Display
