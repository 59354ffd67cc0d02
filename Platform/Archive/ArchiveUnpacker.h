#pragma once
// The level archive unpacker: one object per extraction, used in this order:
//
//   ArchiveUnpacker unpacker;                       // create
//   unpacker.SetArchivePath(levels / "hill.dat");
//   unpacker.SetTargetDirectory(temp);
//   unpacker.SetSetting(0);
//   std::int32_t result = unpacker.ExtractAll("", "");   // 0 = success
//   // release: let the object go
//
// The archive may come from anywhere, so it is checked whole before anything is written:
// it is refused (non-zero result, ErrorText naming the archive and the reason, nothing
// written anywhere) when it is missing, empty, truncated or not a ZIP file, and when any
// member's name is not a bare file name, a member is a symbolic link or other non-plain
// file, two members share a name (regardless of case), there are more than kMaxMembers
// members, or a member's or the whole archive's uncompressed size passes kMaxMemberBytes or
// kMaxArchiveBytes. Sizes are enforced on the data actually decompressed, not only on what
// the archive claims.
//
// Members are first decompressed into temporary files in the target folder and renamed
// onto their names only when every member came out whole and no member's name in the
// target is held by a folder, so a damaged member or a blocked name leaves the target
// folder as it was. Archives whose local headers leave the sizes to data descriptors (a
// zip tool writing to a pipe) are read like any other. Existing files of the same names are
// replaced (extracting the same archive twice gives the same files).

#include "Platform/Archive/ArchiveStatus.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform::Archive {

class ArchiveUnpacker {
public:
    void SetArchivePath(const std::filesystem::path& path) { archivePath_ = path; }
    // The folder the members go to; it must exist. A trailing separator is fine.
    void SetTargetDirectory(const std::filesystem::path& folder) { targetFolder_ = folder; }
    // A target folder of scratch files, read back at once and removed after (the game's
    // unpack folder): its members are not flushed to the disk.
    void SetScratchTarget(bool scratch) { scratchTarget_ = scratch; }
    // The setting the game sets to 0 has no meaning here: any value is accepted.
    void SetSetting(int /*value*/) {}

    // Extracts every member directly into the target folder under its stored name.
    // Returns 0 (ArchiveStatus::kOk) on success, another ArchiveStatus otherwise. The two
    // texts the game passes empty have no meaning here and are ignored.
    std::int32_t ExtractAll(std::string_view first = {}, std::string_view second = {});

    // The reason for the last failure as "<archive>: <reason>"; empty after a success.
    const std::string& ErrorText() const { return errorText_; }

private:
    std::int32_t Fail(ArchiveStatus status, std::string text);

    std::filesystem::path archivePath_;
    std::filesystem::path targetFolder_;
    std::string errorText_;
    bool scratchTarget_ = false;
};

}  // namespace Platform::Archive
