/*
 * Decides whether a texture-set name may be joined to a folder, and whether a file sits directly
 * in one. The name check looks at the text alone; LiesInFolder asks the file system.
 */
#include "TextureMap/Engine/TextureSetFolder.h"

#include <algorithm>

namespace TextureMap {

bool IsBareFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes of 128 and above would be negative and count as control
        // characters; the cast keeps UTF-8 names acceptable.
        const auto code = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || code < 32 || code == 127;
    });
}

std::optional<std::filesystem::path> TextureSetPath(const std::filesystem::path& folder,
                                                    const std::string& name) {
    if (!IsBareFileName(name)) return std::nullopt;
    return folder / name;
}

bool LiesInFolder(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code error;
    // Made absolute first, because the parent path of a plain "grass.bmp" is empty.
    const std::filesystem::path parent = std::filesystem::absolute(file, error).parent_path();
    if (error) return false;
    // Compared as the same directory on disk, so links and spellings of it agree.
    return std::filesystem::equivalent(parent, folder, error) && !error;
}

}  // namespace TextureMap
