#pragma once
// The game's audio output on SDL2_mixer: the device, the loaded effect clips and the one music
// track playing. The mixer decodes the music; the effects and both gains are this output's
// own last step of every buffer (OutputMix.h). Everything the mixer loads is converted to the
// device's format when it is loaded, so a change of format (mono/stereo, 8/16 bit) closes and
// opens the device and loads every clip and the track again; the music goes on from where it
// was.
//
// Main thread only; the mixing itself runs on the mixer's thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "Base/Result.h"
#include "Base/Status.h"
#include "Platform/Audio/OutputMix.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Platform::Audio {

struct OutputFormat {
    int channels = 2;  // 1 mono, 2 stereo
    int bits = 16;     // 8 (unsigned) or 16 (signed) per sample
    bool operator==(const OutputFormat&) const = default;
};

// What the device was opened with, as SDL reports it.
struct OpenedFormat {
    int frequency = 0;
    int channels = 0;
    int bits = 0;
    bool isSigned = false;
};

using ClipId = int;

class AudioOutput {
public:
    // Output frames the mixer makes at a time: small, so an effect is heard within a few
    // milliseconds of being asked for (256 frames at 44.1 kHz are 5.8 ms).
    static constexpr int kBufferFrames = 256;
    static constexpr int kFrequency = 44100;

    // Starts SDL's audio (the driver SDL_AUDIODRIVER names, or SDL's choice) and opens the
    // default device in `format`. Fails with SDL's reason when there is no device; SDL's
    // audio then stays started until the next Open (which starts it afresh) or the end of
    // the process.
    static Base::Result<std::unique_ptr<AudioOutput>> Open(OutputFormat format);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    OutputFormat Format() const { return format_; }
    OpenedFormat Opened() const;
    // Closes the device and opens it in `format`; clips and music are loaded again and the
    // music resumes at its position. On failure the output is closed and stays silent.
    Base::Status Reopen(OutputFormat format);

    // Loads a short sound (WAV, or any format the mixer reads as a sample).
    Base::Result<ClipId> LoadClip(const std::filesystem::path& file);
    // Plays a clip once at `gain` (1 = as recorded) on a free channel, or on the one that has
    // played longest when all are busy.
    void PlayClip(ClipId clip, float gain);
    void StopClips();

    // Whether the mixer decodes `file` as music (the device must be open).
    Base::Status CanPlayMusic(const std::filesystem::path& file) const;
    // Starts `file` once, from `fromSeconds`.
    Base::Status PlayMusic(const std::filesystem::path& file, double fromSeconds = 0);
    // True from PlayMusic until the track has ended or StopMusic; a paused track counts.
    bool MusicPlaying() const;
    // Seconds into the track, or 0 without one.
    double MusicPosition() const;
    void PauseMusic(bool paused);
    bool MusicPaused() const { return paused_; }
    // The music's gain, 0..1, applied exactly.
    void SetMusicGain(float gain);
    void StopMusic();

    // Called on the mixer's thread when a clip's first audible samples go into the buffer
    // handed to the device: the moment the effect reaches the output. Null for none.
    using HeardWatcher = OutputMix::HeardWatcher;
    void WatchHeard(HeardWatcher watcher, void* data) { mix_.WatchHeard(watcher, data); }

private:
    explicit AudioOutput(OutputFormat format) : format_(format) {}
    Base::Status OpenDevice();
    void CloseDevice();
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicFree {
        void operator()(Mix_Music* music) const;
    };
    struct Clip {
        std::filesystem::path file;
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    };

    OutputFormat format_;
    bool open_ = false;
    std::uint16_t sampleFormat_ = 0;
    std::vector<Clip> clips_;
    OutputMix mix_;
    std::filesystem::path musicFile_;
    std::unique_ptr<Mix_Music, MusicFree> music_;
    bool paused_ = false;
    // An output whose device did not open leaves SDL's audio running (see Open).
    bool leaveStarted_ = false;
};

}  // namespace Platform::Audio
