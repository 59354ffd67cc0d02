#include "TextureMap/Engine/TextureSetFolder.h"

#include <algorithm>

namespace TextureMap {

bool IsBareFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || code < 32 || code == 127;
    });
}

std::optional<std::filesystem::path> TextureSetPath(const std::filesystem::path& folder,
                                                    const std::string& name) {
    if (!IsBareFileName(name)) return std::nullopt;
    return folder / name;
}

}  // namespace TextureMap
