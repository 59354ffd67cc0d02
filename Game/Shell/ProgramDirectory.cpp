#include "Shell/ProgramDirectory.h"

namespace shell {
namespace {
std::filesystem::path gProgramDirectory = ".";
}

void SetProgramDirectory(const std::filesystem::path& directory) { gProgramDirectory = directory; }

const std::filesystem::path& ProgramDirectory() { return gProgramDirectory; }

std::filesystem::path ErrorLogBasePath() { return gProgramDirectory / "ErrorLog" / "ErrorLog.txt"; }

}  // namespace shell
