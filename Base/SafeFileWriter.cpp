#include "Base/SafeFileWriter.h"

#include "Base/FileErrorText.h"
#include "Base/Leftovers.h"
#include "Base/RegularFile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <utility>

// The calls the standard library has no word for: creating a file exclusively, flushing it
// to the disk, and replacing one file by another in one step. This is the only file outside
// Platform/ that talks to the operating system.
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Base {

namespace fs = std::filesystem;

namespace {

// Linux gives up after 40 links in a row; so do we, rather than loop for ever on a cycle.
constexpr int kMaxLinkHops = 40;
// Names longer than this are cut short in the temporary file's name, so that the dots, the
// process id, the number and ".part" still fit the 255 bytes a name may have.
constexpr std::size_t kMaxNameInTemporary = 200;
constexpr int kTemporaryAttempts = 16;

std::error_code LastError() { return {errno, std::generic_category()}; }

#if defined(_WIN32)

// Creates path, which must not exist yet, for writing; the mode only decides whether the
// file is read-only.
std::error_code CreateExclusive(const fs::path& path, fs::perms mode, int& fd) {
    const int writable = (mode & fs::perms::owner_write) != fs::perms::none ? _S_IWRITE : 0;
    const errno_t error =
        _wsopen_s(&fd, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _SH_DENYWR, _S_IREAD | writable);
    return error == 0 ? std::error_code() : std::error_code(error, std::generic_category());
}

std::error_code GiveMode(int, fs::perms) { return {}; }

std::error_code WriteSome(int fd, const char* data, std::size_t size, std::size_t& written) {
    const unsigned chunk = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    const int wrote = _write(fd, data, chunk);
    if (wrote < 0) return LastError();
    written = static_cast<std::size_t>(wrote);
    return {};
}

std::error_code SyncFile(int fd) { return _commit(fd) == 0 ? std::error_code() : LastError(); }

std::error_code CloseFile(int fd) { return _close(fd) == 0 ? std::error_code() : LastError(); }

std::error_code ReplaceWith(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    return {static_cast<int>(GetLastError()), std::system_category()};
}

// MOVEFILE_WRITE_THROUGH has already put the new name on the disk.
void SyncFolder(const fs::path&) {}

#else

std::error_code CreateExclusive(const fs::path& path, fs::perms mode, int& fd) {
    // O_NOFOLLOW as well: O_EXCL alone already refuses a link at the name, this says so.
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    return fd >= 0 ? std::error_code() : LastError();
}

// The umask narrowed the mode the file was created with; an old file's own mode is given
// back whole.
std::error_code GiveMode(int fd, fs::perms mode) {
    return ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? std::error_code() : LastError();
}

std::error_code WriteSome(int fd, const char* data, std::size_t size, std::size_t& written) {
    const std::size_t chunk = size > SSIZE_MAX ? SSIZE_MAX : size;
    ssize_t wrote;
    do {
        wrote = ::write(fd, data, chunk);
    } while (wrote < 0 && errno == EINTR);
    if (wrote < 0) return LastError();
    if (wrote == 0) return {EIO, std::generic_category()};
    written = static_cast<std::size_t>(wrote);
    return {};
}

std::error_code SyncFile(int fd) {
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? std::error_code() : LastError();
}

// A failed close may be the first word of a write that did not reach the disk (NFS), so it
// counts; it is never retried, the descriptor is gone either way.
std::error_code CloseFile(int fd) { return ::close(fd) == 0 ? std::error_code() : LastError(); }

std::error_code ReplaceWith(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

// Makes the rename itself durable. The new file is already in place when this runs, so a
// folder that cannot be flushed (some file systems refuse fsync on folders) is no reason to
// report the save as failed.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)SyncFile(fd);
    ::close(fd);
}

#endif

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// ".NAME.<pid>.<n>.part": hidden, and carrying the writer's process id, so that a later
// writer in the same folder can tell a killed writer's leftover from a file being written.
fs::path TemporaryName(const fs::path& final) {
    static thread_local std::mt19937 random{std::random_device{}()};
    std::string name = final.filename().string();
    if (name.size() > kMaxNameInTemporary) name.resize(kMaxNameInTemporary);
    return FolderOf(final) / ("." + name + "." + ProcessTag() + "." +
                              std::to_string(random() % 1000000000u) + ".part");
}

// The first write of this process into a folder clears what killed writers left there.
void ClearLeftoversOnce(const fs::path& folder) {
    static std::mutex guard;
    static std::set<fs::path> cleared;
    std::error_code code;
    fs::path key = fs::absolute(folder, code);
    if (code) key = folder;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (!cleared.insert(key.lexically_normal()).second) return;
    }
    RemoveLeftoverParts(folder);
}

// A file that is not regular and may not be replaced: text for "it is ..., not a regular file".
std::string NotRegular(fs::file_type type) {
    return std::string("it is ") + FileKindName(type) + ", not a regular file";
}

Status CannotWrite(const fs::path& path, const std::string& reason) {
    return {StatusCode::CannotWrite, FileError(path, "cannot be written: " + reason)};
}

}  // namespace

