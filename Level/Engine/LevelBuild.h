#pragma once
// Runs a level's plan step by step and stops at the first step that fails. How a step is run
// is the caller's (brassvolt-level starts the real programs; each writes its own messages);
// this decides the order, when to stop, and gives the maps the sources' time before they are
// packed.

#include <filesystem>
#include <functional>
#include <string>

#include "Level/Engine/LevelFolder.h"
#include "Level/Engine/LevelSteps.h"

namespace Level {

struct StepOutcome {
    int exitCode = 0;
    // Set when the program did not run to an exit code of its own: it could not be started,
    // or it crashed. Empty otherwise (the program has said what went wrong itself).
    std::string failure;

    bool Succeeded() const { return exitCode == 0 && failure.empty(); }
};

using StepRunner = std::function<StepOutcome(const ToolStep&)>;

struct LevelBuildResult {
    bool built = false;
    // The step that failed and how; unset when built.
    const ToolStep* failedStep = nullptr;
    StepOutcome outcome;
};

// Runs every step of `plan` in order through `run`; the last (the archiver) only after the
// maps have taken NewestSourceTime(level). The result points into `plan`.
LevelBuildResult BuildLevel(const LevelFolder& level, const LevelPlan& plan, const StepRunner& run);

}  // namespace Level
