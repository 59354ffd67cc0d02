/*
 * Builds the argument vectors of the four tools and turns a step into text for the report. The
 * vectors hold the paths unquoted, since no shell reads them; quoting belongs to CommandLineText
 * alone.
 */
#include "Level/Engine/LevelSteps.h"

namespace Level {

namespace {

std::string Quoted(const std::string& argument) {
    // An empty argument is quoted too, or it would vanish from the line.
    if (!argument.empty() && argument.find_first_of(" \t\"'\\$") == std::string::npos)
        return argument;
    std::string quoted(1, '\'');
    for (char c : argument) {
        if (c == '\'') {
            // Inside single quotes nothing can be escaped, so the quote is closed, an escaped one
            // written and a new one opened: it's becomes 'it'\''s'.
            quoted.append("'\\''");
        } else {
            quoted.push_back(c);
        }
    }
    quoted.push_back('\'');
    return quoted;
}

}  // namespace

LevelPlan PlanLevel(const LevelFolder& level, const std::filesystem::path& scratch,
                    const std::filesystem::path& archive, bool fitPicture) {
    const std::filesystem::path hmp = scratch / (level.name + ".hmp");
    const std::filesystem::path lmp = scratch / (level.name + ".lmp");
    const std::filesystem::path tmp = scratch / (level.name + ".tmp");
    LevelPlan plan;
    // The order is a dependency: glowsmith and tilewright read the .hmp that contourist writes,
    // and the archiver reads all three maps.
    plan.steps = {
        {"contourist", {"--import", level.picture.string(), "--export", hmp.string()}},
        {"glowsmith",
         {"--heightmap", hmp.string(), "--lights", level.lights.string(), "--v2", "--out",
          lmp.string()}},
        {"tilewright",
         {"--heightmap", hmp.string(), "--rules", level.rules.string(), "--export", tmp.string()}},
        {"archiver",
         {"--out", archive.string(), "--light", lmp.string(), "--height", hmp.string(), "--texture",
          tmp.string()}},
    };
    if (fitPicture) plan.steps.front().arguments.push_back("--fit");
    plan.maps = {hmp, lmp, tmp};
    return plan;
}

std::string CommandLineText(const ToolStep& step) {
    std::string line = step.tool;
    for (const std::string& argument : step.arguments) {
        line.push_back(' ');
        line.append(Quoted(argument));
    }
    return line;
}

}  // namespace Level
