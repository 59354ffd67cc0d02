#pragma once
// Whether a folder a program left behind still belongs to a running process: the id of this
// process, whether another process id is alive, and whether a path is the user's own.

#include <filesystem>

namespace Platform::Process {

// This process's id.
long CurrentProcessId();

// True while a process of that id exists (one of another user's counts too).
bool ProcessIsRunning(long id);

// True when `path` itself (never what a link leads to) belongs to the user running this
// process.
bool OwnedByThisUser(const std::filesystem::path& path);

}  // namespace Platform::Process
