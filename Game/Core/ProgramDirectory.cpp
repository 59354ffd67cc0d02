/*
 * Forwards the program directory to Base and derives from it where error logs go and how their
 * paths are shown.
 */
#include "Game/Core/ProgramDirectory.h"

#include "Base/ProgramDirectory.h"

namespace Game::Core {

void SetProgramDirectory(const std::filesystem::path& directory) {
    Base::SetProgramDirectory(directory);
}

std::filesystem::path ProgramDirectory() { return Base::ProgramDirectory(); }

std::filesystem::path ErrorLogBasePath() {
    return Base::WrittenFolder(Base::WrittenFiles::ErrorLog) / "ErrorLog.txt";
}

std::string ErrorLogShownPath(const std::filesystem::path& file) {
    // Purely textual: with "/g" as directory, "/g/ErrorLog/a.txt" gives "ErrorLog/a.txt", while
    // "/h/a.txt" gives "../h/a.txt" and is shown in full.
    const std::filesystem::path relative = file.lexically_relative(ProgramDirectory());
    if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    return file.string();
}

}  // namespace Game::Core
