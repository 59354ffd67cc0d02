/*
 * Turns pending GL errors and SDL's last error into text that a caller can store or return.
 */
#include "Platform/Display/GlCheck.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>

namespace Platform::Display {

std::string GlErrorText(const char* what) {
    std::string text;
    // Each call hands out one pending code, so two errors need two rounds and give, say, " 0x0500
    // 0x0502".
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, " 0x%04X", code);
        text += buffer;
    }
    if (text.empty()) return text;
    return std::string(what) + ": GL error" + text;
}

std::string SdlErrorText(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

bool Fail(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
    return false;
}

}  // namespace Platform::Display