SafeFileWriter::~SafeFileWriter() { Discard(); }

SafeFileWriter::SafeFileWriter(SafeFileWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      target_(std::move(other.target_)),
      final_(std::move(other.final_)),
      temporary_(std::exchange(other.temporary_, {})),
      createdTarget_(std::exchange(other.createdTarget_, false)),
      options_(other.options_),
      failure_(std::move(other.failure_)) {}

SafeFileWriter& SafeFileWriter::operator=(SafeFileWriter&& other) noexcept {
    if (this != &other) {
        Discard();
        fd_ = std::exchange(other.fd_, -1);
        target_ = std::move(other.target_);
        final_ = std::move(other.final_);
        temporary_ = std::exchange(other.temporary_, {});
        createdTarget_ = std::exchange(other.createdTarget_, false);
        options_ = other.options_;
        failure_ = std::move(other.failure_);
    }
    return *this;
}

Status SafeFileWriter::Open(const fs::path& target, const WriteOptions& options) {
    Discard();
    target_ = target;
    final_ = target;
    options_ = options;
    failure_ = Status::Success();
    if (target.empty()) {
        failure_ = {StatusCode::CannotWrite, "no file name given"};
        return failure_;
    }

    // Where the content really goes, and what is there now.
    fs::file_type type = fs::file_type::not_found;
    for (int hops = 0;; ++hops) {
        std::error_code code;
        const fs::file_status status = fs::symlink_status(final_, code);
        type = status.type();
        // A folder on the way that may not be entered is left to the create below, which
        // names the system's reason.
        if (code) type = fs::file_type::not_found;
        if (type != fs::file_type::symlink || options.links != LinkPolicy::Follow) break;
        if (hops == kMaxLinkHops) {
            failure_ =
                CannotWrite(target, std::error_code(ELOOP, std::generic_category()).message());
            return failure_;
        }
        const fs::path next = fs::read_symlink(final_, code);
        if (code) {
            failure_ = CannotWrite(target, code.message());
            return failure_;
        }
        final_ = next.is_absolute() ? next : FolderOf(final_) / next;
    }

    const bool present = type != fs::file_type::not_found;
    const bool linkToReplace =
        type == fs::file_type::symlink && options.links == LinkPolicy::ReplaceLink;
    if (present && !options.replaceExisting) {
        failure_ = CannotWrite(target, "something of that name is already there");
        return failure_;
    }
    if (present && type != fs::file_type::regular && !linkToReplace) {
        failure_ = CannotWrite(target, NotRegular(type));
        return failure_;
    }

    // An old file's permissions pass to its replacement; the temporary file is never more
    // open than the file it replaces, even before its mode is set.
    fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                     fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    bool keepMode = false;
    if (type == fs::file_type::regular) {
        std::error_code code;
        const fs::file_status status = fs::status(final_, code);
        if (!code) {
            mode = status.permissions() & fs::perms::all;
            keepMode = true;
        }
    }

    std::error_code created;
    if (!options.replaceExisting) {
        created = CreateExclusive(final_, mode, fd_);
        if (created == std::errc::file_exists) {
            failure_ = CannotWrite(target, "something of that name is already there");
            return failure_;
        }
        createdTarget_ = !created;
    } else {
        ClearLeftoversOnce(FolderOf(final_));
        for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
            temporary_ = TemporaryName(final_);
            created = CreateExclusive(temporary_, mode, fd_);
            if (created != std::errc::file_exists) break;
        }
        if (created) temporary_.clear();
        // Held until the file is closed: a later writer's clean-up never takes it for a
        // leftover, even from a process whose id it cannot see.
        if (!created) MarkInUse(fd_);
    }
    if (created) {
        failure_ = CannotWrite(target, created.message());
        return failure_;
    }
    if (keepMode) {
        if (const std::error_code code = GiveMode(fd_, mode))
            return Fail("cannot be written", code);
    }
    return failure_;
}

