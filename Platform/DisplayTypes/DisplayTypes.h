#pragma once
// The DirectX 7 vocabulary the game speaks, reduced to what it actually uses. Every constant
// keeps its DirectX 7 value, so code written against the original numbers reads the same.

#include <array>
#include <cstdint>
#include <string>

namespace Platform::Display {

// ---- DirectDraw ----------------------------------------------------------------------

enum CooperativeLevel : std::uint32_t {
    DDSCL_FULLSCREEN = 1,
    DDSCL_ALLOWREBOOT = 2,
    DDSCL_NORMAL = 8,
    DDSCL_EXCLUSIVE = 16,
};

enum FlipFlags : std::uint32_t {
    DDFLIP_WAIT = 1,
    DDFLIP_NOVSYNC = 8,
};

enum SurfaceCaps : std::uint32_t {
    DDSCAPS_BACKBUFFER = 0x4,
    DDSCAPS_COMPLEX = 0x8,
    DDSCAPS_FLIP = 0x10,
    DDSCAPS_PRIMARYSURFACE = 0x200,
    DDSCAPS_SYSTEMMEMORY = 0x800,
    DDSCAPS_TEXTURE = 0x1000,
    DDSCAPS_3DDEVICE = 0x2000,
    DDSCAPS_VIDEOMEMORY = 0x4000,
    DDSCAPS_ZBUFFER = 0x20000,
};

enum SurfaceCaps2 : std::uint32_t {
    DDSCAPS2_TEXTUREMANAGE = 0x10,
};

enum PixelFormatFlags : std::uint32_t {
    DDPF_ALPHAPIXELS = 0x1,
    DDPF_RGB = 0x40,
    DDPF_ZBUFFER = 0x400,
    DDPF_STENCILBUFFER = 0x4000,
};

enum ColorKeyFlags : std::uint32_t {
    DDCKEY_SRCBLT = 0x8,
};

// A DirectDraw pixel format: colour masks for RGB formats, bit depths for z-buffers.
struct PixelFormat {
    std::uint32_t flags = 0;
    int rgbBitCount = 0;  // RGB formats
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    std::uint32_t alphaMask = 0;
    int zBufferBitDepth = 0;  // z-buffer formats: all bits, stencil included
    int stencilBitDepth = 0;
    bool operator==(const PixelFormat&) const = default;
};

struct DisplayMode {
    int width = 0;
    int height = 0;
    int rgbBitCount = 0;
    bool operator==(const DisplayMode&) const = default;
};

// The back buffer's text font, as a font object describes it.
struct FontDescription {
    std::string name = "Verdana";
    int size = 14;  // points
    bool bold = false;
    bool underline = false;
    bool operator==(const FontDescription&) const = default;
};

// ---- Direct3D ------------------------------------------------------------------------

// Device identifiers, by their DirectX 7 interface names.
inline constexpr const char* kRefDevice = "IID_IDirect3DRefDevice";
inline constexpr const char* kRgbDevice = "IID_IDirect3DRGBDevice";
inline constexpr const char* kHalDevice = "IID_IDirect3DHALDevice";
inline constexpr const char* kTnLHalDevice = "IID_IDirect3DTnLHalDevice";

enum RenderState : std::uint32_t {
    D3DRENDERSTATE_ZENABLE = 7,
    D3DRENDERSTATE_FILLMODE = 8,
    D3DRENDERSTATE_SHADEMODE = 9,
    D3DRENDERSTATE_ZWRITEENABLE = 14,
    D3DRENDERSTATE_SRCBLEND = 19,
    D3DRENDERSTATE_DESTBLEND = 20,
    D3DRENDERSTATE_CULLMODE = 22,
    D3DRENDERSTATE_ZFUNC = 23,
    D3DRENDERSTATE_ALPHABLENDENABLE = 27,
    D3DRENDERSTATE_FOGENABLE = 28,
    D3DRENDERSTATE_SPECULARENABLE = 29,
    D3DRENDERSTATE_FOGCOLOR = 34,
    D3DRENDERSTATE_FOGSTART = 36,
    D3DRENDERSTATE_FOGEND = 37,
    D3DRENDERSTATE_COLORKEYENABLE = 41,
    D3DRENDERSTATE_LIGHTING = 137,
    D3DRENDERSTATE_AMBIENT = 139,
    D3DRENDERSTATE_FOGVERTEXMODE = 140,
};

enum ZBufferType : std::uint32_t { D3DZB_FALSE = 0, D3DZB_TRUE = 1 };
enum FillMode : std::uint32_t { D3DFILL_POINT = 1, D3DFILL_WIREFRAME = 2, D3DFILL_SOLID = 3 };
enum ShadeMode : std::uint32_t { D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2 };
enum CullMode : std::uint32_t { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
enum FogMode : std::uint32_t {
    D3DFOG_NONE = 0,
    D3DFOG_EXP = 1,
    D3DFOG_EXP2 = 2,
    D3DFOG_LINEAR = 3
};
enum CompareFunc : std::uint32_t {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};
enum Blend : std::uint32_t {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
    D3DBLEND_SRCALPHASAT = 11,
    D3DBLEND_BOTHSRCALPHA = 12,
    D3DBLEND_BOTHINVSRCALPHA = 13,
};

enum TextureStageState : std::uint32_t {
    D3DTSS_ADDRESS = 12,
    D3DTSS_ADDRESSU = 13,
    D3DTSS_ADDRESSV = 14,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
};
enum TextureAddress : std::uint32_t {
    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_MIRROR = 2,
    D3DTADDRESS_CLAMP = 3,
};
enum TextureMagFilter : std::uint32_t {
    D3DTFG_POINT = 1,
    D3DTFG_LINEAR = 2,
    D3DTFG_ANISOTROPIC = 5,
};
enum TextureMinFilter : std::uint32_t {
    D3DTFN_POINT = 1,
    D3DTFN_LINEAR = 2,
    D3DTFN_ANISOTROPIC = 3,
};

enum TransformType : std::uint32_t {
    D3DTRANSFORMSTATE_WORLD = 1,
    D3DTRANSFORMSTATE_VIEW = 2,
    D3DTRANSFORMSTATE_PROJECTION = 3,
};

enum PrimitiveType : std::uint32_t {
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
};

enum ClearFlags : std::uint32_t {
    D3DCLEAR_TARGET = 1,
    D3DCLEAR_ZBUFFER = 2,
};

// Flexible vertex formats of the three vertex layouts.
inline constexpr std::uint32_t kFvfTLVertex = 452;  // XYZRHW | DIFFUSE | SPECULAR | TEX1
inline constexpr std::uint32_t kFvfLVertex = 482;   // XYZ | RESERVED1 | DIFFUSE | SPECULAR | TEX1
inline constexpr std::uint32_t kFvfVertex = 274;    // XYZ | NORMAL | TEX1

// Packed colour 0xAARRGGBB.
using Color = std::uint32_t;

// Pre-transformed vertex: screen pixels, depth 0..1, reciprocal w.
struct TLVertex {
    float sx = 0, sy = 0, sz = 0, rhw = 0;
    Color color = 0;
    Color specular = 0;
    float tu = 0, tv = 0;
};

// Transformed but unlit vertex.
struct LVertex {
    float x = 0, y = 0, z = 0;
    std::uint32_t reserved = 0;
    Color color = 0;
    Color specular = 0;
    float tu = 0, tv = 0;
};

// Transformed and (when lighting is on) lit vertex with a normal.
struct Vertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float tu = 0, tv = 0;
};

static_assert(sizeof(TLVertex) == 32 && sizeof(LVertex) == 32 && sizeof(Vertex) == 32);

struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};

// Row-vector matrix: a point p becomes p * M; m[row][column], translation in row 3.
struct Matrix {
    std::array<std::array<float, 4>, 4> m{};
    bool operator==(const Matrix&) const = default;
};

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
    bool operator==(const Viewport&) const = default;
};

struct ColorValue {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ColorValue&) const = default;
};

struct Material {
    ColorValue diffuse, ambient, specular, emissive;
    float power = 0;
    bool operator==(const Material&) const = default;
};

// Rectangle x1,y1 inclusive to x2,y2 exclusive, in pixels from the top left.
struct Rect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

}  // namespace Platform::Display
