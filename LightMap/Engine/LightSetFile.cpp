#include "LightMap/Engine/LightSetFile.h"

#include "Base/FileErrorText.h"
#include "Base/SafeFileWriter.h"
#include "Formats/JsonText.h"
#include "Formats/PackedRgb.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <set>

namespace LightMap {

namespace {

using nlohmann::json;

// A failure of one field: the reader adds the file name.
struct FieldError {
    std::string text;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::int32_t ColourField(const json& object, const std::string& key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) throw FieldError{where + ": \"" + key + "\" is missing"};
    std::int32_t packed = 0;
    if (!it->is_string() || !ParseHexColour(it->get<std::string>(), packed)) {
        throw FieldError{where + ": \"" + key + "\" must be a colour \"#RRGGBB\", not " +
                         Formats::QuotedPiece(it->dump())};
    }
    return packed;
}

std::int32_t IntField(const json& object, const std::string& key, int low, int high,
                      const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) throw FieldError{where + ": \"" + key + "\" is missing"};
    if (!it->is_number_integer()) {
        throw FieldError{where + ": \"" + key + "\" must be a whole number, not " +
                         Formats::QuotedPiece(it->dump())};
    }
    const long long value = it->get<long long>();
    if (value < low || value > high) {
        throw FieldError{where + ": \"" + key + "\" is " + std::to_string(value) +
                         ", outside " + std::to_string(low) + ".." + std::to_string(high)};
    }
    return static_cast<std::int32_t>(value);
}

void RejectUnknownKeys(const json& object, const std::set<std::string>& known,
                       const std::string& where) {
    for (const auto& item : object.items()) {
        if (!known.contains(item.key())) {
            throw FieldError{where + ": unknown field \"" + Formats::QuotedPiece(item.key()) + "\""};
        }
    }
}

LightSource LightFrom(const json& entry, const std::string& where) {
    if (!entry.is_object()) throw FieldError{where + " must be an object"};
    RejectUnknownKeys(entry, {"x", "y", "z", "range", "start", "end"}, where);
    LightSource light;
    light.X = IntField(entry, "x", 0, 199, where);
    light.Y = IntField(entry, "y", 0, 199, where);
    light.Z = IntField(entry, "z", 0, 199, where);
    light.Range = IntField(entry, "range", 0, 999, where);
    const std::int32_t start = ColourField(entry, "start", where);
    const std::int32_t end = ColourField(entry, "end", where);
    light.StartR = static_cast<std::uint8_t>(Formats::GetRGB(start, 1));
    light.StartG = static_cast<std::uint8_t>(Formats::GetRGB(start, 2));
    light.StartB = static_cast<std::uint8_t>(Formats::GetRGB(start, 3));
    light.EndR = static_cast<std::uint8_t>(Formats::GetRGB(end, 1));
    light.EndG = static_cast<std::uint8_t>(Formats::GetRGB(end, 2));
    light.EndB = static_cast<std::uint8_t>(Formats::GetRGB(end, 3));
    light.Enabled = true;
    return light;
}

}  // namespace

std::string HexColour(std::int32_t packedRgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", Formats::GetRGB(packedRgb, 1),
                  Formats::GetRGB(packedRgb, 2), Formats::GetRGB(packedRgb, 3));
    return text;
}

bool ParseHexColour(const std::string& text, std::int32_t& packedRgb) {
    if (text.size() != 7 || text[0] != '#') return false;
    int channels[3];
    for (int c = 0; c < 3; ++c) {
        const int high = HexDigit(text[static_cast<std::size_t>(1 + 2 * c)]);
        const int low = HexDigit(text[static_cast<std::size_t>(2 + 2 * c)]);
        if (high < 0 || low < 0) return false;
        channels[c] = high * 16 + low;
    }
    packedRgb = Formats::PackRGB(channels[0], channels[1], channels[2]);
    return true;
}

bool ReadLightSet(const std::filesystem::path& path, LightSet& set, std::string& error) {
    std::string text;
    if (const Base::Status read = Formats::ReadJsonText(path, text); !read) {
        error = read.text;
        return false;
    }
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        error = Base::FileError(path, "not valid JSON: " + Formats::JsonErrorText(e.what()));
        return false;
    }
    try {
        if (!document.is_object()) throw FieldError{"the file must hold one JSON object"};
        RejectUnknownKeys(document, {"ambient", "lights"}, "the light set");
        LightSet read;
        read.ambient = ColourField(document, "ambient", "the light set");
        const auto lights = document.find("lights");
        if (lights == document.end()) throw FieldError{"\"lights\" is missing"};
        if (!lights->is_array()) throw FieldError{"\"lights\" must be a list"};
        for (std::size_t i = 0; i < lights->size(); ++i) {
            read.lights.push_back(LightFrom((*lights)[i], "light " + std::to_string(i + 1)));
        }
        set = std::move(read);
        return true;
    } catch (const FieldError& e) {
        error = Base::FileError(path, e.text);
        return false;
    }
}

Base::Status WriteLightSet(const std::filesystem::path& path, const LightSet& set) {
    // Written in the order people read a light in, not sorted by key.
    using ordered = nlohmann::ordered_json;
    ordered lights = ordered::array();
    for (const LightSource& light : set.lights) {
        if (!light.Enabled) continue;
        lights.push_back(ordered{{"x", light.X},
                          {"y", light.Y},
                          {"z", light.Z},
                          {"range", light.Range},
                          {"start", HexColour(Formats::PackRGB(light.StartR, light.StartG,
                                                               light.StartB))},
                          {"end", HexColour(Formats::PackRGB(light.EndR, light.EndG,
                                                             light.EndB))}});
    }
    ordered document;
    document["ambient"] = HexColour(set.ambient);
    document["lights"] = std::move(lights);
    return Base::WriteFileWhole(path, document.dump(2) + "\n");
}

}  // namespace LightMap
