#include "Platform/Archive/ArchiveUnpacker.h"

#include "Base/FileErrorText.h"
#include "Base/SafeFileWriter.h"
#include "Platform/Archive/MemberName.h"
#include "Platform/Archive/ZipHandle.h"

#include <sys/stat.h>
#include <zip.h>

#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace Platform::Archive {

namespace {

using Base::FileError;

struct PlannedMember {
    zip_uint64_t index;
    std::string name;
    std::uint64_t size;  // as the archive claims it
};

// Why an archive was refused: the status the caller gets and the text naming the file.
struct Refusal {
    ArchiveStatus status;
    std::string text;
};
using Outcome = std::optional<Refusal>;  // empty: the next step may go on

std::string Quoted(std::string_view name) {
    std::string quoted(1, '"');
    quoted += name;
    quoted += '"';
    return quoted;
}

// One extraction, step by step. Every member is checked and planned before the first byte is
// written; the members then go to temporary files and are renamed into place only when all
// came out whole. A refused step leaves the temporary files to be removed with the object.
class Extraction {
public:
    Extraction(const std::filesystem::path& archivePath, const std::filesystem::path& targetFolder,
               bool scratchTarget)
        : archivePath_(archivePath), targetFolder_(targetFolder), scratchTarget_(scratchTarget) {}

    Outcome CheckFiles() const;
    Outcome Open();
    Outcome PlanMembers();
    Outcome CheckTargets() const;
    Outcome ExtractToTemporaryFiles();
    Outcome CommitIntoPlace();

private:
    Outcome CheckMember(zip_uint64_t index, std::set<std::string>& keys, std::uint64_t& total);
    Outcome CheckMemberType(zip_uint64_t index, const std::string& what) const;
    Outcome ExtractMember(const PlannedMember& member, Base::SafeFileWriter& file,
                          std::string& buffer);
    Refusal ArchiveRefusal(ArchiveStatus status, const std::string& what) const {
        return {status, Base::FileError(archivePath_, what)};
    }
    static Refusal WriteRefusal(const Base::Status& failure) {
        return {ArchiveStatus::kWriteFailed, failure.text};
    }

    const std::filesystem::path& archivePath_;
    const std::filesystem::path& targetFolder_;
    const bool scratchTarget_;
    ZipDetail::Archive archive_;
    std::vector<PlannedMember> plan_;
    std::vector<Base::SafeFileWriter> written_;
};

Outcome Extraction::CheckFiles() const {
    std::error_code code;
    const auto status = std::filesystem::status(archivePath_, code);
    if (!std::filesystem::exists(status)) {
        const std::string reason = code ? code.message() : "No such file or directory";
        return ArchiveRefusal(ArchiveStatus::kArchiveUnreadable, "cannot be opened: " + reason);
    }
    if (!std::filesystem::is_regular_file(status)) {
        return ArchiveRefusal(ArchiveStatus::kArchiveUnreadable, "is not a file");
    }
    // libzip takes a zero-length file for an empty archive; a level archive is never that.
    if (std::filesystem::file_size(archivePath_, code) == 0 && !code) {
        return ArchiveRefusal(ArchiveStatus::kNotAnArchive, "is empty, not a level archive");
    }
    if (!std::filesystem::is_directory(targetFolder_, code)) {
        return ArchiveRefusal(
            ArchiveStatus::kTargetUnusable,
            "cannot be extracted: the folder " + targetFolder_.string() + " does not exist");
    }
    return std::nullopt;
}

Outcome Extraction::Open() {
    int openError = 0;
    // No ZIP_CHECKCONS: it refuses every archive a zip tool wrote to a pipe (sizes left zero
    // in the local headers, given in data descriptors after the data). What it would guard
    // is checked here on what comes out: each member's name as the central directory has
    // it, its size counted while it decompresses, its checksum at its end.
    archive_.reset(zip_open(archivePath_.c_str(), ZIP_RDONLY, &openError));
    if (archive_) return std::nullopt;
    // libzip refuses two members of one name while it opens the archive.
    if (openError == ZIP_ER_EXISTS) {
        return ArchiveRefusal(ArchiveStatus::kDuplicateMember,
                              "holds two members of the same name");
    }
    const bool unreadable = openError == ZIP_ER_OPEN || openError == ZIP_ER_READ ||
                            openError == ZIP_ER_NOENT || openError == ZIP_ER_MEMORY;
    if (unreadable) {
        return ArchiveRefusal(ArchiveStatus::kArchiveUnreadable,
                              "cannot be opened: " + ZipDetail::ErrorCodeText(openError));
    }
    return ArchiveRefusal(ArchiveStatus::kNotAnArchive, "is not a level archive (ZIP file): " +
                                                            ZipDetail::ErrorCodeText(openError));
}

Outcome Extraction::PlanMembers() {
    const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
    if (count < 0) return ArchiveRefusal(ArchiveStatus::kNotAnArchive, "has no member list");
    if (static_cast<std::uint64_t>(count) > kMaxMembers) {
        return ArchiveRefusal(ArchiveStatus::kTooManyMembers,
                              "has " + std::to_string(count) + " members, more than the " +
                                  std::to_string(kMaxMembers) + " a level archive may hold");
    }
    std::set<std::string> keys;
    std::uint64_t total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        if (Outcome refusal = CheckMember(index, keys, total)) return refusal;
    }
    return std::nullopt;
}

