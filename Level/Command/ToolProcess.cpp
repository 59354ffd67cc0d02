/*
 * Turns the three ways a child can end into the StepOutcome that BuildLevel judges.
 */
#include "Level/Command/ToolProcess.h"

#include "Platform/Process/ChildProgram.h"

namespace Level {

StepOutcome RunToolProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments) {
    const Platform::Process::ChildOutcome ran =
        Platform::Process::RunChildProgram(program, arguments);
    // Asked first, then the signal: the exit code counts only for a child that ended by itself.
    if (!ran.started)
        return {-1, "could not be started (" + program.string() + ": " + ran.error + ")"};
    if (ran.signal != 0) return {-1, "crashed (" + ran.error + ")"};
    return {ran.exitCode, {}};
}

}  // namespace Level
