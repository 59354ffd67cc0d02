#pragma once
// The level archive packer: one object per archive, used in this order:
//
//   ArchivePacker packer;                 // create
//   packer.SetArchivePath("hill.dat");    // the .dat file to write
//   packer.SetFirstSetting(0);
//   packer.SetSecondSetting(0);
//   packer.AddFile(".../hill.lmp");       // once per file, in the order they are stored
//   if (packer.ErrorFlag() != 0) show packer.ErrorText();
//   packer.Release();                     // or let the object go
//
// The archive is a standard ZIP file; each file is stored deflated under its bare file name
// (the name it has on disk, never renamed) and comes back byte for byte.
//
// Nothing is written under the archive's own name until release: the archive is built in a
// temporary file of Base::SafeFileWriter's beside the destination, and Release puts it in
// place, so a failed build leaves no half-written archive there and an earlier archive of
// that name survives it. A destination that is a symbolic link gets the archive in the file
// it leads to, and an earlier archive's permissions pass to the new one. The first failure sets the
// error flag and the error text (which names the file and the reason); later calls add nothing.

#include "Platform/Archive/ArchiveStatus.h"
#include "Base/SafeFileWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Archive {

class ArchivePacker {
public:
    ArchivePacker() = default;
    ~ArchivePacker();  // releases (see Release)
    ArchivePacker(const ArchivePacker&) = delete;
    ArchivePacker& operator=(const ArchivePacker&) = delete;

    // The full path of the .dat file to write. Fails on an empty path, a path that is a
    // folder, and a destination folder that is missing or cannot be written to.
    void SetArchivePath(const std::filesystem::path& path);

    // The two settings the archiver sets to 0 have no meaning here: any value is accepted
    // and changes nothing.
    void SetFirstSetting(int value);
    void SetSecondSetting(int value);

    // Reads the file now and stores it under its bare file name. Fails on a file that is
    // missing, unreadable or not a plain file, one past kMaxMemberBytes (or that takes the
    // archive past kMaxArchiveBytes), a second file with a name already stored, and the
    // archive's own destination (which the finished archive would replace).
    void AddFile(const std::filesystem::path& path);

    // Non-zero (an ArchiveStatus) when building the archive failed. Reading it completes the
    // archive in its temporary file, so that a failure to write it shows here too.
    std::int32_t ErrorFlag();
    ArchiveStatus Status() { return static_cast<ArchiveStatus>(ErrorFlag()); }

    // The first failure as "<file>: <reason>"; empty while nothing failed.
    const std::string& ErrorText() const { return errorText_; }

    // Completes the archive if that has not happened yet and renames it into place, or,
    // after a failure, removes the temporary file and leaves the destination untouched.
    // Returns true when the archive is in place. A failure of the rename itself (which
    // the error flag could not yet show) is reported here and in ErrorText. Only the
    // first call does anything.
    bool Release();

    // The files added so far, as their member names, in the order they are stored.
    std::vector<std::string> MemberNames() const;

private:
    struct Member {
        std::string name;
        std::string bytes;
        std::filesystem::file_time_type modified;
    };

    void Fail(ArchiveStatus status, std::string text);
    void FailTooLarge(const std::filesystem::path& path);
    void Complete();
    bool BuildZip(std::string& zipBytes);

    std::filesystem::path archivePath_;
    bool pathSet_ = false;
    std::vector<Member> members_;
    std::uint64_t totalBytes_ = 0;
    Base::SafeFileWriter output_;
    bool complete_ = false;
    bool released_ = false;
    bool releasedOk_ = false;
    ArchiveStatus status_ = ArchiveStatus::kOk;
    std::string errorText_;
};

}  // namespace Platform::Archive
