#pragma once
// Where a texture set named in a texture map or a rules file is looked up: only ever inside
// a textures folder, whatever the name says.

#include <filesystem>
#include <optional>
#include <string>

namespace TextureMap {

// True for a name that is a file name alone: not empty, not "." or "..", no "/", "\" or ":"
// (a drive) and no control character.
bool IsBareFileName(const std::string& name);

// folder / name for a bare file name; nothing for any other name.
std::optional<std::filesystem::path> TextureSetPath(const std::filesystem::path& folder,
                                                    const std::string& name);

// Whether file lies directly in folder, the one place a set named in a texture map is looked
// up. Both must exist; false when either does not.
bool LiesInFolder(const std::filesystem::path& folder, const std::filesystem::path& file);

}  // namespace TextureMap
