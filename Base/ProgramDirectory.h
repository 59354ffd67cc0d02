#pragma once
// The program directory: the folder the running program was started from. The game's
// fixed folders (levels, textures, temp, ErrorLog) live under it, and every tool's file
// dialogs start in it.

#include <filesystem>

namespace Base {

// The folder of the running executable, unless SetProgramDirectory chose another one
// (the --program-dir option). Falls back to the current folder when the executable's path
// cannot be found.
std::filesystem::path ProgramDirectory();

// Overrides the program directory for the rest of the run (tests, installs).
void SetProgramDirectory(const std::filesystem::path& folder);

}  // namespace Base
