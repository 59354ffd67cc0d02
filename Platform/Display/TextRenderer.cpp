/*
 * Draws lines of text with GL, keeping the rasterised glyphs of each by the position it is drawn
 * at. Draw looks up the place for x and y, and when its text or font has changed, finds a face
 * through fontconfig, rasterises with SDL_ttf and rewrites that place's texture and quad. An
 * unchanged line costs a few state calls and one draw; colour and target size are uniforms and
 * need no new raster. The GL objects are built by the first Draw that has text, so a context must
 * be current by then.
 */
#include "Platform/Display/TextRenderer.h"

#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <future>
#include <mutex>
#include <vector>

#include "Platform/Display/GlCheck.h"
#include "Platform/Display/ShaderProgram.h"

namespace Platform::Display {
namespace {

// Positions are pixels from the top left. On a 640 x 480 target (0, 0) becomes (-1, 1) and (640,
// 480) becomes (1, -1); the y axis is turned over here.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aTex;
uniform vec2 uTarget;
out vec2 vTex;
void main() {
    gl_Position = vec4(aPos.x * 2.0 / uTarget.x - 1.0, 1.0 - aPos.y * 2.0 / uTarget.y, 0.0, 1.0);
    vTex = aTex;
}
)";

// Takes just the coverage from the texture, so one raster serves every colour.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vTex;
uniform sampler2D uGlyphs;
uniform vec3 uColor;
out vec4 fragColor;
void main() {
    float coverage = texture(uGlyphs, vTex).a;
    fragColor = vec4(uColor, coverage);
}
)";

// GDI measures font sizes in points at 96 dots per inch.
constexpr int kDotsPerInch = 96;

// Reading the configuration and scanning the font folders is the slow part of a match, so
// the process does it once, for every font of every renderer; it lives until the end.
std::shared_future<FcConfig*>& FontConfigLoad() {
    static std::shared_future<FcConfig*> load;
    return load;
}

FcConfig* ProcessFontConfig() {
    static FcConfig* const config = [] {
        // Starts the load if nobody has yet; get() then waits for it to finish. An earlier
        // PrepareFonts lets the load overlap other work and shortens this wait.
        PrepareFonts();
        return FontConfigLoad().get();
    }();
    return config;
}

}  // namespace

void PrepareFonts() {
    static std::once_flag once;
    std::call_once(once, [] {
        FontConfigLoad() = std::async(std::launch::async, FcInitLoadConfigAndFonts).share();
    });
}

