#include "Game/Core/ProgramDirectory.h"

#include "Base/ProgramDirectory.h"

namespace Game::Core {

void SetProgramDirectory(const std::filesystem::path& directory) {
    Base::SetProgramDirectory(directory);
}

std::filesystem::path ProgramDirectory() { return Base::ProgramDirectory(); }

std::filesystem::path ErrorLogBasePath() {
    return ProgramDirectory() / "ErrorLog" / "ErrorLog.txt";
}

}  // namespace Game::Core
