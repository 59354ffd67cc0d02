#include "Level/Engine/LevelBuild.h"

#include <system_error>

namespace Level {

namespace {

// Only the time is changed: a map that cannot take it is still packed, with its own time.
void StampMaps(const LevelFolder& level, const LevelPlan& plan) {
    const std::filesystem::file_time_type time = NewestSourceTime(level);
    if (time == std::filesystem::file_time_type::min()) return;
    for (const std::filesystem::path& map : plan.maps) {
        std::error_code ignored;
        std::filesystem::last_write_time(map, time, ignored);
    }
}

}  // namespace

LevelBuildResult BuildLevel(const LevelFolder& level, const LevelPlan& plan,
                            const StepRunner& run) {
    LevelBuildResult result;
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
        if (i + 1 == plan.steps.size()) StampMaps(level, plan);
        const StepOutcome outcome = run(plan.steps[i]);
        if (!outcome.Succeeded()) {
            result.failedStep = &plan.steps[i];
            result.outcome = outcome;
            return result;
        }
    }
    result.built = true;
    return result;
}

}  // namespace Level
