/*
 * Converts a light set to and from its JSON file. Reading walks the document through the shared
 * field readers, turns each list entry into one light and asks the file once, at the end, whether
 * it went well. Writing builds the whole document in memory and hands its text over in a single
 * call.
 */
#include "LightMap/Engine/LightSetFile.h"

#include "Base/SafeFileWriter.h"
#include "Formats/JsonFields.h"
#include "Formats/PackedRgb.h"

#include <nlohmann/json.hpp>

namespace LightMap {

namespace {

// The writer below stores colours in the form the shared field reader reads back.
using Formats::HexColour;

LightSource LightFrom(Formats::JsonObject entry) {
    LightSource light;
    light.X = entry.WholeNumber("x", 0, 199);
    light.Y = entry.WholeNumber("y", 0, 199);
    light.Z = entry.WholeNumber("z", 0, 199);
    light.Range = entry.WholeNumber("range", 0, 999);
    const std::int32_t start = entry.Colour("start");
    const std::int32_t end = entry.Colour("end");
    light.StartR = static_cast<std::uint8_t>(Formats::GetRGB(start, 1));
    light.StartG = static_cast<std::uint8_t>(Formats::GetRGB(start, 2));
    light.StartB = static_cast<std::uint8_t>(Formats::GetRGB(start, 3));
    light.EndR = static_cast<std::uint8_t>(Formats::GetRGB(end, 1));
    light.EndG = static_cast<std::uint8_t>(Formats::GetRGB(end, 2));
    light.EndB = static_cast<std::uint8_t>(Formats::GetRGB(end, 3));
    // Not a key of the file: the writer leaves disabled lights out, so a light that was stored
    // counts as enabled.
    light.Enabled = true;
    return light;
}

}  // namespace

Base::Result<LightSet> ReadLightSet(const std::filesystem::path& path) {
    Formats::JsonFile file(path);
    Formats::JsonObject root = file.Root({{"ambient", "lights"}});
    LightSet set;
    set.ambient = root.Colour("ambient");
    Formats::JsonList lights = root.List("lights", "light");
    for (std::size_t i = 0; i < lights.size(); ++i) {
        set.lights.push_back(
            LightFrom(lights.Object(i, {{"x", "y", "z", "range", "start", "end"}})));
    }
    // The fields above are taken without a check of their own; this one decides whether the caller
    // gets the set or the file's status.
    if (!file.ok()) return file.status();
    return set;
}

Base::Status WriteLightSet(const std::filesystem::path& path, const LightSet& set) {
    // Written in the order people read a light in, not sorted by key.
    using ordered = nlohmann::ordered_json;
    ordered lights = ordered::array();
    for (const LightSource& light : set.lights) {
        // Skipping deleted lights closes the gaps in the numbering: of lights 1, 2 and 3 with 2
        // deleted, light 3 reads back as light 2.
        if (!light.Enabled) continue;
        lights.push_back(ordered{
            {"x", light.X},
            {"y", light.Y},
            {"z", light.Z},
            {"range", light.Range},
            {"start", HexColour(Formats::PackRGB(light.StartR, light.StartG, light.StartB))},
            {"end", HexColour(Formats::PackRGB(light.EndR, light.EndG, light.EndB))}});
    }
    ordered document;
    document["ambient"] = HexColour(set.ambient);
    document["lights"] = std::move(lights);
    return Base::WriteFileWhole(path, document.dump(2) + "\n");
}

}  // namespace LightMap
