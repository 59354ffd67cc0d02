#include "Game/Shell/ProgramDirectory.h"

#include "Base/ProgramDirectory.h"

namespace Game::Shell {

void SetProgramDirectory(const std::filesystem::path& directory) {
    Base::SetProgramDirectory(directory);
}

std::filesystem::path ProgramDirectory() { return Base::ProgramDirectory(); }

std::filesystem::path ErrorLogBasePath() { return ProgramDirectory() / "ErrorLog" / "ErrorLog.txt"; }

}  // namespace Game::Shell
