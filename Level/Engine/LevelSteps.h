#pragma once
// The four command lines that make a level, in the order a designer runs them by hand:
//
//   contourist --import PICTURE --export <scratch>/<name>.hmp [--fit]
//   glowsmith  --heightmap <name>.hmp --lights LIGHTS.json --v2 --out <scratch>/<name>.lmp
//   tilewright --heightmap <name>.hmp --rules RULES.json --export <scratch>/<name>.tmp
//   archiver   --out ARCHIVE --light <name>.lmp --height <name>.hmp --texture <name>.tmp
//
// The intermediate maps carry the level's name: the archive stores each file under its own
// name, and the game looks for <name>.hmp, .lmp and .tmp inside <name>.dat.

#include <filesystem>
#include <string>
#include <vector>

#include "Level/Engine/LevelFolder.h"

namespace Level {

struct ToolStep {
    std::string tool;  // the program's name, found beside brassvolt-level
    std::vector<std::string> arguments;
};

struct LevelPlan {
    std::vector<ToolStep> steps;
    // What the first three steps write into the scratch folder, for the archive to pack.
    std::vector<std::filesystem::path> maps;
};

// fitPicture: the picture is larger than the map, and contourist scales it whole (--fit)
// rather than keeping its top-left corner.
LevelPlan PlanLevel(const LevelFolder& level, const std::filesystem::path& scratch,
                    const std::filesystem::path& archive, bool fitPicture = false);

// The step as one line a person could type (arguments with spaces or quotes in quotes), for
// the report of what was run.
std::string CommandLineText(const ToolStep& step);

}  // namespace Level
