#include "ArchiveUnpacker.h"

#include "Formats/FileReplace.h"
#include "Platform/Archive/MemberName.h"
#include "Platform/Archive/TemporaryFile.h"
#include "Platform/Archive/ZipHandle.h"

#include <sys/stat.h>
#include <zip.h>

#include <set>
#include <system_error>
#include <vector>

namespace Platform {

namespace {

using Formats::FileError;

struct PlannedMember {
    zip_uint64_t index;
    std::string name;
    std::uint64_t size;  // as the archive claims it
};

std::string Quoted(std::string_view name) {
    std::string quoted(1, '"');
    quoted += name;
    quoted += '"';
    return quoted;
}

}  // namespace

std::int32_t ArchiveUnpacker::Fail(ArchiveStatus status, std::string text) {
    errorText_ = std::move(text);
    return ToResult(status);
}

std::int32_t ArchiveUnpacker::ExtractAll(std::string_view /*first*/, std::string_view /*second*/) {
    errorText_.clear();
    const auto& archivePath = archivePath_;
    if (archivePath.empty()) return Fail(ArchiveStatus::kNoArchivePath, "no archive file name given");

    std::error_code code;
    const auto status = std::filesystem::status(archivePath, code);
    if (!std::filesystem::exists(status)) {
        return Fail(ArchiveStatus::kArchiveUnreadable,
                    FileError(archivePath, "cannot be opened: " +
                                               (code ? code.message() : std::string("No such file or directory"))));
    }
    if (!std::filesystem::is_regular_file(status)) {
        return Fail(ArchiveStatus::kArchiveUnreadable, FileError(archivePath, "is not a file"));
    }
    // libzip takes a zero-length file for an empty archive; a level archive is never that.
    if (std::filesystem::file_size(archivePath, code) == 0 && !code) {
        return Fail(ArchiveStatus::kNotAnArchive, FileError(archivePath, "is empty, not a level archive"));
    }
    if (!std::filesystem::is_directory(targetFolder_, code)) {
        return Fail(ArchiveStatus::kTargetUnusable,
                    FileError(archivePath, "cannot be extracted: the folder " +
                                               targetFolder_.string() + " does not exist"));
    }

    int openError = 0;
    ZipDetail::Archive archive(
        zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &openError));
    if (!archive) {
        // libzip refuses two members of one name while it opens the archive.
        if (openError == ZIP_ER_EXISTS) {
            return Fail(ArchiveStatus::kDuplicateMember,
                        FileError(archivePath, "holds two members of the same name"));
        }
        const bool unreadable = openError == ZIP_ER_OPEN || openError == ZIP_ER_READ ||
                                openError == ZIP_ER_NOENT || openError == ZIP_ER_MEMORY;
        return Fail(unreadable ? ArchiveStatus::kArchiveUnreadable : ArchiveStatus::kNotAnArchive,
                    FileError(archivePath, (unreadable ? "cannot be opened: "
                                                       : "is not a level archive (ZIP file): ") +
                                               ZipDetail::ErrorCodeText(openError)));
    }

