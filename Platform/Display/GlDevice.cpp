#include "Display/GlDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>

#include "Display/GlCheck.h"
#include "Display/GlContextLife.h"
#include "Display/Matrices.h"
#include "Display/PixelFormats.h"
#include "Display/ShaderProgram.h"

namespace display {
namespace {

// Attribute slots shared by the three layouts.
enum Slot : GLuint {
    kPosition = 0,
    kNormal = 1,
    kDiffuse = 2,
    kSpecular = 3,
    kTexCoord = 4,
    kUnit = 5
};
// A merged run binds its textures from this unit on, leaving unit 0 to single draws.
constexpr std::size_t kFirstBatchUnit = 1;
constexpr const char* kLayerKeyed[] = {
    "uLayerKeyed[0]",  "uLayerKeyed[1]",  "uLayerKeyed[2]",  "uLayerKeyed[3]",
    "uLayerKeyed[4]",  "uLayerKeyed[5]",  "uLayerKeyed[6]",  "uLayerKeyed[7]",
    "uLayerKeyed[8]",  "uLayerKeyed[9]",  "uLayerKeyed[10]", "uLayerKeyed[11]",
    "uLayerKeyed[12]", "uLayerKeyed[13]", "uLayerKeyed[14]", "uLayerKeyed[15]"};

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPos;
layout(location = 2) in vec4 aDiffuse;
layout(location = 3) in vec4 aSpecular;
layout(location = 4) in vec2 aTex;
layout(location = 5) in int aUnit;
uniform bool uPreTransformed;
uniform vec2 uTarget;
uniform vec2 uViewportSize;
uniform mat4 uWorldViewProjection;
uniform mat4 uWorldView;
uniform bool uFog;
uniform float uFogStart;
uniform float uFogEnd;
uniform bool uLighting;
uniform vec4 uLitColor;
const float kEdgeBias = 1.0 / 128.0;
const float kPixelShift = 0.5 - kEdgeBias;
out vec4 vDiffuse;
flat out vec4 vDiffuseFlat;
out vec4 vSpecular;
flat out vec4 vSpecularFlat;
out vec2 vTex;
out float vFog;
flat out int vUnit;
void main() {
    vUnit = aUnit;
    vec4 diffuse = aDiffuse;
    vFog = 1.0;
    if (uPreTransformed) {
        // Direct3D puts pixel centres on whole coordinates, GL on halves. The further
        // nudge of kEdgeBias towards the top left makes an edge through a pixel centre
        // follow Direct3D's top-left fill rule whatever rule the GL driver has.
        float w = aPos.w > 0.0 ? 1.0 / aPos.w : 1.0;
        vec2 ndc = vec2((aPos.x + kPixelShift) * 2.0 / uTarget.x - 1.0,
                        1.0 - (aPos.y + kPixelShift) * 2.0 / uTarget.y);
        gl_Position = vec4(ndc * w, (aPos.z * 2.0 - 1.0) * w, w);
    } else {
        vec4 p = vec4(aPos.xyz, 1.0);
        vec4 clip = uWorldViewProjection * p;
        // The same shift, in clip units; Direct3D's clip depth runs 0..w.
        clip.x += clip.w * 2.0 * kPixelShift / uViewportSize.x;
        clip.y -= clip.w * 2.0 * kPixelShift / uViewportSize.y;
        clip.z = clip.z * 2.0 - clip.w;
        gl_Position = clip;
        if (uLighting) diffuse = uLitColor;
        if (uFog) {
            float depth = (uWorldView * p).z;
            vFog = clamp((uFogEnd - depth) / (uFogEnd - uFogStart), 0.0, 1.0);
        }
    }
    vDiffuse = diffuse;
    vDiffuseFlat = diffuse;
    vSpecular = aSpecular;
    vSpecularFlat = aSpecular;
    vTex = aTex;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vDiffuse;
flat in vec4 vDiffuseFlat;
in vec4 vSpecular;
flat in vec4 vSpecularFlat;
in vec2 vTex;
in float vFog;
flat in int vUnit;
uniform bool uFlat;
uniform bool uTextured;
uniform bool uColorKey;
uniform bool uSpecular;
uniform vec3 uFogColor;
uniform sampler2D uTexture;
// A merged run of pre-transformed draws: each vertex names the layer of the device's array
// texture that holds a copy of its draw's texture (-1 for none). The derivatives are those
// of the texture coordinates alone, as a draw of its own would have them.
uniform bool uBatched;
uniform sampler2DArray uLayers;
uniform bool uLayerKeyed[16];
out vec4 fragColor;
void main() {
    vec4 diffuse = uFlat ? vDiffuseFlat : vDiffuse;
    vec4 texel = vec4(1.0);
    vec2 dx = dFdx(vTex);
    vec2 dy = dFdy(vTex);
    bool textured = uBatched ? vUnit >= 0 : uTextured;
    bool keyed = uBatched ? (vUnit >= 0 && uLayerKeyed[max(vUnit, 0)]) : uColorKey;
    if (textured) {
        texel = uBatched ? textureGrad(uLayers, vec3(vTex, float(vUnit)), dx, dy)
                         : textureGrad(uTexture, vTex, dx, dy);
        // Keyed texels carry alpha 0 in the GL copy.
        if (keyed && texel.a < 0.5) discard;
    }
    vec4 color = vec4(texel.rgb * diffuse.rgb, textured ? texel.a : diffuse.a);
    if (uSpecular) color.rgb = min(color.rgb + (uFlat ? vSpecularFlat : vSpecular).rgb, 1.0);
    color.rgb = mix(uFogColor, color.rgb, vFog);
    fragColor = color;
}
)";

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
constexpr GLsizei kStride = 32;

}  // namespace

std::unique_ptr<GlDevice> GlDevice::Create(const std::string& guid,
                                           std::shared_ptr<GlContextLife> life,
                                           unsigned framebuffer, int width, int height,
                                           std::string* error) {
    std::unique_ptr<GlDevice> device(new GlDevice());
    device->guid_ = guid;
    device->life_ = std::move(life);
    device->framebuffer_ = framebuffer;
    device->width_ = width;
    device->height_ = height;
    device->state_.viewport = Viewport{0, 0, width, height, 0.0f, 1.0f};
    device->program_ = BuildProgram(kVertexShader, kFragmentShader, error);
    if (device->program_ == 0) return nullptr;
    glGenVertexArrays(1, &device->vao_);
    glGenBuffers(1, &device->vbo_);
    glGenBuffers(1, &device->ebo_);
    glGenBuffers(1, &device->unitVbo_);
    glGenSamplers(1, &device->sampler_);
    device->anisotropy_ = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                          epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glBindVertexArray(device->vao_);
    glVertexAttribI1i(kUnit, -1);
    // Samplers of different kinds may not share a unit, even while one of them is unused.
    glUseProgram(device->program_);
    glUniform1i(glGetUniformLocation(device->program_, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(device->program_, "uLayers"), static_cast<GLint>(kFirstBatchUnit));
    GlDevice* self = device.get();
    device->life_->SetBeforeOutsideUse([self] {
        if (!self->batchVertices_.empty() && !self->FlushBatch()) self->batchError_ = self->LastError();
    });
    const std::string glError = GlErrorText("device");
    if (!glError.empty()) {
        Fail(error, glError);
        return nullptr;
    }
    return device;
}

GlDevice::~GlDevice() {
    if (life_) life_->SetBeforeOutsideUse({});
    if (!life_ || !life_->Alive()) return;
    if (program_ != 0) glDeleteProgram(program_);
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (ebo_ != 0) glDeleteBuffers(1, &ebo_);
    if (unitVbo_ != 0) glDeleteBuffers(1, &unitVbo_);
    for (auto& [size, array] : arrays_) {
        GLuint name = array.name;
        if (name != 0) glDeleteTextures(1, &name);
    }
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (sampler_ != 0) glDeleteSamplers(1, &sampler_);
}

std::vector<PixelFormat> GlDevice::TextureFormats() const { return display::TextureFormats(); }

bool GlDevice::Clear(const std::vector<Rect>& rects, std::uint32_t flags, Color color, float z,
                     std::uint32_t stencil) {
    Changed();
    if (!life_->Alive()) return Failed("clear: the display is closed");
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    GLbitfield mask = 0;
    if ((flags & D3DCLEAR_TARGET) != 0) {
        mask |= GL_COLOR_BUFFER_BIT;
        glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(color & 0xFF) / 255.0f,
                     static_cast<float>((color >> 24) & 0xFF) / 255.0f);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    if ((flags & D3DCLEAR_ZBUFFER) != 0) {
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        glClearDepth(z);
        glClearStencil(static_cast<GLint>(stencil));
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
    }
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& r : rects) {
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

bool GlDevice::EndScene() {
    if (!state_.inScene) return Failed("EndScene without BeginScene");
    const bool flushed = FlushBatch();
    state_.inScene = false;
    return flushed;
}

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
    state_.texture = std::move(texture);
    return true;
}

bool GlDevice::SetTransform(TransformType type, const Matrix& matrix) {
    Changed();
    const std::string error = state_.SetTransform(type, matrix);
    return error.empty() ? true : Failed(error);
}

Matrix GlDevice::GetTransform(TransformType type) const { return state_.Transform(type); }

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

int GlDevice::Location(const char* name) {
    auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    const GLint location = glGetUniformLocation(program_, name);
    locations_.emplace(name, location);
    return location;
}

void GlDevice::ApplyTexture() {
    textureDirty_ = false;
    const bool textured = state_.texture && state_.texture->GlName() != 0;
    glUniform1i(Location("uTextured"), textured ? 1 : 0);
    glUniform1i(Location("uColorKey"), textured &&
                                               GetRenderState(D3DRENDERSTATE_COLORKEYENABLE) != 0 &&
                                               state_.texture->SourceColorKey().has_value()
                                           ? 1
                                           : 0);
    glUniform1i(Location("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textured ? state_.texture->GlName() : 0);
}

void GlDevice::ApplyState(bool preTransformed) {
    if (!dirty_ && appliedEpoch_ == life_->Epoch() && appliedPreTransformed_ == preTransformed) {
        // The terrain changes nothing but the texture between most draws.
        if (textureDirty_) ApplyTexture();
        return;
    }
    dirty_ = false;
    appliedEpoch_ = life_->Epoch();
    appliedPreTransformed_ = preTransformed;
    layoutFvf_ = 0;
    const auto rs = [this](RenderState s) { return GetRenderState(s); };
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glUseProgram(program_);
    glBindVertexArray(vao_);

    const Viewport& vp = state_.viewport;
    if (preTransformed) {
        glViewport(0, 0, width_, height_);
        glDepthRange(0.0, 1.0);
    } else {
        glViewport(vp.x, height_ - (vp.y + vp.height), vp.width, vp.height);
        glDepthRange(vp.minZ, vp.maxZ);
    }
    glUniform1i(Location("uPreTransformed"), preTransformed ? 1 : 0);
    glUniform2f(Location("uTarget"), static_cast<float>(width_), static_cast<float>(height_));
    glUniform2f(Location("uViewportSize"), static_cast<float>(vp.width),
                static_cast<float>(vp.height));
    const Matrix worldView = MatrixMultiply(state_.world, state_.view);
    UniformMatrix(Location("uWorldView"), worldView);
    UniformMatrix(Location("uWorldViewProjection"), MatrixMultiply(worldView, state_.projection));

    // Depth.
    if (rs(D3DRENDERSTATE_ZENABLE) != D3DZB_FALSE) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GlCompare(rs(D3DRENDERSTATE_ZFUNC)));
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(rs(D3DRENDERSTATE_ZWRITEENABLE) != 0 ? GL_TRUE : GL_FALSE);

    // Culling: screen y runs down and GL's window y up, but the flip of the y axis also
    // flips the turning sense, so a triangle clockwise on screen is clockwise to GL too
    // and GL's front faces (counter-clockwise) are the ones Direct3D culls by default.
    glFrontFace(GL_CCW);
    switch (rs(D3DRENDERSTATE_CULLMODE)) {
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
    switch (rs(D3DRENDERSTATE_FILLMODE)) {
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
    glUniform1i(Location("uFlat"), rs(D3DRENDERSTATE_SHADEMODE) == D3DSHADE_FLAT ? 1 : 0);

    // Blending.
    if (rs(D3DRENDERSTATE_ALPHABLENDENABLE) != 0) {
        glEnable(GL_BLEND);
        std::uint32_t src = rs(D3DRENDERSTATE_SRCBLEND);
        std::uint32_t dst = rs(D3DRENDERSTATE_DESTBLEND);
        if (src == D3DBLEND_BOTHSRCALPHA) {
            src = D3DBLEND_SRCALPHA;
            dst = D3DBLEND_INVSRCALPHA;
        } else if (src == D3DBLEND_BOTHINVSRCALPHA) {
            src = D3DBLEND_INVSRCALPHA;
            dst = D3DBLEND_SRCALPHA;
        }
        glBlendFunc(GlBlend(src), GlBlend(dst));
    } else {
        glDisable(GL_BLEND);
    }

    // Lighting without lights leaves the material's emissive plus its share of the ambient.
    const bool lighting = rs(D3DRENDERSTATE_LIGHTING) != 0 && !preTransformed;
    glUniform1i(Location("uLighting"), lighting ? 1 : 0);
    const Color ambient = rs(D3DRENDERSTATE_AMBIENT);
    const auto channel = [](Color c, int shift) {
        return static_cast<float>((c >> shift) & 0xFF) / 255.0f;
    };
    const Material& m = state_.material;
    glUniform4f(Location("uLitColor"),
                std::min(1.0f, m.emissive.r + m.ambient.r * channel(ambient, 16)),
                std::min(1.0f, m.emissive.g + m.ambient.g * channel(ambient, 8)),
                std::min(1.0f, m.emissive.b + m.ambient.b * channel(ambient, 0)), m.diffuse.a);
    glUniform1i(Location("uSpecular"), rs(D3DRENDERSTATE_SPECULARENABLE) != 0 ? 1 : 0);

    // Vertex fog, for the vertices the device transforms.
    const bool fog = !preTransformed && rs(D3DRENDERSTATE_FOGENABLE) != 0 &&
                     rs(D3DRENDERSTATE_FOGVERTEXMODE) == D3DFOG_LINEAR;
    glUniform1i(Location("uFog"), fog ? 1 : 0);
    glUniform1f(Location("uFogStart"), std::bit_cast<float>(rs(D3DRENDERSTATE_FOGSTART)));
    glUniform1f(Location("uFogEnd"), std::bit_cast<float>(rs(D3DRENDERSTATE_FOGEND)));
    const Color fogColor = rs(D3DRENDERSTATE_FOGCOLOR);
    glUniform3f(Location("uFogColor"), channel(fogColor, 16), channel(fogColor, 8),
                channel(fogColor, 0));

    ApplyTexture();
    const std::uint32_t mag = GetTextureStageState(0, D3DTSS_MAGFILTER);
    const std::uint32_t min = GetTextureStageState(0, D3DTSS_MINFILTER);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER,
                        mag == D3DTFG_POINT ? GL_NEAREST : GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER,
                        min == D3DTFN_POINT ? GL_NEAREST : GL_LINEAR);
    if (anisotropy_) {
        const bool aniso = mag == D3DTFG_ANISOTROPIC || min == D3DTFN_ANISOTROPIC;
        glSamplerParameterf(sampler_, GL_TEXTURE_MAX_ANISOTROPY_EXT, aniso ? 16.0f : 1.0f);
    }
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S,
                        GlAddress(GetTextureStageState(0, D3DTSS_ADDRESSU)));
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T,
                        GlAddress(GetTextureStageState(0, D3DTSS_ADDRESSV)));
    glBindSampler(0, sampler_);
}

std::size_t GlDevice::Stream(unsigned buffer, unsigned target, std::size_t* capacity,
                             std::size_t* used, const void* data, std::size_t size) {
    glBindBuffer(target, buffer);
    std::size_t offset = (*used + kStride - 1) / kStride * kStride;
    if (offset + size > *capacity) {
        *capacity = std::max({*capacity, size, kStreamBytes});
        glBufferData(target, static_cast<GLsizeiptr>(*capacity), nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
    *used = offset + size;
    return offset;
}

void GlDevice::SetLayout(std::uint32_t fvf) {
    if (fvf == layoutFvf_) return;
    layoutFvf_ = fvf;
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
        glVertexAttribPointer(kPosition, fvf == kFvfTLVertex ? 4 : 3, GL_FLOAT, GL_FALSE, kStride,
                              at(0));
        glDisableVertexAttribArray(kNormal);
        glEnableVertexAttribArray(kDiffuse);
        glEnableVertexAttribArray(kSpecular);
        glVertexAttribPointer(kDiffuse, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kStride, at(16));
        glVertexAttribPointer(kSpecular, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kStride, at(20));
    }
}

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
    ApplyState(fvf == kFvfTLVertex);
    SetLayout(fvf);
    const std::size_t offset = Stream(vbo_, GL_ARRAY_BUFFER, &vertexCapacity_, &vertexBytesUsed_,
                                      vertices, static_cast<std::size_t>(vertexCount) * kStride);
    *first = static_cast<int>(offset / kStride);
    return true;
}

bool GlDevice::Batchable(PrimitiveType type, std::uint32_t fvf, int vertexCount) const {
    return type == D3DPT_TRIANGLELIST && fvf == kFvfTLVertex && vertexCount > 0 &&
           vertexCount % 3 == 0 && state_.inScene && life_->Alive();
}

bool GlDevice::LayerStale(const std::shared_ptr<Texture>& texture) const {
    if (runArray_ == nullptr) return false;
    for (std::size_t l = 0; l < runArray_->textures.size(); ++l) {
        if (runArray_->textures[l].lock() == texture && runArray_->revisions[l] != texture->Revision()) {
            return true;
        }
    }
    return false;
}

int GlDevice::LayerFor(const std::shared_ptr<Texture>& texture) {
    LayerArray& array = *runArray_;
    if (array.name == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        array.name = name;
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kFirstBatchUnit));
        glBindTexture(GL_TEXTURE_2D_ARRAY, array.name);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, array.width, array.height,
                     static_cast<GLsizei>(kLayers), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
        glActiveTexture(GL_TEXTURE0);
        array.textures.resize(kLayers);
        array.revisions.resize(kLayers);
    }
    int free = -1;
    for (std::size_t l = 0; l < kLayers; ++l) {
        const auto held = array.textures[l].lock();
        if (held == texture && array.revisions[l] == texture->Revision()) return static_cast<int>(l);
        const bool inRun = std::find(batchTextures_.begin(), batchTextures_.end(), held) !=
                           batchTextures_.end();
        if (held == texture || (free < 0 && (!held || !inRun))) free = static_cast<int>(l);
    }
    if (free < 0) return -1;
    // A new copy: the layer's old texture is in no pending draw.
    const std::vector<std::uint32_t> rgba = texture->RgbaTexels();
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kFirstBatchUnit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, array.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, free, array.width, array.height, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba.data());
    glActiveTexture(GL_TEXTURE0);
    array.textures[static_cast<std::size_t>(free)] = texture;
    array.revisions[static_cast<std::size_t>(free)] = texture->Revision();
    return free;
}

