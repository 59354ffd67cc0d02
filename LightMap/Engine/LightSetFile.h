#pragma once
// LIGHTS.json: the ambient colour and the lights of a light map, as the window saves and
// opens them and the command line reads them:
//   {"ambient": "#RRGGBB",
//    "lights": [{"x": 0..199, "y": 0..199, "z": 0..199, "range": 0..999,
//                "start": "#RRGGBB", "end": "#RRGGBB"}, ...]}

#include "Base/Status.h"
#include "LightMap/Engine/LightSource.h"

#include "Base/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace LightMap {

struct LightSet {
    std::int32_t ambient = 0;  // packed RGB
    LightList lights;          // all enabled, numbered from 1 in file order
};

// Reads a light set. Fails, with a text naming the file and the problem in the wording every
// settings file shares (Formats/JsonFields.h), for a file that is unreadable, not a regular
// file, larger than 1 MiB or nested more than 64 deep, malformed JSON, a missing, unknown or
// mistyped key, or a value out of range; a bad value is quoted to at most 40 characters.
Base::Result<LightSet> ReadLightSet(const std::filesystem::path& path);

// Writes the ambient colour and every enabled light of set through Base::WriteFileWhole (an
// earlier file is replaced only once the new one is complete). On failure the status names
// the file and the reason.
Base::Status WriteLightSet(const std::filesystem::path& path, const LightSet& set);

}  // namespace LightMap
