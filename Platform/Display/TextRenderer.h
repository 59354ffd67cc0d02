#pragma once
// Text on the back buffer: the font is asked of fontconfig by name (the nearest installed
// face stands in for a missing one), rasterised by SDL_ttf and drawn as a blended quad.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "Platform/DisplayTypes/DisplayTypes.h"

typedef struct _TTF_Font TTF_Font;

namespace Platform::Display {

// The font file fontconfig picks for `description` (empty when none at all is installed).
std::string MatchFontFile(const FontDescription& description, bool* matchedBold = nullptr);

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    // Drops the GL names without deleting them, for when the context is already gone or
    // cannot be made current; deleting the context frees them.
    void ForgetGlObjects() { program_ = vbo_ = vao_ = texture_ = 0; }
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws `text` with its top-left corner at (x, y) of a width x height target that is
    // bound for drawing, in `color` (0x00RRGGBB), transparent behind the glyphs.
    bool Draw(const FontDescription& font, Color color, int x, int y, const std::string& text,
              int targetWidth, int targetHeight, std::string* error);

private:
    TTF_Font* OpenFont(const FontDescription& font, std::string* error);

    bool ttfStarted_ = false;
    std::map<std::tuple<std::string, int, bool, bool>, TTF_Font*> fonts_;
    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned texture_ = 0;
};

}  // namespace Platform::Display
