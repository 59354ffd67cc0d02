#pragma once
// The game's program directory: the folder of the executable unless --program-dir names
// another. Its fixed sub-folders are levels/, temp/, textures/ and ErrorLog/.

#include <filesystem>

namespace Game::Core {

void SetProgramDirectory(const std::filesystem::path& directory);
std::filesystem::path ProgramDirectory();
// <program directory>/ErrorLog/ErrorLog.txt, the base path every error log entry is given.
std::filesystem::path ErrorLogBasePath();

}  // namespace Game::Core