void GlDevice::AppendToBatch(const void* vertices, int vertexCount) {
    int unit = -1;
    if (state_.texture && state_.texture->GlName() != 0) {
        const std::pair<int, int> size{state_.texture->Width(), state_.texture->Height()};
        // One run samples one array: a texture of another size ends the run.
        if (runArray_ != nullptr && (runArray_->width != size.first || runArray_->height != size.second) &&
            !FlushBatch()) {
            batchError_ = LastError();
        }
        if (runArray_ == nullptr) {
            runArray_ = &arrays_[size];
            runArray_->width = size.first;
            runArray_->height = size.second;
        }
        if (std::find(batchTextures_.begin(), batchTextures_.end(), state_.texture) ==
            batchTextures_.end()) {
            // A texture re-uploaded since its copy was drawn must not change earlier draws.
            if ((batchTextures_.size() == kLayers || LayerStale(state_.texture)) && !FlushBatch()) {
                batchError_ = LastError();
            }
            batchTextures_.push_back(state_.texture);
        }
        unit = LayerFor(state_.texture);
        if (unit < 0) {
            LayerArray* array = runArray_;
            if (!FlushBatch()) batchError_ = LastError();
            runArray_ = array;
            batchTextures_.push_back(state_.texture);
            unit = LayerFor(state_.texture);
        }
    }
    const auto* bytes = static_cast<const unsigned char*>(vertices);
    batchVertices_.insert(batchVertices_.end(), bytes,
                          bytes + static_cast<std::size_t>(vertexCount) * kStride);
    batchUnits_.insert(batchUnits_.end(), static_cast<std::size_t>(vertexCount), unit);
}