// Checks one member against the archive's rules and adds it to the plan; keys holds the
// names seen so far and total the sizes they claim.
Outcome Extraction::CheckMember(zip_uint64_t index, std::set<std::string>& keys,
                                std::uint64_t& total) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_.get(), index, ZIP_FL_ENC_RAW, &stat) < 0 ||
        (stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        return ArchiveRefusal(ArchiveStatus::kNotAnArchive,
                              "member " + std::to_string(index + 1) +
                                  " cannot be read: " + zip_strerror(archive_.get()));
    }
    const std::string name = stat.name;
    const std::string what = "member " + Quoted(name);
    if (!IsBareMemberName(name)) {
        return ArchiveRefusal(ArchiveStatus::kUnsafeMemberName, what + " is not a bare file name");
    }
    if (Outcome refusal = CheckMemberType(index, what)) return refusal;
    if (!keys.insert(MemberKey(name)).second) {
        return ArchiveRefusal(ArchiveStatus::kDuplicateMember, what + " is stored twice");
    }
    if (stat.size > kMaxMemberBytes) {
        return ArchiveRefusal(
            ArchiveStatus::kMemberTooLarge,
            what + " unpacks to more than " + std::to_string(kMaxMemberBytes >> 20) + " MiB");
    }
    total += stat.size;
    if (total > kMaxArchiveBytes) {
        return ArchiveRefusal(
            ArchiveStatus::kArchiveTooLarge,
            "unpacks to more than " + std::to_string(kMaxArchiveBytes >> 20) + " MiB");
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        return ArchiveRefusal(ArchiveStatus::kMemberUnreadable, what + " is encrypted");
    }
    plan_.push_back({index, name, stat.size});
    return std::nullopt;
}

// A member stored by a Unix system says whether it is a plain file; others are taken as one.
Outcome Extraction::CheckMemberType(zip_uint64_t index, const std::string& what) const {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive_.get(), index, 0, &system, &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX) {
        return std::nullopt;
    }
    const auto type = (attributes >> 16) & S_IFMT;
    if (type == S_IFLNK) {
        return ArchiveRefusal(ArchiveStatus::kSymbolicLinkMember, what + " is a symbolic link");
    }
    if (type != 0 && type != S_IFREG) {
        return ArchiveRefusal(ArchiveStatus::kSpecialFileMember, what + " is not a plain file");
    }
    return std::nullopt;
}

