/*
 * Turns the codes of a failed level load into words for the player: the two reason functions each
 * give a clause with no capital or full stop, so that LevelLoadFailureLine can set it after a
 * colon.
 */
#include "Game/Shell/LevelLoadFailure.h"

#include "Platform/Archive/ArchiveStatus.h"

namespace Game::Shell {

std::string MapFailureReason(const std::string& map, const Base::Status& status, bool fileExists) {
    switch (status.code) {
        case Base::StatusCode::Ok:
            // An empty reason makes LevelLoadFailureLine leave out the colon as well.
            return {};
        case Base::StatusCode::CannotOpen:
            // Only this case looks at fileExists: with "light map" and false it gives "the level
            // archive holds no light map".
            return fileExists ? "the " + map + " cannot be opened"
                              : "the level archive holds no " + map;
        case Base::StatusCode::CannotRead:
        case Base::StatusCode::CannotWrite:  // a load writes no file, so never seen here
            return "the " + map + " cannot be read";
        case Base::StatusCode::TooShort:
            return "the " + map + " is too short";
        case Base::StatusCode::BadValue:
            return "the " + map + " holds a value it may not";
    }
    // A code without a case above ends here, so the caller still gets a reason.
    return "the " + map + " cannot be read";
}

std::string ArchiveFailureReason(std::int32_t result) {
    using Platform::Archive::ArchiveStatus;
    const auto status = static_cast<ArchiveStatus>(result);
    switch (status) {
        case ArchiveStatus::kNoArchivePath:
        case ArchiveStatus::kArchiveUnreadable:
            return "the level archive cannot be opened";
        // The archive was fine; the game's own temp/ folder was not.
        case ArchiveStatus::kTargetUnusable:
        case ArchiveStatus::kWriteFailed:
            return "its files cannot be unpacked into temp/";
        default:
            // A result without a case above is told by its status name.
            return "the level archive was refused (" +
                   std::string(Platform::Archive::ArchiveStatusName(status)) + ")";
    }
}

std::string LevelLoadFailureLine(const std::string& level, const std::string& reason,
                                 const std::string& logFile) {
    // With no level name and no log file, the reason "the height map is too short" gives "The
    // level could not be loaded: the height map is too short".
    std::string line = (level.empty() ? std::string("The level") : level) + " could not be loaded";
    if (!reason.empty()) line += ": " + reason;
    if (!logFile.empty()) line += " (see " + logFile + ")";
    return line;
}

}  // namespace Game::Shell
