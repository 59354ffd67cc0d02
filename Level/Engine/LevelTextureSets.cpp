/*
 * Checks the texture sets named in a level's rules against a textures folder and gathers what is
 * wrong into one message. A bad set does not end the loop, so a designer sees them all at once.
 */
#include "Level/Engine/LevelTextureSets.h"

#include "Base/FileErrorText.h"
#include "Formats/BitmapHeader.h"
#include "TextureMap/Engine/TextureRules.h"
#include "TextureMap/Engine/TextureSetFolder.h"

#include <system_error>

namespace Level {

std::optional<std::string> MissingTextureSets(const LevelFolder& level,
                                              const std::filesystem::path& textures) {
    const Base::Result<TextureMap::TextureRules> rules = TextureMap::ReadTextureRules(level.rules);
    if (!rules) return std::nullopt;
    std::string missing;
    for (std::size_t slot = 0; slot < rules->sets.size(); ++slot) {
        const std::string& name = rules->sets[slot];
        // An empty name is passed over but its slot still counts: in {"grass.bmp", "", "raod.bmp"}
        // the last is reported as slot 2.
        if (name.empty()) continue;
        const std::optional<std::filesystem::path> path =
            TextureMap::TextureSetPath(textures, name);
        std::string reason;
        std::error_code code;
        // The tests build on one another: without a path there is nothing to look for, and without
        // a file no bitmap to check.
        if (!path) {
            reason = "is not a file name alone";
        } else if (!std::filesystem::exists(*path, code)) {
            reason = "is not in " + textures.string();
        } else if (const Base::Status bitmap = Formats::CheckBitmapFile(*path); !bitmap) {
            reason = "in " + textures.string() + " is no bitmap the game can load: " + bitmap.text;
        } else {
            continue;
        }
        if (!missing.empty()) missing += "; ";
        missing += "texture set \"" + name + "\" of slot " + std::to_string(slot) + " " + reason;
    }
    if (missing.empty()) return std::nullopt;
    return Base::FileError(level.rules, missing);
}

}  // namespace Level
