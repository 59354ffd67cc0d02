#pragma once
// One tool run as a child program: started with an argument vector (no shell sees the
// arguments, so a file name with spaces, quotes or a dollar sign stays one argument, and
// one that is not UTF-8 keeps its bytes), its output and error output going straight to
// ours, waited for until it ends.

#include <filesystem>
#include <string>
#include <vector>

#include "Level/Engine/LevelBuild.h"

namespace Level {

// The program's exit code, or a failure text when it could not be started or crashed.
StepOutcome RunToolProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments);

}  // namespace Level
