#pragma once
// Text on the back buffer: the font is asked of fontconfig by name (the nearest installed
// face stands in for a missing one), rasterised by SDL_ttf and drawn as a blended quad.
// Each place on the target keeps the glyphs last drawn there, so a text drawn again every
// frame (a menu entry, the frame counter between its changes) is rasterised only when its
// string or font changes, and then into the same texture when it fits.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/DisplayTypes/DisplayTypes.h"

typedef struct _TTF_Font TTF_Font;

namespace Platform::Display {

// The font file fontconfig picks for `description` (empty when none at all is installed).
std::string MatchFontFile(const FontDescription& description, bool* matchedBold = nullptr);

// Starts reading the font configuration on a thread of its own, so that the first text finds
// it ready; the first match waits for it (and starts it, when nothing has).
void PrepareFonts();

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    // Drops the GL names without deleting them, for when the context is already gone or
    // cannot be made current; deleting the context frees them.
    void ForgetGlObjects();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws `text` with its top-left corner at (x, y) of a width x height target that is
    // bound for drawing, in `color` (0x00RRGGBB), transparent behind the glyphs. GL state
    // left changed: the program, vertex array and array buffer, the viewport, the depth
    // test, culling, polygon mode and blending, and texture unit 0 (texture and sampler).
    bool Draw(const FontDescription& font, Color color, int x, int y, const std::string& text,
              int targetWidth, int targetHeight, std::string* error);

private:
    using FontKey = std::tuple<std::string, int, bool, bool>;
    // The glyphs last drawn at one place, in a texture of storageWidth x storageHeight
    // whose top-left textWidth x textHeight texels hold them.
    struct Place {
        int x = 0;
        int y = 0;
        FontKey font;
        std::string text;
        unsigned texture = 0;
        int textWidth = 0;
        int textHeight = 0;
        int storageWidth = 0;
        int storageHeight = 0;
        std::uint64_t lastDrawn = 0;
    };
    static constexpr std::size_t kPlaces = 32;

    TTF_Font* OpenFont(const FontDescription& font, std::string* error);
    bool BuildGlObjects(std::string* error);
    // The place at (x, y), or the one drawn longest ago when every place is taken.
    Place& PlaceAt(int x, int y);
    // Rasterises `text` into the place's texture; its quad (vertices 4 * index onwards)
    // follows the new size.
    bool Rasterise(Place& place, std::size_t index, TTF_Font* face, const std::string& text,
                   std::string* error);

    bool ttfStarted_ = false;
    std::map<FontKey, TTF_Font*> fonts_;
    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    int targetLocation_ = -1;
    int colorLocation_ = -1;
    std::vector<Place> places_;
    std::uint64_t drawClock_ = 0;
};

}  // namespace Platform::Display
