/*
 * Keeps the audio output that opening creates, asking returns and closing destroys.
 */
#include "Game/FrontEnd/SharedAudio.h"

#include <cstdio>
#include <memory>

namespace Game::FrontEnd {
namespace {

std::unique_ptr<Platform::Audio::AudioOutput>& Output() {
    static std::unique_ptr<Platform::Audio::AudioOutput> output;
    return output;
}

}  // namespace

Platform::Audio::AudioOutput* OpenSharedAudio(Platform::Audio::OutputFormat format) {
    // An open output is returned as it is, whatever format is asked for; a new format needs a
    // close first.
    if (Output()) return Output().get();
    auto opened = Platform::Audio::AudioOutput::Open(format);
    if (!opened.ok()) {
        std::fprintf(stderr, "brassvolt: no sound (%s); the game goes on without it\n",
                     opened.status().text.c_str());
        return nullptr;
    }
    Output() = std::move(opened).value();
    return Output().get();
}

Platform::Audio::AudioOutput* SharedAudio() { return Output().get(); }

// Pointers handed out earlier are invalid after this.
void CloseSharedAudio() { Output().reset(); }

}  // namespace Game::FrontEnd
