#pragma once
// The GLSL program that gives Direct3D 7's fixed-function picture for the three vertex
// layouts: pre-transformed vertices in pixel coordinates, diffuse modulating the texture,
// the source colour key as a discard, linear vertex fog, and the merged runs of DrawBatch.

#include <string>

namespace Platform::Display {

// Where the vertex shader reads each attribute; the three layouts share the slots.
enum AttributeSlot : unsigned {
    kPosition = 0,
    kNormal = 1,
    kDiffuse = 2,
    kSpecular = 3,
    kTexCoord = 4,
    kUnit = 5  // the layer of a merged run's array texture, -1 for none
};

// The render states that decide a pixel's work. Each combination in use is a program of its
// own with these as constants, since a software rasteriser runs both sides of a branch on a
// uniform: a pixel then pays only for what its draw does.
struct ShaderVariant {
    // Vertices in pixel coordinates (TLVertex); else the device transforms them.
    bool preTransformed = false;
    // A merged run of DrawBatch, sampling its array texture.
    bool batched = false;
    // A texture is sampled; in a run, by every vertex (a run with untextured vertices asks
    // vertex by vertex).
    bool textured = false;
    // Keyed texels are discarded; in a run, those of the layers flagged in uLayerKeyed.
    bool colorKey = false;
    bool flat = false;
    bool specular = false;
    // Linear vertex fog, for vertices the device transforms.
    bool fog = false;

    bool operator==(const ShaderVariant&) const = default;
    // One number per variant, for caches.
    unsigned Key() const;
};

// Compiles and links the program of `variant`; 0 with *error set on failure. The fragment
// shader of a keyed run keeps a colour-key flag for each of DrawBatch's kLayers layers
// (uLayerKeyed).
unsigned BuildFixedFunctionProgram(const ShaderVariant& variant, std::string* error);

}  // namespace Platform::Display
