#pragma once
// Reading meshpress's model data file: the header line "HEADER: Brassvolt 3D MODEL
// {STATIC}", then per object a line "TEX: <texture file name>" followed by its triangle
// lines of 15 numbers, each with a comma after it: the three corners' x, y, z, then their
// u, v. Lines end in CR LF; a bare LF is taken too. Numbers are plain decimals, with an
// exponent for very large or small ones ("1.234568E+07").

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/Result.h"

namespace Formats {

inline constexpr const char* kModelDataHeader = "HEADER: Brassvolt 3D MODEL {STATIC}";
// A bound on the file a reader takes, far above any model the compiler makes for the game.
inline constexpr std::uintmax_t kModelDataMaxBytes = 256u * 1024u * 1024u;

struct ModelTriangle {
    std::array<float, 9> positions{};  // A x y z, B x y z, C x y z
    std::array<float, 6> uv{};         // A u v, B u v, C u v
};

struct ModelObject {
    std::string textureName;
    std::vector<ModelTriangle> triangles;
};

// The file's objects in order. Fails with the file, the line and what is wrong (BadValue),
// CannotOpen for a missing or non-regular file, CannotRead when it cannot be read or is
// larger than kModelDataMaxBytes.
Base::Result<std::vector<ModelObject>> ReadModelData(const std::filesystem::path& file);

// True when `bytes` begin with the model data file's header line.
bool LooksLikeModelData(const std::string& bytes);

}  // namespace Formats