// A member can only be put in place under a name that is free or a file (a link there is
// replaced, never followed: the archive's names say nothing about where a link in the target
// leads). A folder of that name would fail the rename after the members before it were in
// place, so every name is looked at before anything is written.
Outcome Extraction::CheckTargets() const {
    for (const PlannedMember& member : plan_) {
        std::error_code code;
        const auto status = std::filesystem::symlink_status(targetFolder_ / member.name, code);
        if (std::filesystem::is_directory(status)) {
            return WriteRefusal(
                {Base::StatusCode::CannotWrite,
                 Base::FileError(targetFolder_ / member.name,
                                 "cannot be written: a folder of that name is in the way")});
        }
    }
    return std::nullopt;
}

Outcome Extraction::ExtractToTemporaryFiles() {
    written_.resize(plan_.size());
    std::string buffer(1 << 16, '\0');
    for (std::size_t i = 0; i < plan_.size(); ++i) {
        if (Outcome refusal = ExtractMember(plan_[i], written_[i], buffer)) return refusal;
    }
    return std::nullopt;
}

// Decompresses one member into file, counting what really comes out.
Outcome Extraction::ExtractMember(const PlannedMember& member, Base::SafeFileWriter& file,
                                  std::string& buffer) {
    const std::string what = "member " + Quoted(member.name);
    ZipDetail::File data(zip_fopen_index(archive_.get(), member.index, 0));
    if (!data) {
        return ArchiveRefusal(ArchiveStatus::kMemberUnreadable,
                              what + " cannot be unpacked: " + zip_strerror(archive_.get()));
    }
    const Base::Status opened = file.Open(targetFolder_ / member.name,
                                          {Base::LinkPolicy::ReplaceLink, true, !scratchTarget_});
    if (!opened) return WriteRefusal(opened);
    std::uint64_t produced = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(data.get(), buffer.data(), buffer.size());
        if (got < 0) {
            return ArchiveRefusal(ArchiveStatus::kMemberUnreadable,
                                  what + " is damaged: " + zip_file_strerror(data.get()));
        }
        if (got == 0) break;
        produced += static_cast<std::uint64_t>(got);
        // A member that decompresses to more than it claims is a bomb in disguise.
        if (produced > member.size || produced > kMaxMemberBytes) {
            return ArchiveRefusal(ArchiveStatus::kMemberTooLarge,
                                  what + " unpacks to more than its stated size");
        }
        const Base::Status written =
            file.Write(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        if (!written) return WriteRefusal(written);
    }
    if (produced != member.size) {
        return ArchiveRefusal(ArchiveStatus::kMemberUnreadable,
                              what + " is shorter than its stated size");
    }
    return std::nullopt;
}

Outcome Extraction::CommitIntoPlace() {
    for (std::size_t i = 0; i < plan_.size(); ++i) {
        if (const Base::Status committed = written_[i].Commit(); !committed) {
            return WriteRefusal(committed);
        }
    }
    return std::nullopt;
}

}  // namespace

std::int32_t ArchiveUnpacker::Fail(ArchiveStatus status, std::string text) {
    errorText_ = std::move(text);
    return ToResult(status);
}

std::int32_t ArchiveUnpacker::ExtractAll(std::string_view /*first*/, std::string_view /*second*/) {
    errorText_.clear();
    if (archivePath_.empty()) {
        return Fail(ArchiveStatus::kNoArchivePath, "no archive file name given");
    }
    Extraction extraction(archivePath_, targetFolder_, scratchTarget_);
    Outcome refusal = extraction.CheckFiles();
    if (!refusal) refusal = extraction.Open();
    if (!refusal) refusal = extraction.PlanMembers();
    if (!refusal) refusal = extraction.CheckTargets();
    if (!refusal) refusal = extraction.ExtractToTemporaryFiles();
    if (!refusal) refusal = extraction.CommitIntoPlace();
    if (refusal) return Fail(refusal->status, std::move(refusal->text));
    return ToResult(ArchiveStatus::kOk);
}

}  // namespace Platform::Archive
