#pragma once
// What a killed program leaves behind: the safe writer's hidden temporary files beside its
// outputs (".NAME.<pid>.<n>.part") and brassvolt-level's scratch folders in the temporary
// folder ("brassvolt-level-<pid>-XXXXXX"). Both carry the writing process's id, so the next
// program that writes into the folder can tell its own kind of leftover from a file that is
// still being written, and removes only those that are
// - named after that pattern,
// - owned by the user it runs as,
// - left by a process that is gone, and
// - not locked by any process (a writer holds a lock on what it is making for as long as it
//   makes it, which also covers a writer whose process id means nothing here, in another
//   container sharing the folder).
// Anything else in the folder is never touched.

#include <filesystem>
#include <string>
#include <string_view>

namespace Base {

// This process's id in decimal, as the leftovers' names carry it.
std::string ProcessTag();

// True when what is at `path` (a folder, or a regular file) is a leftover of process `pid` to
// remove, as above: not this process's, the user's own, not behind a link, its process gone
// and no lock held on it.
bool LeftByAGoneProcess(const std::filesystem::path& path, long pid, bool folder);

// Removes the safe writer's leftover temporary files in folder, as above. Errors are ignored:
// a leftover that cannot be removed stays, as it did before.
void RemoveLeftoverParts(const std::filesystem::path& folder);

// Removes the folders in `folder` named prefix + <pid> + "-" + anything, as above, with all
// they hold.
void RemoveLeftoverFolders(const std::filesystem::path& folder, std::string_view prefix);

// Marks a file or folder as in use for as long as the mark lives (a lock no other process can
// take while this one holds it). A mark that cannot be taken marks nothing.
class InUseMark {
public:
    InUseMark() = default;
    explicit InUseMark(const std::filesystem::path& path);
    ~InUseMark();
    InUseMark(InUseMark&& other) noexcept;
    InUseMark& operator=(InUseMark&& other) noexcept;
    InUseMark(const InUseMark&) = delete;
    InUseMark& operator=(const InUseMark&) = delete;

private:
    int fd_ = -1;
};

// Marks the file open as fd as in use until that descriptor is closed.
void MarkInUse(int fd);

}  // namespace Base
