/*
 * Turns a status into a short fixed phrase for messages, through one switch with a return for each
 * enumerator. The phrases are string literals, so the returned view stays valid for the whole run
 * and the caller frees nothing.
 */
#include "Platform/Archive/ArchiveStatus.h"

namespace Platform::Archive {

std::string_view ArchiveStatusName(ArchiveStatus status) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when one is added to ArchiveStatus.
    switch (status) {
        case ArchiveStatus::kOk:
            return "success";
        case ArchiveStatus::kNoArchivePath:
            return "no archive path";
        case ArchiveStatus::kArchiveUnreadable:
            return "archive unreadable";
        case ArchiveStatus::kNotAnArchive:
            return "not a level archive";
        case ArchiveStatus::kUnsafeMemberName:
            return "unsafe member name";
        case ArchiveStatus::kSymbolicLinkMember:
            return "symbolic link member";
        case ArchiveStatus::kSpecialFileMember:
            return "special file member";
        case ArchiveStatus::kDuplicateMember:
            return "duplicate member";
        case ArchiveStatus::kMemberTooLarge:
            return "member too large";
        case ArchiveStatus::kArchiveTooLarge:
            return "archive too large";
        case ArchiveStatus::kTooManyMembers:
            return "too many members";
        case ArchiveStatus::kMemberUnreadable:
            return "member unreadable";
        case ArchiveStatus::kTargetUnusable:
            return "target folder unusable";
        case ArchiveStatus::kWriteFailed:
            return "write failed";
        case ArchiveStatus::kInputUnreadable:
            return "input file unreadable";
        case ArchiveStatus::kDestinationUnusable:
            return "destination unusable";
        case ArchiveStatus::kInternalError:
            return "internal error";
    }
    // Reached for a value outside the enumerators, such as 17 cast to ArchiveStatus.
    return "unknown status";
}

}  // namespace Platform::Archive
