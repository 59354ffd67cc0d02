#pragma once
// Every result the level archive packer and unpacker give, in one place. The unpacker's
// ExtractAll returns one of these as its 32-bit result and the packer's ErrorFlag is one of
// these: 0 is success, anything else a failure.

#include <cstdint>
#include <string_view>

namespace Platform::Archive {

enum class ArchiveStatus : std::int32_t {
    kOk = 0,
    kNoArchivePath = 1,         // the archive path was never set, or set to ""
    kArchiveUnreadable = 2,     // the .dat file is missing, not a plain file, or cannot be opened
    kNotAnArchive = 3,          // empty, truncated, damaged or not a ZIP file at all
    kUnsafeMemberName = 4,      // a member name with a folder, "..", a drive letter, ...
    kSymbolicLinkMember = 5,    // a member stored as a symbolic link
    kSpecialFileMember = 6,     // a member stored as a folder, device or pipe
    kDuplicateMember = 7,       // two members (or two added files) with the same name
    kMemberTooLarge = 8,        // one member past kMaxMemberBytes
    kArchiveTooLarge = 9,       // all members together past kMaxArchiveBytes
    kTooManyMembers = 10,       // more than kMaxMembers members
    kMemberUnreadable = 11,     // damaged data, wrong checksum, encrypted, unknown method
    kTargetUnusable = 12,       // the target folder is missing or not a folder
    kWriteFailed = 13,          // a file in the target or destination folder cannot be written
    kInputUnreadable = 14,      // packer: a file to add is missing, unreadable or not a file
    kDestinationUnusable = 15,  // packer: the destination folder is missing or read-only
    kInternalError = 16,        // the ZIP library failed in a way none of the above covers
};

// Bounds that keep a hostile archive (a decompression bomb) from filling the disk. A level
// is far below them: a six-vertex light map, the largest member, is under 2 MB.
inline constexpr std::uint64_t kMaxMemberBytes = 64ull * 1024 * 1024;
inline constexpr std::uint64_t kMaxArchiveBytes = 256ull * 1024 * 1024;
inline constexpr std::uint64_t kMaxMembers = 64;

// The status as a short English phrase, e.g. "unsafe member name".
std::string_view ArchiveStatusName(ArchiveStatus status);

constexpr std::int32_t ToResult(ArchiveStatus status) { return static_cast<std::int32_t>(status); }

}  // namespace Platform::Archive