// Gives an empty string when the configuration did not load or the match names no file.
// *matchedBold tells whether the face found is itself bold, which OpenFont needs to decide on
// artificial bold.
std::string MatchFontFile(const FontDescription& description, bool* matchedBold) {
    if (matchedBold != nullptr) *matchedBold = false;
    FcConfig* config = ProcessFontConfig();
    if (config == nullptr) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(description.name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, description.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before the match: the first applies the configuration's rules,
    // such as family aliases, and the second fills in what the pattern still lacks.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    if (match != nullptr) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            // The path belongs to the match, so it is copied before the match is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        int weight = 0;
        if (matchedBold != nullptr &&
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) {
            *matchedBold = weight >= FC_WEIGHT_BOLD;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

TextRenderer::TextRenderer() {
    // Remembers whether SDL_ttf was started here, so that the destructor does not stop it for
    // another user.
    if (TTF_WasInit() == 0 && TTF_Init() == 0) ttfStarted_ = true;
    // PlaceAt stops adding at kPlaces, so the vector does not reallocate and references to its
    // elements stay valid.
    places_.reserve(kPlaces);
}

TextRenderer::~TextRenderer() {
    // Fonts have to be closed before TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (program_ != 0) glDeleteProgram(program_);
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    for (const Place& place : places_) {
        if (place.texture != 0) glDeleteTextures(1, &place.texture);
    }
    if (ttfStarted_) TTF_Quit();
}

// For a context that is already gone: the names are dropped without deleting anything, and the
// zero program makes the next Draw build everything anew. The open fonts are not GL objects and
// stay.
void TextRenderer::ForgetGlObjects() {
    program_ = vbo_ = vao_ = 0;
    places_.clear();
}

TTF_Font* TextRenderer::OpenFont(const FontDescription& font, std::string* error) {
    // Style is set on the opened font itself, so each mix of size, bold and underline needs its
    // own entry even when the file is the same.
    const auto key = std::make_tuple(font.name, font.size, font.bold, font.underline);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    bool faceIsBold = false;
    const std::string file = MatchFontFile(font, &faceIsBold);
    if (file.empty()) {
        Fail(error, "no font installed for \"" + font.name + "\"");
        return nullptr;
    }
    // A size of zero or less opens at 1 point. At 96 dots per inch, 12 points are 12 * 96 / 72 =
    // 16 pixels.
    const int points = font.size > 0 ? font.size : 1;
    TTF_Font* opened = TTF_OpenFontDPI(file.c_str(), points, kDotsPerInch, kDotsPerInch);
    if (opened == nullptr) {
        Fail(error, "font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    // Bold is drawn artificially for a regular face only; a face that is bold already would be
    // thickened twice.
    if (font.bold && !faceIsBold) style |= TTF_STYLE_BOLD;
    if (font.underline) style |= TTF_STYLE_UNDERLINE;
    TTF_SetFontStyle(opened, style);
    fonts_[key] = opened;
    return opened;
}

bool TextRenderer::BuildGlObjects(std::string* error) {
    // The program's name also marks the whole set as built: a failure leaves it 0, and the next
    // Draw tries again.
    program_ = BuildProgram(kVertexShader, kFragmentShader, error);
    if (program_ == 0) return false;
    targetLocation_ = glGetUniformLocation(program_, "uTarget");
    colorLocation_ = glGetUniformLocation(program_, "uColor");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uGlyphs"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Four vertices of x, y, u, v a place.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kPlaces * 16 * sizeof(float)), nullptr,
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // A vertex is 16 bytes, with u and v starting at byte 8. The vertex array records this layout
    // and its buffer, so Draw need bind only the array.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    return true;
}

TextRenderer::Place& TextRenderer::PlaceAt(int x, int y) {
    // Position alone decides, so a line whose words change, such as a counter, refills its own
    // texture.
    for (Place& place : places_) {
        if (place.x == x && place.y == y) return place;
    }
    Place* place = nullptr;
    if (places_.size() < kPlaces) {
        place = &places_.emplace_back();
    } else {
        // Its texture stays, to be filled again in place; its quad keeps its slot.
        place = &*std::min_element(
            places_.begin(), places_.end(),
            [](const Place& a, const Place& b) { return a.lastDrawn < b.lastDrawn; });
        // The quad still holds the old position. With the text cleared, Draw sees a difference and
        // writes a new quad even if the same words in the same font are wanted here.
        place->text.clear();
    }
    place->x = x;
    place->y = y;
    return *place;
}

bool TextRenderer::Rasterise(Place& place, std::size_t index, TTF_Font* face,
                             const std::string& text, std::string* error) {
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, text.c_str(), white);
    if (rendered == nullptr) return Fail(error, std::string("text: ") + TTF_GetError());
    // On a little-endian machine this format lies in memory as R, G, B, A bytes, the order the
    // upload below names.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return Fail(error, SdlErrorText("text surface"));

    glActiveTexture(GL_TEXTURE0);
    if (place.texture == 0) {
        glGenTextures(1, &place.texture);
        glBindTexture(GL_TEXTURE_2D, place.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    glBindTexture(GL_TEXTURE_2D, place.texture);
    // Storage grows and is not shrunk: a 100 x 20 text gets 128 x 32, and a later 130 x 18 text
    // makes it 256 x 32.
    if (rgba->w > place.storageWidth || rgba->h > place.storageHeight) {
        // Powers of two only: the software rasteriser builds a program of its own for each
        // mix of power-of-two and other sizes it samples, and the first frame pays for each.
        place.storageWidth = static_cast<int>(
            std::bit_ceil(static_cast<unsigned>(std::max(place.storageWidth, rgba->w))));
        place.storageHeight = static_cast<int>(
            std::bit_ceil(static_cast<unsigned>(std::max(place.storageHeight, rgba->h))));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, place.storageWidth, place.storageHeight, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // Surface rows may be padded, so GL is given the true row length in texels (pitch is in bytes,
    // 4 a texel). It is reset afterwards, or later uploads would be read with this length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    place.textWidth = rgba->w;
    place.textHeight = rgba->h;
    SDL_FreeSurface(rgba);

    // Texels outside the glyphs' corner of the texture are never sampled: nearest
    // filtering at pixel centres picks glyph texels only.
    const float x0 = static_cast<float>(place.x), y0 = static_cast<float>(place.y);
    const float x1 = x0 + static_cast<float>(place.textWidth);
    const float y1 = y0 + static_cast<float>(place.textHeight);
    // The quad samples just the filled corner: 100 x 20 in 128 x 32 gives u1 = 0.78125 and v1 =
    // 0.625.
    const float u1 = static_cast<float>(place.textWidth) / static_cast<float>(place.storageWidth);
    const float v1 = static_cast<float>(place.textHeight) / static_cast<float>(place.storageHeight);
    // Strip order: top left, top right, bottom left, bottom right.
    const float quad[] = {x0, y0, 0, 0, x1, y0, u1, 0, x0, y1, 0, v1, x1, y1, u1, v1};
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // One quad is 16 floats, or 64 bytes, so place 2 starts at byte 128, which is vertex 8 for
    // Draw.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(index * sizeof quad),
                    static_cast<GLsizeiptr>(sizeof quad), quad);
    return true;
}

bool TextRenderer::Draw(const FontDescription& font, Color color, int x, int y,
                        const std::string& text, int targetWidth, int targetHeight,
                        std::string* error) {
    // Empty text succeeds before a place is taken, so it cannot push out another line.
    if (text.empty()) return true;
    if (program_ == 0 && !BuildGlObjects(error)) return false;
    Place& place = PlaceAt(x, y);
    const auto index = static_cast<std::size_t>(&place - places_.data());
    // A larger number means drawn more recently; PlaceAt reuses the place with the smallest.
    place.lastDrawn = ++drawClock_;
    FontKey key = std::make_tuple(font.name, font.size, font.bold, font.underline);
    if (place.text != text || place.font != key) {
        // Cleared before the steps that can fail and set again after them, so a half-finished
        // place is not taken for a match next time.
        place.text.clear();
        if (!ttfStarted_ && TTF_WasInit() == 0) return Fail(error, "SDL_ttf did not start");
        TTF_Font* face = OpenFont(font, error);
        if (face == nullptr) return false;
        if (!Rasterise(place, index, face, text, error)) return false;
        place.text = text;
        place.font = std::move(key);
    }

    glUseProgram(program_);
    glUniform2f(targetLocation_, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    // The colour is read as 0xRRGGBB; its top byte is ignored.
    glUniform3f(colorLocation_, static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                static_cast<float>(color & 0xFF) / 255.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, place.texture);
    // A sampler object left on unit 0 would override the texture's own nearest filtering.
    glBindSampler(0, 0);
    glBindVertexArray(vao_);
    // Of the state set from here on, only blending is switched off again. Viewport, depth test,
    // culling and fill mode stay as they are here, so other drawing must set its own.
    glViewport(0, 0, targetWidth, targetHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(index * 4), 4);
    glDisable(GL_BLEND);
    const std::string glError = GlErrorText("text");
    if (!glError.empty()) return Fail(error, glError);
    return true;
}

}  // namespace Platform::Display
