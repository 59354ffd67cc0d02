/*
 * Finds files and folders whose names carry a process id, and removes those whose process is gone
 * and which nobody has locked. The two Remove functions take the id from the name and leave the
 * decision to LeftByAGoneProcess. InUseMark and MarkInUse supply the other half: the lock they
 * hold makes that check fail while work is going on. On Windows no locks are taken and nothing is
 * judged a leftover.
 */
#include "Base/Leftovers.h"

#include <cctype>
#include <cerrno>
#include <system_error>
#include <utility>

#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Base {

namespace fs = std::filesystem;

namespace {

bool AllDigits(std::string_view text) {
    // std::stol throws on empty text, and ten digits fit a 64-bit long.
    if (text.empty() || text.size() > 10) return false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The process id in a leftover's name, or 0 when the name is not of the pattern.
long PartWriter(const std::string& name) {
    constexpr std::string_view kSuffix = ".part";
    // The name is read from its end, since NAME may contain dots: ".in.dat.4711.3.part" loses its
    // suffix, then 3 and 4711 are split off, giving 4711. ".4711.3.part" gives 0, because no NAME
    // is left before the id.
    if (name.size() < 2 || name[0] != '.' || name.size() <= kSuffix.size() ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return 0;
    }
    const std::string_view stem(name.data(), name.size() - kSuffix.size());
    const std::size_t lastDot = stem.rfind('.');
    if (lastDot == std::string_view::npos || lastDot == 0) return 0;
    if (!AllDigits(stem.substr(lastDot + 1))) return 0;
    const std::size_t pidDot = stem.rfind('.', lastDot - 1);
    if (pidDot == std::string_view::npos || pidDot == 0) return 0;
    const std::string_view pid = stem.substr(pidDot + 1, lastDot - pidDot - 1);
    if (!AllDigits(pid)) return 0;
    return std::stol(std::string(pid));
}

}  // namespace

#if defined(_WIN32)

bool LeftByAGoneProcess(const fs::path&, long, bool) { return false; }

#else

bool LeftByAGoneProcess(const fs::path& path, long pid, bool folder) {
    // An id of 0 or below would make kill address process groups instead of one process.
    if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return false;
    if (info.st_uid != ::geteuid()) return false;
    if (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)) return false;
    // EPERM means the process is there, only someone else's.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) return false;
    // The path may have changed since lstat, so a link is refused again here, and O_NONBLOCK keeps
    // the open from waiting on a pipe.
    const int fd = ::open(
        path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (folder ? O_DIRECTORY : 0));
    if (fd < 0) return false;
    // The lock is only a probe: it fails at once if another holder exists, and closing the
    // descriptor gives it up.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

#endif

std::string ProcessTag() {
#if defined(_WIN32)
    return "0";
#else
    return std::to_string(static_cast<long>(::getpid()));
#endif
}

void RemoveLeftoverParts(const fs::path& folder) {
    std::error_code code;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, code);
    if (code) return;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        const long pid = PartWriter(name);
        if (pid == 0 || !LeftByAGoneProcess(entry.path(), pid, false)) continue;
        std::error_code ignored;
        fs::remove(entry.path(), ignored);
    }
}

void RemoveLeftoverFolders(const fs::path& folder, std::string_view prefix) {
    std::error_code code;
    fs::directory_iterator entries(folder, code);
    if (code) return;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // With the prefix "brassvolt-level-", the name "brassvolt-level-4711-AbCdEf" yields 4711;
        // searching past the prefix skips the dashes inside it.
        const std::size_t dash = name.find('-', prefix.size());
        if (dash == std::string::npos) continue;
        const std::string_view pid(name.data() + prefix.size(), dash - prefix.size());
        if (!AllDigits(pid)) continue;
        if (!LeftByAGoneProcess(entry.path(), std::stol(std::string(pid)), true)) continue;
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
}

InUseMark::InUseMark(const fs::path& path) {
#if !defined(_WIN32)
    // Read-only access is enough for flock and is the only way to open a folder. O_CLOEXEC keeps a
    // started program from inheriting the descriptor and holding the lock on.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
#else
    (void)path;
#endif
}

InUseMark::~InUseMark() {
#if !defined(_WIN32)
    if (fd_ >= 0) ::close(fd_);
#endif
}

// The source is left with -1, so just one mark closes the descriptor and ends the lock.
InUseMark::InUseMark(InUseMark&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

InUseMark& InUseMark::operator=(InUseMark&& other) noexcept {
    // Without this test, moving a mark onto itself would close its own descriptor.
    if (this != &other) {
#if !defined(_WIN32)
        if (fd_ >= 0) ::close(fd_);
#endif
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void MarkInUse(int fd) {
#if !defined(_WIN32)
    // The descriptor stays the caller's to close, and a lock that cannot be taken is passed over
    // silently.
    if (fd >= 0) (void)::flock(fd, LOCK_EX | LOCK_NB);
#else
    (void)fd;
#endif
}

}  // namespace Base