bool GlDevice::FlushBatch() {
    if (batchVertices_.empty()) {
        const bool ok = batchError_.empty();
        if (!ok) Failed(batchError_);
        batchError_.clear();
        return ok;
    }
    ApplyState(true);
    SetLayout(kFvfTLVertex);
    const std::size_t offset =
        Stream(vbo_, GL_ARRAY_BUFFER, &vertexCapacity_, &vertexBytesUsed_, batchVertices_.data(),
               batchVertices_.size());
    // The units lie at the same vertex index as the vertices, since one draw reads both.
    const std::size_t first = offset / kStride;
    const std::size_t unitBytes = batchUnits_.size() * sizeof(std::int32_t);
    glBindBuffer(GL_ARRAY_BUFFER, unitVbo_);
    if ((first + batchUnits_.size()) * sizeof(std::int32_t) > unitCapacity_) {
        unitCapacity_ = std::max(vertexCapacity_ / kStride * sizeof(std::int32_t),
                                 (first + batchUnits_.size()) * sizeof(std::int32_t));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unitCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(std::int32_t)),
                    static_cast<GLsizeiptr>(unitBytes), batchUnits_.data());
    glEnableVertexAttribArray(kUnit);
    glVertexAttribIPointer(kUnit, 1, GL_INT, sizeof(std::int32_t), nullptr);
    const bool keying = GetRenderState(D3DRENDERSTATE_COLORKEYENABLE) != 0;
    for (std::size_t l = 0; l < kLayers; ++l) {
        const auto held = runArray_ && l < runArray_->textures.size() ? runArray_->textures[l].lock()
                                                                      : nullptr;
        glUniform1i(Location(kLayerKeyed[l]),
                    keying && held && held->SourceColorKey().has_value() ? 1 : 0);
    }
    glUniform1i(Location("uLayers"), static_cast<GLint>(kFirstBatchUnit));
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kFirstBatchUnit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, runArray_ ? runArray_->name : 0);
    glBindSampler(static_cast<GLuint>(kFirstBatchUnit), sampler_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(Location("uBatched"), 1);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first),
                 static_cast<GLsizei>(batchUnits_.size()));
    glUniform1i(Location("uBatched"), 0);
    glDisableVertexAttribArray(kUnit);
    glVertexAttribI1i(kUnit, -1);
    batchVertices_.clear();
    batchUnits_.clear();
    batchTextures_.clear();
    runArray_ = nullptr;
    const std::string glError = GlErrorText("merged draw");
    if (!glError.empty() && batchError_.empty()) batchError_ = glError;
    const bool ok = batchError_.empty();
    if (!ok) Failed(batchError_);
    batchError_.clear();
    return ok;
}

bool GlDevice::DrawPrimitive(PrimitiveType type, std::uint32_t fvf, const void* vertices,
                             int vertexCount, std::uint32_t /*flags*/) {
    if (vertices != nullptr && Batchable(type, fvf, vertexCount)) {
        AppendToBatch(vertices, vertexCount);
        return true;
    }
    if (!FlushBatch()) return false;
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
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            return Failed("index " + std::to_string(indices[i]) + " past the " +
                          std::to_string(vertexCount) + " vertices");
        }
    }
    if (!FlushBatch()) return false;
    int first = 0;
    if (!Prepare(type, fvf, vertices, vertexCount, &first)) return false;
    const std::size_t offset =
        Stream(ebo_, GL_ELEMENT_ARRAY_BUFFER, &indexCapacity_, &indexBytesUsed_, indices,
               static_cast<std::size_t>(indexCount) * sizeof(std::uint16_t));
    glDrawElementsBaseVertex(type == D3DPT_TRIANGLELIST ? GL_TRIANGLES : GL_TRIANGLE_STRIP,
                             indexCount, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(offset),
                             first);
    const std::string glError = GlErrorText("indexed draw");
    return glError.empty() ? true : Failed(glError);
}

}  // namespace display
