#pragma once
// The game's program directory: the folder of the executable unless --program-dir names
// another (PREFIX/share/brassvolt for an installed game). Levels and textures are read from
// it; where the game writes (error logs, screenshots, unpacked members) follows
// Base/ProgramDirectory.h: into it when it is writable, else into the user's own folders.

#include <filesystem>
#include <string>

namespace Game::Core {

void SetProgramDirectory(const std::filesystem::path& directory);
std::filesystem::path ProgramDirectory();
// <error log folder>/ErrorLog.txt, the base path every error log entry is given.
std::filesystem::path ErrorLogBasePath();
// How a player is told where a log file is: relative to the program directory when it lies
// inside it ("ErrorLog/ErrorLog_7.txt"), else in full.
std::string ErrorLogShownPath(const std::filesystem::path& file);

}  // namespace Game::Core
