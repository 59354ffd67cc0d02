#include "Platform/Display/FixedFunctionShader.h"

#include "Platform/Display/ShaderProgram.h"

namespace Platform::Display {
namespace {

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

// Preceded by the variant's constants (see FragmentPrelude).
constexpr const char* kFragmentShader = R"(
in vec4 vDiffuse;
flat in vec4 vDiffuseFlat;
in vec4 vSpecular;
flat in vec4 vSpecularFlat;
in vec2 vTex;
in float vFog;
flat in int vUnit;
uniform vec3 uFogColor;
uniform sampler2D uTexture;
// A merged run of pre-transformed draws: each vertex names the layer of the device's array
// texture that holds a copy of its draw's texture (-1 for none). The derivatives are those
// of the texture coordinates alone, as a draw of its own would have them.
uniform sampler2DArray uLayers;
uniform bool uLayerKeyed[16];
out vec4 fragColor;
void main() {
    vec4 diffuse = kFlat ? vDiffuseFlat : vDiffuse;
    vec4 texel = vec4(1.0);
    vec2 dx = dFdx(vTex);
    vec2 dy = dFdy(vTex);
    bool textured = kTextured || (kBatched && vUnit >= 0);
    bool keyed = kColorKey && (!kBatched || (vUnit >= 0 && uLayerKeyed[max(vUnit, 0)]));
    if (textured) {
        texel = kBatched ? textureGrad(uLayers, vec3(vTex, float(vUnit)), dx, dy)
                         : textureGrad(uTexture, vTex, dx, dy);
        // Keyed texels carry alpha 0 in the GL copy.
        if (keyed && texel.a < 0.5) discard;
    }
    vec4 color = vec4(texel.rgb * diffuse.rgb, textured ? texel.a : diffuse.a);
    if (kSpecular) color.rgb = min(color.rgb + (kFlat ? vSpecularFlat : vSpecular).rgb, 1.0);
    if (kFog) color.rgb = mix(uFogColor, color.rgb, vFog);
    fragColor = color;
}
)";

std::string FragmentPrelude(const ShaderVariant& v) {
    const auto constant = [](const char* name, bool value) {
        return std::string("const bool ") + name + (value ? " = true;\n" : " = false;\n");
    };
    return "#version 330 core\n" + constant("kBatched", v.batched) +
           constant("kTextured", v.textured) + constant("kColorKey", v.colorKey) +
           constant("kFlat", v.flat) + constant("kSpecular", v.specular) + constant("kFog", v.fog);
}

}  // namespace

unsigned ShaderVariant::Key() const {
    return (batched ? 1u : 0u) | (textured ? 2u : 0u) | (colorKey ? 4u : 0u) | (flat ? 8u : 0u) |
           (specular ? 16u : 0u) | (fog ? 32u : 0u);
}

unsigned BuildFixedFunctionProgram(const ShaderVariant& variant, std::string* error) {
    const std::string fragment = FragmentPrelude(variant) + kFragmentShader;
    return BuildProgram(kVertexShader, fragment.c_str(), error);
}

}  // namespace Platform::Display
