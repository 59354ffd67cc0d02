#include "Platform/Process/ProcessLiveness.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Platform::Process {

long CurrentProcessId() { return static_cast<long>(::getpid()); }

bool ProcessIsRunning(long id) {
    if (id <= 0) return false;
    // Signal 0 only asks; EPERM means the process exists but is not ours to signal.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

bool OwnedByThisUser(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

}  // namespace Platform::Process
