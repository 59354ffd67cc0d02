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

// Compiles and links the program; 0 with *error set on failure. The fragment shader keeps a
// colour-key flag for each of DrawBatch's kLayers layers (uLayerKeyed).
unsigned BuildFixedFunctionProgram(std::string* error);

}  // namespace Platform::Display
