#pragma once
// The one place where GL and SDL results are turned into error text.

#include <string>

namespace Platform::Display {

// Empty when GL reports no error since the last check; otherwise "<what>: GL error 0x..."
// (every pending error is drained).
std::string GlErrorText(const char* what);
// `what` + ": " + SDL_GetError().
std::string SdlErrorText(const char* what);

// Sets *error (when given) and returns false, so failures read `return Fail(error, ...)`.
bool Fail(std::string* error, std::string text);

}  // namespace Platform::Display
