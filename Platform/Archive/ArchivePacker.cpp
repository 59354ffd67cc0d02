/*
 * Gathers files in memory and turns them into one deflated ZIP archive. AddFile checks and reads
 * each file into members_; Complete has BuildZip make the ZIP bytes and writes them through
 * output_; Release commits the result under the archive path. The path has to be set before the
 * first file is added. status_ gates the whole sequence: once Fail has set it, the steps that
 * would add or write return early. complete_ tells whether what output_ holds still matches the
 * path and members_, so adding a file after ErrorFlag leads to a full rebuild.
 */
#include "Platform/Archive/ArchivePacker.h"

#include "Base/FileErrorText.h"
#include "Platform/Archive/MemberName.h"
#include "Platform/Archive/SourceDate.h"
#include "Platform/Archive/ZipHandle.h"

#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace Platform::Archive {

namespace {

using Base::FileError;

// A ZIP file without members is its end-of-central-directory record alone. libzip writes
// no file at all for an archive left empty, but an empty level archive must still exist
// and open as a ZIP file.
// zlib's usual balance of size and speed, as the zip command uses it; libzip's own default
// is the slowest level, which takes several times longer to shave a few percent off a level.
constexpr zip_uint32_t kDeflateLevel = 6;

// The signature takes 4 of the 22 bytes and the language zeroes the other 18, which reads as no
// entries, a zero-sized directory and no archive comment.
constexpr char kEmptyZip[22] = {'P', 'K', 5, 6};

// The file clock may count from another epoch and in another unit than the system clock, so the
// time is converted with to_sys and then cast to the system clock's duration before to_time_t can
// take it.
std::time_t ToTimeT(std::filesystem::file_time_type time) {
    return std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(time)));
}

std::string SystemText(int code) { return std::generic_category().message(code); }

}  // namespace

ArchivePacker::~ArchivePacker() { Release(); }

// Keeps the first failure only. Clearing members_ frees the file contents and also empties
// MemberNames, so a caller inside a loop over members_ must return right after this call.
void ArchivePacker::Fail(ArchiveStatus status, std::string text) {
    if (status_ != ArchiveStatus::kOk) return;
    status_ = status;
    errorText_ = std::move(text);
    output_.Discard();
    members_.clear();
}

void ArchivePacker::FailTooLarge(const std::filesystem::path& path) {
    // Shifting right by 20 divides by 1048576, turning bytes into whole MiB: 67108864 would be
    // shown as 64.
    Fail(ArchiveStatus::kMemberTooLarge,
         Base::FileError(path, "is larger than the " + std::to_string(kMaxMemberBytes >> 20) +
                                   " MiB a file in a level archive may have"));
}

void ArchivePacker::SetArchivePath(const std::filesystem::path& path) {
    if (status_ != ArchiveStatus::kOk || released_) return;
    archivePath_ = path;
    pathSet_ = true;
    // A path set after a completion makes the earlier result stale, so the next Complete builds
    // again for the new path.
    complete_ = false;
    if (path.empty()) {
        Fail(ArchiveStatus::kNoArchivePath, "no archive file name given");
        return;
    }
    // The overloads taking an error code do not throw on a failed query; they return false, which
    // here counts as "not a folder".
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        Fail(ArchiveStatus::kDestinationUnusable,
             Base::FileError(path, "is a folder, not an archive file name"));
        return;
    }
    // A bare name such as "hill.dat" has an empty parent path, which is_directory would not
    // accept, so the current folder stands in for it.
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, code)) {
        Fail(ArchiveStatus::kDestinationUnusable,
             Base::FileError(path, "the folder " + folder.string() + " does not exist"));
        return;
    }
    // Opening the writer now finds a read-only or full folder before any file is read, and
    // holds the place the archive will be built in.
    if (const Base::Status opened = output_.Open(path); !opened) {
        Fail(ArchiveStatus::kDestinationUnusable, opened.text);
    }
}

void ArchivePacker::SetFirstSetting(int /*value*/) {}
void ArchivePacker::SetSecondSetting(int /*value*/) {}

