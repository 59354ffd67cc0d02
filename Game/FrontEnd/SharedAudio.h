#pragma once
// The one audio output of a run, shared by the sound and music engines: the sound engine opens
// it (the output's format is a sound setting) and closes it; the music engine plays through
// whatever is open. Without a device the game goes on silently after one line on stderr.

#include "Platform/Audio/AudioOutput.h"

namespace Game::FrontEnd {

// Opens the output in `format` unless it is open; null, after the one line, when there is no
// device.
Platform::Audio::AudioOutput* OpenSharedAudio(Platform::Audio::OutputFormat format);
// The open output, or null.
Platform::Audio::AudioOutput* SharedAudio();
void CloseSharedAudio();

}  // namespace Game::FrontEnd
