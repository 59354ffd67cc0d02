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

}  // namespace

unsigned BuildFixedFunctionProgram(std::string* error) {
    return BuildProgram(kVertexShader, kFragmentShader, error);
}

}  // namespace Platform::Display