Status SafeFileWriter::Write(std::string_view bytes) {
    if (!failure_.ok()) return failure_;
    if (fd_ < 0) return CannotWrite(target_, "the file was not opened for writing");
    while (!bytes.empty()) {
        std::size_t written = 0;
        if (const std::error_code code = WriteSome(fd_, bytes.data(), bytes.size(), written)) {
            return Fail("cannot be written", code);
        }
        bytes.remove_prefix(written);
    }
    return Status::Success();
}

Status SafeFileWriter::Commit() {
    if (!failure_.ok()) return failure_;
    if (fd_ < 0) return CannotWrite(target_, "the file was not opened for writing");
    if (options_.flushToDisk) {
        if (const std::error_code code = SyncFile(fd_)) return Fail("cannot be written", code);
    }
    const std::error_code closed = CloseFile(std::exchange(fd_, -1));
    if (closed) return Fail("cannot be written", closed);

    if (!temporary_.empty()) {
        // Whatever took the name meanwhile is looked at again: a folder would fail the rename
        // anyway, but a pipe or (where links are refused) a link would be replaced unseen.
        std::error_code code;
        const fs::file_type now = fs::symlink_status(final_, code).type();
        const bool replaceable =
            code || now == fs::file_type::not_found || now == fs::file_type::regular ||
            (now == fs::file_type::symlink && options_.links != LinkPolicy::Refuse);
        if (!replaceable) {
            failure_ = {StatusCode::CannotWrite,
                        FileError(target_, "cannot be replaced: " + NotRegular(now))};
            Discard();
            return failure_;
        }
        if (const std::error_code replaced = ReplaceWith(temporary_, final_)) {
            failure_ = {StatusCode::CannotWrite,
                        FileError(target_, "cannot be replaced: " + replaced.message())};
            Discard();
            return failure_;
        }
        temporary_.clear();
    }
    createdTarget_ = false;
    if (options_.flushToDisk) SyncFolder(FolderOf(final_));
    return Status::Success();
}

void SafeFileWriter::Discard() {
    if (fd_ >= 0) (void)CloseFile(std::exchange(fd_, -1));
    std::error_code ignored;
    if (!temporary_.empty()) {
        fs::remove(std::exchange(temporary_, {}), ignored);
    } else if (createdTarget_) {
        // Without a temporary file the unfinished file is the target itself, which this
        // writer created: it goes, so that nothing half-made is taken for the whole.
        createdTarget_ = false;
        fs::remove(final_, ignored);
    }
}

Status SafeFileWriter::Fail(std::string_view what, const std::error_code& error) {
    failure_ = {StatusCode::CannotWrite,
                FileError(target_, std::string(what) + ": " + error.message())};
    Discard();
    return failure_;
}

Status WriteFileWhole(const fs::path& path, std::string_view bytes, const WriteOptions& options) {
    SafeFileWriter writer;
    if (Status opened = writer.Open(path, options); !opened) return opened;
    if (Status written = writer.Write(bytes); !written) return written;
    return writer.Commit();
}

}  // namespace Base