void ArchivePacker::AddFile(const std::filesystem::path& path) {
    if (status_ != ArchiveStatus::kOk || released_) return;
    if (!pathSet_) {
        Fail(ArchiveStatus::kNoArchivePath,
             Base::FileError(path, "added before the archive path was set"));
        return;
    }
    if (path.empty()) {
        Fail(ArchiveStatus::kInputUnreadable, "a file to add has no name");
        return;
    }
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    // status follows symbolic links, so a link to a plain file passes and is stored under the
    // link's own name. ENOENT supplies the reason when the query set no error code.
    if (!std::filesystem::exists(status)) {
        Fail(ArchiveStatus::kInputUnreadable,
             Base::FileError(path, "cannot be read: " + SystemText(code ? code.value() : ENOENT)));
        return;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Fail(ArchiveStatus::kInputUnreadable, Base::FileError(path, "is not a file"));
        return;
    }
    // A file past the bound is refused unread.
    if (std::filesystem::file_size(path, code) > kMaxMemberBytes && !code) {
        FailTooLarge(path);
        return;
    }
    // Renaming the finished archive over one of its own files would destroy that file.
    if (std::filesystem::equivalent(path, archivePath_, code) && !code) {
        Fail(ArchiveStatus::kDestinationUnusable,
             Base::FileError(path, "is the archive being written; choose another archive name"));
        return;
    }
    const std::string name = path.filename().string();
    // A name the unpacker would refuse (a "\\" or ":" is legal in a Linux file name).
    if (!IsBareMemberName(name)) {
        Fail(ArchiveStatus::kUnsafeMemberName,
             Base::FileError(
                 path,
                 "has a name that a level archive cannot hold (no \\, : or control characters)"));
        return;
    }
    const std::string key = MemberKey(name);
    // Keys are compared instead of names, so two spellings with the same key count as duplicates.
    // The message quotes the spelling already stored.
    for (const Member& member : members_) {
        if (MemberKey(member.name) == key) {
            Fail(ArchiveStatus::kDuplicateMember,
                 Base::FileError(path,
                                 "a file named " + member.name + " is already in the archive"));
            return;
        }
    }

    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        Fail(ArchiveStatus::kInputUnreadable,
             Base::FileError(path, "cannot be read: " + SystemText(errno)));
        return;
    }
    Member member{name, {}, std::filesystem::last_write_time(path, code)};
    if (code) member.modified = std::filesystem::file_time_type::clock::now();
    // One read of the size the file has now, then on to the end in case it grew meanwhile,
    // but never past the bound.
    const auto expected = std::filesystem::file_size(path, code);
    // If the size was 100 bytes and the file shrinks to 60, the first read returns 60 and the
    // buffer is trimmed. If it grows to 130, the first read fills 100 and the loop appends 30.
    // When the size query fails the buffer stays empty and the loop reads everything.
    if (!code) member.bytes.resize(static_cast<std::size_t>(expected));
    bool readError = false;
    const std::size_t first = std::fread(member.bytes.data(), 1, member.bytes.size(), file);
    if (first < member.bytes.size()) {
        member.bytes.resize(first);
        readError = std::ferror(file) != 0;
    } else {
        char buffer[1 << 16];
        // With the size exactly at the bound one more read still happens, since only that shows
        // whether the file goes on. The contents can thus pass the bound by at most one buffer,
        // and the check after the loop refuses them.
        while (member.bytes.size() <= kMaxMemberBytes) {
            const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
            member.bytes.append(buffer, got);
            if (got < sizeof buffer) {
                readError = std::ferror(file) != 0;
                break;
            }
        }
    }
    // Saved before fclose, which may change errno. A zero here means no reason was recorded, and
    // EIO is reported instead.
    const int readErrno = errno;
    std::fclose(file);
    if (readError) {
        Fail(ArchiveStatus::kInputUnreadable,
             Base::FileError(path,
                             "cannot be read: " + SystemText(readErrno != 0 ? readErrno : EIO)));
        return;
    }
    if (member.bytes.size() > kMaxMemberBytes) {
        FailTooLarge(path);
        return;
    }
    if (totalBytes_ + member.bytes.size() > kMaxArchiveBytes) {
        Fail(
            ArchiveStatus::kArchiveTooLarge,
            Base::FileError(path, "takes the archive past the " +
                                      std::to_string(kMaxArchiveBytes >> 20) + " MiB it may hold"));
        return;
    }
    if (members_.size() >= kMaxMembers) {
        Fail(ArchiveStatus::kTooManyMembers,
             Base::FileError(path, "is one file more than the " + std::to_string(kMaxMembers) +
                                       " a level archive may hold"));
        return;
    }
    // Reached only after every check has passed, so totalBytes_ counts just the files that were
    // stored.
    totalBytes_ += member.bytes.size();
    members_.push_back(std::move(member));
    complete_ = false;
}

// Each call after a further AddFile rebuilds and rewrites the whole archive, so asking once after
// the last file is cheapest.
std::int32_t ArchivePacker::ErrorFlag() {
    Complete();
    return ToResult(status_);
}

