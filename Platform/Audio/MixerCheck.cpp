/*
 * Turns SDL return codes and pointers into a Status, both checks sharing one failure path that
 * takes its reason from SDL's error text.
 */
#include "Platform/Audio/MixerCheck.h"

#include <SDL.h>

#include <string>

namespace Platform::Audio {
namespace {

Base::Status Failure(std::string_view what) {
    std::string text(what);
    const char* reason = SDL_GetError();
    text += ": ";
    text += reason && *reason ? reason : "unknown error";
    // Cleared once copied, so a later failure that sets no reason reads "unknown error", not this
    // one.
    SDL_ClearError();
    return Base::Status(Base::StatusCode::CannotOpen, std::move(text));
}

}  // namespace

Base::Status CheckResult(int result, std::string_view what) {
    if (result >= 0) return Base::Status::Success();
    return Failure(what);
}

Base::Status CheckMade(const void* made, std::string_view what) {
    if (made) return Base::Status::Success();
    return Failure(what);
}

}  // namespace Platform::Audio
