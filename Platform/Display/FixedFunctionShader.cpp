/*
 * Builds one GLSL program per variant out of two fixed sources. Prelude turns the variant's flags
 * into #define lines placed before both stages, so that the outputs of one match the inputs of the
 * other, and BuildProgram receives the joined texts. The vertex stage moves positions by 0.4921875
 * pixel and stretches depth from 0..w to -w..w; the fragment stage then works out the colour.
 */
#include "Platform/Display/FixedFunctionShader.h"

#include "Platform/Display/ShaderProgram.h"

namespace Platform::Display {
namespace {

// Both stages are preceded by the variant's switches (see Prelude). A stage declares only the
// inputs and outputs its variant uses: a software rasteriser sets up every varying of every
// triangle and runs both sides of a branch on a uniform.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 aPos;
layout(location = 2) in vec4 aDiffuse;
#if SPECULAR
layout(location = 3) in vec4 aSpecular;
#endif
#if TEX_COORDS
layout(location = 4) in vec2 aTex;
#endif
#if BATCHED
layout(location = 5) in int aUnit;
#endif
const float kEdgeBias = 1.0 / 128.0;
const float kPixelShift = 0.5 - kEdgeBias;
#if PRE_TRANSFORMED
uniform vec2 uTarget;
#else
uniform vec2 uViewportSize;
uniform mat4 uWorldViewProjection;
uniform bool uLighting;
uniform vec4 uLitColor;
#endif
#if FOG
uniform mat4 uWorldView;
uniform float uFogStart;
uniform float uFogEnd;
out float vFog;
#endif
SHADE out vec4 vDiffuse;
#if SPECULAR
SHADE out vec4 vSpecular;
#endif
#if TEX_COORDS
out vec2 vTex;
#endif
#if BATCHED
flat out int vUnit;
#endif
void main() {
    vec4 diffuse = aDiffuse;
#if PRE_TRANSFORMED
    // Direct3D puts pixel centres on whole coordinates, GL on halves. The further nudge of
    // kEdgeBias towards the top left makes an edge through a pixel centre follow Direct3D's
    // top-left fill rule whatever rule the GL driver has.
    float w = aPos.w > 0.0 ? 1.0 / aPos.w : 1.0;
    vec2 ndc = vec2((aPos.x + kPixelShift) * 2.0 / uTarget.x - 1.0,
                    1.0 - (aPos.y + kPixelShift) * 2.0 / uTarget.y);
    gl_Position = vec4(ndc * w, (aPos.z * 2.0 - 1.0) * w, w);
#else
    vec4 p = vec4(aPos.xyz, 1.0);
    vec4 clip = uWorldViewProjection * p;
    // The same shift, in clip units; Direct3D's clip depth runs 0..w.
    clip.x += clip.w * 2.0 * kPixelShift / uViewportSize.x;
    clip.y -= clip.w * 2.0 * kPixelShift / uViewportSize.y;
    clip.z = clip.z * 2.0 - clip.w;
    gl_Position = clip;
    if (uLighting) diffuse = uLitColor;
#endif
#if FOG
    float depth = (uWorldView * vec4(aPos.xyz, 1.0)).z;
    vFog = clamp((uFogEnd - depth) / (uFogEnd - uFogStart), 0.0, 1.0);
#endif
    vDiffuse = diffuse;
#if SPECULAR
    vSpecular = aSpecular;
#endif
#if TEX_COORDS
    vTex = aTex;
#endif
#if BATCHED
    vUnit = aUnit;
#endif
}
)";

// The order of the steps matters: texture times diffuse, then specular, then fog, so fog also
// covers the highlight. With diffuse 0.5, texel 0.8 and specular 0.7 a channel goes to 0.4, then
// 1.1, clamped to 1.0. Alpha comes from the texel alone where there is one, else from the diffuse
// colour. In a run the derivatives are taken before the branch, because GLSL leaves them undefined
// inside one that varies by pixel, and max(vUnit, 0) keeps the flag index in range for -1.
constexpr const char* kFragmentShader = R"(
SHADE in vec4 vDiffuse;
#if SPECULAR
SHADE in vec4 vSpecular;
#endif
#if TEX_COORDS
in vec2 vTex;
#endif
#if FOG
in float vFog;
uniform vec3 uFogColor;
#endif
#if BATCHED
flat in int vUnit;
// A merged run of pre-transformed draws: each vertex names the layer of the device's array
// texture that holds a copy of its draw's texture (-1 for none). The derivatives are those
// of the texture coordinates alone, as a draw of its own would have them.
uniform sampler2DArray uLayers;
#if COLOR_KEY
uniform bool uLayerKeyed[16];
#endif
#elif TEXTURED
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
    vec4 color = vDiffuse;
#if BATCHED
    vec2 dx = dFdx(vTex);
    vec2 dy = dFdy(vTex);
#if TEXTURED
    const bool textured = true;
#else
    bool textured = vUnit >= 0;
#endif
    if (textured) {
        vec4 texel = textureGrad(uLayers, vec3(vTex, float(vUnit)), dx, dy);
#if COLOR_KEY
        // Keyed texels carry alpha 0 in the GL copy.
        if (uLayerKeyed[max(vUnit, 0)] && texel.a < 0.5) discard;
#endif
        color = vec4(texel.rgb * color.rgb, texel.a);
    }
#elif TEXTURED
    vec4 texel = textureGrad(uTexture, vTex, dFdx(vTex), dFdy(vTex));
#if COLOR_KEY
    if (texel.a < 0.5) discard;
#endif
    color = vec4(texel.rgb * color.rgb, texel.a);
#endif
#if SPECULAR
    color.rgb = min(color.rgb + vSpecular.rgb, 1.0);
#endif
#if FOG
    color.rgb = mix(uFogColor, color.rgb, vFog);
#endif
    fragColor = color;
}
)";

