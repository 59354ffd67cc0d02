/*
 * Turns a folder path into the paths of a level's sources, or into a text saying why it cannot be
 * a level. The checks go from the path to its name to the pictures inside, and the first that
 * fails ends them. A missing LIGHTS.json or RULES.json passes here, and NewestSourceTime skips it
 * later.
 */
#include "Level/Engine/LevelFolder.h"

#include "Base/FileErrorText.h"
#include "Level/Engine/LevelName.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>
#include <vector>

namespace Level {

namespace {

constexpr std::array<std::string_view, 5> kPictureExtensions = {".png", ".bmp", ".jpg", ".jpeg",
                                                                ".gif"};

// Changes ASCII letters alone, whatever the locale, so the other bytes of a name stay as they are.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Goes by the name, not the contents: "Height.PNG" counts, "height.old.png" does not, since its
// stem is "height.old".
bool IsHeightPicture(const std::filesystem::path& file) {
    if (Lower(file.stem().string()) != "height") return false;
    const std::string extension = Lower(file.extension().string());
    for (std::string_view known : kPictureExtensions) {
        if (extension == known) return true;
    }
    return false;
}

}  // namespace

std::variant<LevelFolder, std::string> OpenLevelFolder(const std::filesystem::path& folder) {
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(folder, code);
    if (!std::filesystem::exists(status)) return Base::FileError(folder, "there is no such folder");
    if (!std::filesystem::is_directory(status)) {
        return Base::FileError(folder,
                               "is not a folder; a level is a folder holding height.png, "
                               "LIGHTS.json and RULES.json");
    }
    // "Meadowvale/", "." and "../Meadowvale" all name the level by the folder itself.
    std::filesystem::path whole = std::filesystem::absolute(folder, code).lexically_normal();
    // A trailing slash survives lexically_normal and leaves the filename empty; parent_path then
    // drops the slash, not the folder.
    if (!whole.has_filename()) whole = whole.parent_path();
    LevelFolder level;
    level.name = whole.filename().string();
    if (const std::optional<std::string> refusal = LevelNameRefusal(level.name)) {
        return Base::FileError(
            folder, "the folder's name \"" + level.name + "\" cannot name a level: it " + *refusal);
    }
    level.folder = folder;
    level.lights = folder / "LIGHTS.json";
    level.rules = folder / "RULES.json";

    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        if (IsHeightPicture(entry.path().filename())) pictures.push_back(entry.path().filename());
    }
    // A folder that cannot be opened gives an end iterator, so the loop is skipped and code alone
    // tells it from an empty folder.
    if (code) return Base::FileError(folder, "cannot be listed: " + code.message());
    if (pictures.size() > 1) {
        // Directory order is unspecified; sorting keeps the message the same from run to run.
        std::sort(pictures.begin(), pictures.end());
        std::string names;
        for (const auto& picture : pictures)
            names += (names.empty() ? "" : ", ") + picture.string();
        return Base::FileError(folder, "holds more than one height picture (" + names +
                                           "); keep the one the level is made from");
    }
    level.picture =
        folder / (pictures.empty() ? std::filesystem::path("height.png") : pictures.front());
    return level;
}

// Returns min() when no source's time can be read, which StampMaps takes as nothing to stamp.
std::filesystem::file_time_type NewestSourceTime(const LevelFolder& level) {
    std::filesystem::file_time_type newest = std::filesystem::file_time_type::min();
    for (const std::filesystem::path* source : {&level.picture, &level.lights, &level.rules}) {
        std::error_code code;
        const auto time = std::filesystem::last_write_time(*source, code);
        if (!code && time > newest) newest = time;
    }
    return newest;
}

}  // namespace Level
