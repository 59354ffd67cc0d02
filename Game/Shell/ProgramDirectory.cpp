/*
 * Forwards the program directory to and from Platform, keeping no copy here, so the log path
 * follows any later change.
 */
#include "Shell/ProgramDirectory.h"

#include "Platform/ProgramDir/ProgramDirectory.h"

namespace shell {

void SetProgramDirectory(const std::filesystem::path& directory) {
    Platform::SetProgramDirectory(directory);
}

std::filesystem::path ProgramDirectory() { return Platform::ProgramDirectory(); }

std::filesystem::path ErrorLogBasePath() { return ProgramDirectory() / "ErrorLog" / "ErrorLog.txt"; }

}  // namespace shell
