#pragma once
// brassvolt --play NAME --watch: a designer's loop. While a level is played, its archive in
// the levels folder is looked at every kWatchPollMs; once it has been replaced (another
// time or size) and has stayed so for one more look, the level is loaded again where
// the player stands: the player's cell and the view are kept, no loading screen is shown.
// A replacement that does not load writes its error logs as any failed load does, shows the
// failure line over the level (and on stderr) and leaves the old level playing.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Game::Shell {

inline constexpr std::int32_t kWatchPollMs = 100;

void SetWatchLevel(bool watch);
bool WatchingLevel();

// What tells one state of a file from the next: its modification time (to the nanosecond
// where the file system keeps it) and its size. Empty when it is not a file to be read.
struct FileStamp {
    std::int64_t time = 0;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

// Decides from the looks at a file when it is to be loaded again: a change must be seen on
// two looks in a row with the same stamp, so a file still being written is not taken.
class ReplacementWatch {
public:
    // Starts afresh on `file` as it is now (a level just loaded).
    void Reset(const std::filesystem::path& file, const std::optional<FileStamp>& stamp);
    // One look: true when the file is to be loaded again now.
    bool Look(const std::filesystem::path& file, const std::optional<FileStamp>& stamp);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::optional<FileStamp> loaded_;
    std::optional<std::optional<FileStamp>> seen_;  // a change seen once, not yet taken
};

// Called from the main loop after every pass while the watch is on.
void WatchLevelPass();

}  // namespace Game::Shell