// Builds the ZIP in a libzip memory buffer and copies it to zipBytes. On false, Fail has already
// recorded the reason and zipBytes must not be used.
bool ArchivePacker::BuildZip(std::string& zipBytes) {
    if (members_.empty()) {
        zipBytes.assign(kEmptyZip, sizeof kEmptyZip);
        return true;
    }
    const std::string where = archivePath_.string();
    zip_error_t error;
    zip_error_init(&error);
    // A null pointer with length 0 gives an empty buffer that libzip grows as the archive is
    // written into it.
    ZipDetail::Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) {
        Fail(ArchiveStatus::kInternalError,
             Base::FileError(archivePath_, zip_error_strerror(&error)));
        // The error object owns the message text, so it may be released only after Fail has
        // received its copy.
        zip_error_fini(&error);
        return false;
    }
    zip_source_keep(buffer.get());  // the archive takes a reference; we keep ours to read back
    ZipDetail::Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_source_free(buffer.get());  // the reference the archive did not take
        Fail(ArchiveStatus::kInternalError,
             Base::FileError(archivePath_, zip_error_strerror(&error)));
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);

    for (const Member& member : members_) {
        // The final 0 tells libzip not to free the bytes. It does not copy them either and reads
        // them during zip_close, so members_ must stay unchanged until then.
        zip_source_t* data =
            zip_source_buffer(archive.get(), member.bytes.data(), member.bytes.size(), 0);
        const zip_int64_t index = data == nullptr ? -1
                                                  : zip_file_add(archive.get(), member.name.c_str(),
                                                                 data, ZIP_FL_ENC_GUESS);
        // A successful zip_file_add takes over the source; after a failed one it still belongs to
        // this code and has to be freed here.
        if (index < 0) {
            if (data != nullptr) zip_source_free(data);
            Fail(ArchiveStatus::kInternalError,
                 Base::FileError(archivePath_,
                                 member.name + " cannot be added: " + zip_strerror(archive.get())));
            return false;
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        // Stored as a plain file readable by everyone, so that any unzip recreates it as one.
        const zip_uint32_t unixMode = S_IFREG | 0644;
        // The Unix mode belongs in the upper 16 bits of the attributes: octal 100644 is 0x81A4,
        // which becomes 0x81A40000. The unsigned type matters, as that value does not fit a signed
        // 32-bit integer.
        if (zip_set_file_compression(archive.get(), entry, ZIP_CM_DEFLATE, kDeflateLevel) < 0 ||
            zip_file_set_mtime(archive.get(), entry, MemberTime(ToTimeT(member.modified)), 0) < 0 ||
            zip_file_set_external_attributes(archive.get(), entry, 0, ZIP_OPSYS_UNIX,
                                             unixMode << 16) < 0) {
            Fail(ArchiveStatus::kInternalError,
                 Base::FileError(archivePath_,
                                 member.name + " cannot be added: " + zip_strerror(archive.get())));
            return false;
        }
    }
    // The members are compressed and written here, so read and compression errors surface now. A
    // failed close leaves the archive open, which is why its error text can still be asked for.
    if (zip_close(archive.get()) < 0) {
        Fail(ArchiveStatus::kInternalError,
             Base::FileError(archivePath_,
                             std::string("cannot be built: ") + zip_strerror(archive.get())));
        return false;
    }
    archive.release();  // zip_close freed it

    zip_stat_t stat;
    // The size may be used only if its valid bit is set, and the source has to be open before it
    // can be read.
    if (zip_source_stat(buffer.get(), &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
        zip_source_open(buffer.get()) < 0) {
        Fail(ArchiveStatus::kInternalError, Base::FileError(archivePath_, "cannot be built"));
        return false;
    }
    zipBytes.resize(stat.size);
    const zip_int64_t got = zip_source_read(buffer.get(), zipBytes.data(), stat.size);
    zip_source_close(buffer.get());
    // Covers both a read error, returned as -1, and a short read, so a truncated archive is never
    // passed on.
    if (got != static_cast<zip_int64_t>(stat.size)) {
        Fail(ArchiveStatus::kInternalError, Base::FileError(archivePath_, "cannot be built"));
        return false;
    }
    return true;
}

void ArchivePacker::Complete() {
    if (status_ != ArchiveStatus::kOk || complete_ || released_) return;
    if (!pathSet_) {
        Fail(ArchiveStatus::kNoArchivePath, "no archive file name given");
        return;
    }
    std::string zipBytes;
    if (!BuildZip(zipBytes)) return;
    // A fresh temporary file each time, so that files added after an earlier completion
    // never meet the bytes of that one.
    if (const Base::Status opened = output_.Open(archivePath_); !opened) {
        Fail(ArchiveStatus::kDestinationUnusable, opened.text);
        return;
    }
    if (const Base::Status written = output_.Write(zipBytes); !written) {
        Fail(ArchiveStatus::kWriteFailed, written.text);
        return;
    }
    // Set only after the write succeeded.
    complete_ = true;
}

bool ArchivePacker::Release() {
    if (released_) return releasedOk_;
    // Has to run before released_ is set, because Complete returns at once on a released packer.
    // With a path but no files this still produces the empty ZIP.
    Complete();
    released_ = true;
    if (status_ != ArchiveStatus::kOk) {
        output_.Discard();
        return false;
    }
    // A failure here reaches status_ through Fail, so ErrorFlag shows it afterwards. When the
    // destructor makes this call the result is lost, so callers who need it must call Release
    // themselves.
    if (const Base::Status committed = output_.Commit(); !committed) {
        Fail(ArchiveStatus::kWriteFailed, committed.text);
        return false;
    }
    members_.clear();
    releasedOk_ = true;
    return true;
}

// Returns an empty list after a failure or a successful release, since both clear members_.
std::vector<std::string> ArchivePacker::MemberNames() const {
    std::vector<std::string> names;
    names.reserve(members_.size());
    for (const Member& member : members_) names.push_back(member.name);
    return names;
}

}  // namespace Platform::Archive
