#pragma once
// What a failed level start tells the player: one line over the menu naming the level, what
// went wrong in a few words, and the error log file that holds the details, e.g.
// "Deepcut could not be loaded: the height map is too short (see ErrorLog/ErrorLog_7.txt)".

#include <cstdint>
#include <string>

#include "Base/Status.h"

namespace Game::Shell {

// "the height map is too short", "the light map cannot be opened", ... for a map reader's
// failure; `map` names the map ("height map"). A file that cannot be opened because the
// archive did not hold it says so.
std::string MapFailureReason(const std::string& map, const Base::Status& status, bool fileExists);

// "the level archive cannot be opened", "the level archive was refused (not a level
// archive)", ... for the unpacker's non-zero result.
std::string ArchiveFailureReason(std::int32_t result);

// The whole line; `logFile` as the player finds it under the program directory.
std::string LevelLoadFailureLine(const std::string& level, const std::string& reason,
                                 const std::string& logFile);

}  // namespace Game::Shell
