/*
 * Loads the effect files as clips of the shared audio output and plays them at the set volume.
 * Initialise opens that output and takes ownership of it; Terminate, which the destructor also
 * calls, closes it once. The setters store their values with or without an output, while
 * PlayEffect and ReopenOutput return early without one. A clip index of -1 marks an effect that
 * has no sound.
 */
#include "Game/FrontEnd/clsSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Game/Core/ProgramDirectory.h"
#include "Game/Core/TimingLog.h"
#include "Game/FrontEnd/AudioGain.h"
#include "Game/FrontEnd/SharedAudio.h"

namespace Game::FrontEnd {
namespace {

// Indexed by the Effect value, so the names must stand in the enum's order.
constexpr std::array<const char*, kEffectCount> kEffectFiles = {
    "move.wav",  "enter.wav",  "back.wav", "change.wav",
    "begin.wav", "failed.wav", "step.wav", "screenshot.wav",
};

// The step sounds at every cell a held arrow crosses: a touch of it is enough.
constexpr float kStepGain = 0.5f;

// The output's format from the settings: anything but mono is stereo, anything but 8 bits
// is 16 (the menu only ever sets these values).
Platform::Audio::OutputFormat FormatOf(std::int32_t quality, std::int32_t depth) {
    return {quality == 1 ? 1 : 2, depth == 8 ? 8 : 16};
}

// The moment an effect reaches the output, for a program timing the game from outside.
void MarkHeard(Platform::Audio::ClipId, void*) { Game::Core::MarkTiming("effect-heard"); }

}  // namespace

const char* EffectFileName(Effect effect) { return kEffectFiles[static_cast<std::size_t>(effect)]; }

clsSound::~clsSound() { Terminate(); }

bool clsSound::Initialise() { return Initialise(Game::Core::ProgramDirectory() / "sounds"); }

bool clsSound::Initialise(const std::filesystem::path& soundFolder) {
    std::int16_t volume = 75;
    SetSoundVolume(volume);
    enabled_ = true;
    quality_ = 2;
    depth_ = 16;

    // Cleared before the output is opened, so that without a device every effect stays at -1 and
    // is skipped.
    clips_.fill(-1);
    Platform::Audio::AudioOutput* output = OpenSharedAudio(FormatOf(quality_, depth_));
    if (!output) return true;
    ownsOutput_ = true;
    output->WatchHeard(MarkHeard, nullptr);
    for (std::size_t i = 0; i < kEffectCount; ++i) {
        auto clip = output->LoadClip(soundFolder / kEffectFiles[i]);
        if (clip.ok()) {
            clips_[i] = *clip;
        } else {
            std::fprintf(stderr, "brassvolt: %s; that effect is silent\n",
                         clip.status().text.c_str());
        }
    }
    return true;
}

void clsSound::Terminate() {
    // A second call, such as the destructor's after an explicit Terminate, must not close the
    // output again.
    if (!ownsOutput_) return;
    ownsOutput_ = false;
    clips_.fill(-1);
    CloseSharedAudio();
}

void clsSound::SetSoundVolume(std::int16_t& Volume) {
    Volume = std::clamp<std::int16_t>(Volume, 0, 100);
    // 100 gives 0, 75 gives -1250 and 0 gives -5000; GetSoundVolume turns -1250 back into 100 - 25
    // = 75.
    attenuation_ = static_cast<std::int16_t>(Volume * 50 - 5000);
}

std::int16_t clsSound::GetSoundVolume() const {
    const double steps = std::nearbyint(-static_cast<double>(attenuation_) / 50.0);
    return static_cast<std::int16_t>(100 - static_cast<int>(steps));
}

void clsSound::SetSoundEnable(std::int16_t SndOption) {
    enabled_ = SndOption == -1;
    if (!enabled_ && ownsOutput_ && SharedAudio()) SharedAudio()->StopClips();
}

void clsSound::SetSoundQuality(std::int32_t value) {
    quality_ = value;
    ReopenOutput();
}

void clsSound::SetSoundDepth(std::int32_t value) {
    depth_ = value;
    ReopenOutput();
}

void clsSound::ReopenOutput() {
    Platform::Audio::AudioOutput* output = ownsOutput_ ? SharedAudio() : nullptr;
    if (!output) return;
    const Platform::Audio::OutputFormat format = FormatOf(quality_, depth_);
    // Different settings can mean the same format, for example quality 2 and 3 are both stereo;
    // then nothing is reopened.
    if (output->Format() == format) return;
    if (Base::Status reopened = output->Reopen(format); !reopened) {
        std::fprintf(stderr, "brassvolt: the sound output did not reopen (%s)\n",
                     reopened.text.c_str());
    }
}

void clsSound::PlayEffect(Effect effect) {
    if (!enabled_ || !ownsOutput_) return;
    Platform::Audio::AudioOutput* output = SharedAudio();
    const int clip = clips_[static_cast<std::size_t>(effect)];
    if (!output || clip < 0) return;
    // At volume 75 the attenuation -1250 gives a gain of about 0.237, and a step plays at half of
    // that, about 0.119.
    const float gain = AttenuationGain(attenuation_) * (effect == Effect::kStep ? kStepGain : 1);
    output->PlayClip(clip, gain);
}

}  // namespace Game::FrontEnd
