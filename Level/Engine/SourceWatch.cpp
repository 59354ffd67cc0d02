/*
 * Reads a level folder into a comparable state and decides from successive states when a build is
 * due. The caller passes states and the time to Look, and reports what it built through Built.
 */
#include "Level/Engine/SourceWatch.h"

#include "Level/Engine/LevelFolder.h"

#include <system_error>
#include <variant>

namespace Level {

SourceState ReadSourceState(const std::filesystem::path& folder) {
    SourceState state;
    const auto opened = OpenLevelFolder(folder);
    if (const std::string* refusal = std::get_if<std::string>(&opened)) {
        state.refusal = *refusal;
        return state;
    }
    const LevelFolder& level = std::get<LevelFolder>(opened);
    for (const std::filesystem::path* file : {&level.picture, &level.lights, &level.rules}) {
        SourceState::Source source;
        source.file = *file;
        std::error_code code;
        const auto time = std::filesystem::last_write_time(*file, code);
        // When the time cannot be read the size is not asked for: a success there would clear
        // code.
        const std::uintmax_t size = code ? 0 : std::filesystem::file_size(*file, code);
        if (!code) {
            source.exists = true;
            source.time = time.time_since_epoch().count();
            source.size = size;
        }
        // A missing source is recorded too, so deleting one counts as a change.
        state.sources.push_back(source);
    }
    return state;
}

bool SourceWatch::Look(const SourceState& state, std::int64_t nowMs) {
    if (built_ && state == *built_) {
        changed_.reset();  // saved back as it was built: nothing to do
        return false;
    }
    // Each further change restarts the wait: changes seen at 0 and 150 ms are due from 350 ms.
    if (!changed_ || !(state == *changed_)) {
        changed_ = state;
        changedAt_ = nowMs;
        return false;
    }
    if (nowMs - changedAt_ < kQuietMs) return false;
    changed_.reset();
    return true;
}

}  // namespace Level
