#pragma once
// The libraries under SDL's audio print lines of their own to stderr: ALSA eight of them when
// a machine has no sound card, libmpg123 a few "Note:" lines for a file that is not MP3. The
// game says in one line of its own what went wrong (SDL hands on each library's reason), so
// their printing is kept off stderr.

namespace Platform::Audio {

// Installs a silent error handler in the ALSA library SDL will use, when there is one.
void QuietAlsa();

// Sends stderr to /dev/null while it lives (main thread, around one library call).
class MutedStderr {
public:
    MutedStderr();
    ~MutedStderr();
    MutedStderr(const MutedStderr&) = delete;
    MutedStderr& operator=(const MutedStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace Platform::Audio