    // Check every member before writing anything.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0) return Fail(ArchiveStatus::kNotAnArchive, FileError(archivePath, "has no member list"));
    if (static_cast<std::uint64_t>(count) > kMaxMembers) {
        return Fail(ArchiveStatus::kTooManyMembers,
                    FileError(archivePath, "has " + std::to_string(count) + " members, more than the " +
                                               std::to_string(kMaxMembers) + " a level archive may hold"));
    }
    std::vector<PlannedMember> plan;
    std::set<std::string> keys;
    std::uint64_t total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), index, ZIP_FL_ENC_RAW, &stat) < 0 ||
            (stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
            return Fail(ArchiveStatus::kNotAnArchive,
                        FileError(archivePath, "member " + std::to_string(index + 1) + " cannot be read: " +
                                                   zip_strerror(archive.get())));
        }
        const std::string name = stat.name;
        if (!IsBareMemberName(name)) {
            return Fail(ArchiveStatus::kUnsafeMemberName,
                        FileError(archivePath, "member " + Quoted(name) + " is not a bare file name"));
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive.get(), index, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            const auto type = (attributes >> 16) & S_IFMT;
            if (type == S_IFLNK) {
                return Fail(ArchiveStatus::kSymbolicLinkMember,
                            FileError(archivePath, "member " + Quoted(name) + " is a symbolic link"));
            }
            if (type != 0 && type != S_IFREG) {
                return Fail(ArchiveStatus::kSpecialFileMember,
                            FileError(archivePath, "member " + Quoted(name) + " is not a plain file"));
            }
        }
        if (!keys.insert(MemberKey(name)).second) {
            return Fail(ArchiveStatus::kDuplicateMember,
                        FileError(archivePath, "member " + Quoted(name) + " is stored twice"));
        }
        if (stat.size > kMaxMemberBytes) {
            return Fail(ArchiveStatus::kMemberTooLarge,
                        FileError(archivePath, "member " + Quoted(name) + " unpacks to more than " +
                                                   std::to_string(kMaxMemberBytes >> 20) + " MiB"));
        }
        total += stat.size;
        if (total > kMaxArchiveBytes) {
            return Fail(ArchiveStatus::kArchiveTooLarge,
                        FileError(archivePath, "unpacks to more than " +
                                                   std::to_string(kMaxArchiveBytes >> 20) + " MiB"));
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
            stat.encryption_method != ZIP_EM_NONE) {
            return Fail(ArchiveStatus::kMemberUnreadable,
                        FileError(archivePath, "member " + Quoted(name) + " is encrypted"));
        }
        plan.push_back({index, name, stat.size});
    }

    // Decompress into temporary files, counting what really comes out.
    std::vector<TemporaryFile> written(plan.size());
    std::string data(1 << 16, '\0');
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlannedMember& member = plan[i];
        const std::string what = "member " + Quoted(member.name);
        ZipDetail::File file(zip_fopen_index(archive.get(), member.index, 0));
        if (!file) {
            return Fail(ArchiveStatus::kMemberUnreadable,
                        FileError(archivePath, what + " cannot be unpacked: " + zip_strerror(archive.get())));
        }
        std::string reason;
        if (!written[i].Create(targetFolder_, member.name, reason)) {
            return Fail(ArchiveStatus::kWriteFailed,
                        FileError(targetFolder_ / member.name, "cannot be written: " + reason));
        }
        std::uint64_t produced = 0;
        for (;;) {
            const zip_int64_t got = zip_fread(file.get(), data.data(), data.size());
            if (got < 0) {
                return Fail(ArchiveStatus::kMemberUnreadable,
                            FileError(archivePath, what + " is damaged: " + zip_file_strerror(file.get())));
            }
            if (got == 0) break;
            produced += static_cast<std::uint64_t>(got);
            // A member that decompresses to more than it claims is a bomb in disguise.
            if (produced > member.size || produced > kMaxMemberBytes) {
                return Fail(ArchiveStatus::kMemberTooLarge,
                            FileError(archivePath, what + " unpacks to more than its stated size"));
            }
            if (!written[i].Write(std::string_view(data.data(), static_cast<std::size_t>(got)), reason)) {
                return Fail(ArchiveStatus::kWriteFailed,
                            FileError(targetFolder_ / member.name, "cannot be written: " + reason));
            }
        }
        if (produced != member.size) {
            return Fail(ArchiveStatus::kMemberUnreadable,
                        FileError(archivePath, what + " is shorter than its stated size"));
        }
    }

    for (std::size_t i = 0; i < plan.size(); ++i) {
        std::string reason;
        if (!written[i].RenameTo(targetFolder_ / plan[i].name, reason)) {
            return Fail(ArchiveStatus::kWriteFailed,
                        FileError(targetFolder_ / plan[i].name, "cannot be written: " + reason));
        }
    }
    return ToResult(ArchiveStatus::kOk);
}

}  // namespace Platform