// Each switch is defined as 0 or 1 because the sources test it with #if. A run has texture
// coordinates even when TEXTURED is 0, since some of its vertices may still name a layer.
// COLOR_KEY needs a texel to test, and FOG needs a vertex the device transforms, so both are
// dropped without one.
std::string Prelude(const ShaderVariant& v) {
    const auto define = [](const char* name, bool value) {
        return std::string("#define ") + name + (value ? " 1\n" : " 0\n");
    };
    // GLSL wants #version ahead of all other code, so it stands here and not in the stage sources.
    return "#version 330 core\n" + define("PRE_TRANSFORMED", v.preTransformed) +
           define("BATCHED", v.batched) + define("TEXTURED", v.textured) +
           define("TEX_COORDS", v.batched || v.textured) +
           define("COLOR_KEY", v.colorKey && (v.batched || v.textured)) +
           define("SPECULAR", v.specular) + define("FOG", v.fog && !v.preTransformed) +
           (v.flat ? "#define SHADE flat\n" : "#define SHADE\n");
}

}  // namespace

// One bit per flag, so different variants never share a key, and a new flag needs a bit of its
// own. A textured pre-transformed run gives 1 + 2 + 64 = 67. The flags are taken as they are: fog
// on pre-transformed vertices changes the key though Prelude ignores it.
unsigned ShaderVariant::Key() const {
    return (batched ? 1u : 0u) | (textured ? 2u : 0u) | (colorKey ? 4u : 0u) | (flat ? 8u : 0u) |
           (specular ? 16u : 0u) | (fog ? 32u : 0u) | (preTransformed ? 64u : 0u);
}

unsigned BuildFixedFunctionProgram(const ShaderVariant& variant, std::string* error) {
    const std::string prelude = Prelude(variant);
    const std::string vertex = prelude + kVertexShader;
    const std::string fragment = prelude + kFragmentShader;
    return BuildProgram(vertex.c_str(), fragment.c_str(), error);
}

}  // namespace Platform::Display
