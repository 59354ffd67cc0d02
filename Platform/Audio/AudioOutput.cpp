#include "Platform/Audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "Platform/Audio/LibraryChatter.h"
#include "Platform/Audio/MixerCheck.h"

namespace Platform::Audio {
namespace {

std::uint16_t SampleFormat(const OutputFormat& format) {
    return format.bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
}

// Set by the mixer when the music ends (on its own thread) or is halted, so that asking
// whether the track still plays takes no lock the mixer may be holding.
std::atomic<bool> gMusicEnded{true};
void MusicEnded() { gMusicEnded.store(true); }

// SDL's audio, started by an Open that then found no device, left running (see Open).
bool gLeftStarted = false;

void StopAudio() {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string Named(const char* what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string();
}

}  // namespace

void AudioOutput::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void AudioOutput::MusicFree::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

Base::Result<std::unique_ptr<AudioOutput>> AudioOutput::Open(OutputFormat format) {
    QuietAlsa();
    // Stopped only now, so this start reads SDL_AUDIODRIVER afresh.
    if (gLeftStarted) {
        gLeftStarted = false;
        StopAudio();
    }
    if (Base::Status started = CheckResult(SDL_InitSubSystem(SDL_INIT_AUDIO), "SDL audio");
        !started) {
        return started;
    }
    // A decoder that is not there only means its files are skipped, not that there is no sound.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3);
    std::unique_ptr<AudioOutput> output(new AudioOutput(format));
    if (Base::Status opened = output->OpenDevice(); !opened) {
        // Stopping SDL's audio now would cost the game's start up to 100 ms: without a sound
        // card SDL's ALSA driver has started a hot-plug thread that looks for one in 100 ms
        // sleeps, and stopping the audio waits for it. It stops with the next Open, or with
        // the process.
        output->leaveStarted_ = true;
        gLeftStarted = true;
        return opened;
    }
    return output;
}

AudioOutput::~AudioOutput() {
    CloseDevice();
    if (!leaveStarted_) StopAudio();
}

Base::Status AudioOutput::OpenDevice() {
    sampleFormat_ = SampleFormat(format_);
    // No allowed changes: SDL converts to the device, so what the mixer makes is the format
    // asked for.
    Base::Status opened = CheckResult(
        Mix_OpenAudioDevice(kFrequency, sampleFormat_, format_.channels, kBufferFrames, nullptr, 0),
        "audio device");
    if (!opened) return opened;
    open_ = true;
    Mix_HookMusicFinished(MusicEnded);
    // The mixer's music at full volume is its decoder's samples as they are; the gain is ours.
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    mix_.SetBits(format_.bits);
    Mix_SetPostMix(&OutputMix::Mix, &mix_);
    for (Clip& clip : clips_) {
        clip.chunk.reset(Mix_LoadWAV(clip.file.string().c_str()));
        // A clip that loaded before loads again; if it does not, it is silent, not fatal.
        (void)CheckMade(clip.chunk.get(), "sound");
    }
    return Base::Status::Success();
}

void AudioOutput::CloseDevice() {
    if (!open_) return;
    // Once this returns the mixing is not running and will not run again: the clips can go.
    Mix_SetPostMix(nullptr, nullptr);
    mix_.StopAll();
    Mix_HaltMusic();
    music_.reset();
    for (Clip& clip : clips_) clip.chunk.reset();
    Mix_CloseAudio();
    open_ = false;
}

OpenedFormat AudioOutput::Opened() const {
    OpenedFormat opened;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!open_ || Mix_QuerySpec(&frequency, &format, &channels) == 0) return opened;
    opened.frequency = frequency;
    opened.channels = channels;
    opened.bits = SDL_AUDIO_BITSIZE(format);
    opened.isSigned = SDL_AUDIO_ISSIGNED(format) != 0;
    return opened;
}

Base::Status AudioOutput::Reopen(OutputFormat format) {
    const double position = MusicPosition();
    const bool hadMusic = MusicPlaying();
    const bool paused = paused_;
    CloseDevice();
    format_ = format;
    if (Base::Status opened = OpenDevice(); !opened) return opened;
    if (!hadMusic) return Base::Status::Success();
    Base::Status resumed = PlayMusic(musicFile_, position);
    if (resumed && paused) PauseMusic(true);
    return resumed;
}

Base::Result<ClipId> AudioOutput::LoadClip(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return Base::Status(Base::StatusCode::CannotOpen, Named("sound", file) + ": no such file");
    }
    Clip clip{file, nullptr};
    if (open_) {
        clip.chunk.reset(Mix_LoadWAV(file.string().c_str()));
        if (Base::Status loaded = CheckMade(clip.chunk.get(), Named("sound", file)); !loaded) {
            return loaded;
        }
    }
    clips_.push_back(std::move(clip));
    return static_cast<ClipId>(clips_.size() - 1);
}

void AudioOutput::PlayClip(ClipId clip, float gain) {
    if (!open_ || clip < 0 || static_cast<std::size_t>(clip) >= clips_.size()) return;
    const Mix_Chunk* chunk = clips_[clip].chunk.get();
    if (!chunk) return;
    mix_.Play(clip, OutputMix::Samples{chunk->abuf, chunk->alen}, gain);
}

void AudioOutput::StopClips() { mix_.StopAll(); }

Base::Status AudioOutput::CanPlayMusic(const std::filesystem::path& file) const {
    if (!open_) return Base::Status(Base::StatusCode::CannotOpen, "no audio device");
    std::unique_ptr<Mix_Music, MusicFree> music;
    {
        const MutedStderr muted;
        music.reset(Mix_LoadMUS(file.string().c_str()));
    }
    return CheckMade(music.get(), file.string());
}

Base::Status AudioOutput::PlayMusic(const std::filesystem::path& file, double fromSeconds) {
    if (!open_) return Base::Status(Base::StatusCode::CannotOpen, "no audio device");
    Mix_HaltMusic();
    {
        const MutedStderr muted;
        music_.reset(Mix_LoadMUS(file.string().c_str()));
    }
    musicFile_ = file;
    paused_ = false;
    if (Base::Status loaded = CheckMade(music_.get(), file.string()); !loaded) return loaded;
    gMusicEnded.store(false);
    if (Base::Status started = CheckResult(Mix_PlayMusic(music_.get(), 1), file.string());
        !started) {
        gMusicEnded.store(true);
        music_.reset();
        return started;
    }
    if (fromSeconds > 0) {
        (void)CheckResult(Mix_SetMusicPosition(fromSeconds), "music position");
    }
    return Base::Status::Success();
}

bool AudioOutput::MusicPlaying() const { return open_ && music_ && !gMusicEnded.load(); }

double AudioOutput::MusicPosition() const {
    if (!MusicPlaying()) return 0;
    return std::max(0.0, Mix_GetMusicPosition(music_.get()));
}

void AudioOutput::PauseMusic(bool paused) {
    if (!MusicPlaying()) return;
    paused_ = paused;
    if (paused) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

void AudioOutput::SetMusicGain(float gain) { mix_.SetMusicGain(std::clamp(gain, 0.0f, 1.0f)); }

void AudioOutput::StopMusic() {
    if (open_) Mix_HaltMusic();
    music_.reset();
    paused_ = false;
}

}  // namespace Platform::Audio
