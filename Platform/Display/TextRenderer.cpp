#include "Platform/Display/TextRenderer.h"

#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <vector>

#include "Platform/Display/GlCheck.h"
#include "Platform/Display/ShaderProgram.h"

namespace Platform::Display {
namespace {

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

}  // namespace

std::string MatchFontFile(const FontDescription& description, bool* matchedBold) {
    if (matchedBold != nullptr) *matchedBold = false;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(description.name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, description.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    if (match != nullptr) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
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
    FcConfigDestroy(config);
    return file;
}

TextRenderer::TextRenderer() {
    if (TTF_WasInit() == 0 && TTF_Init() == 0) ttfStarted_ = true;
}

TextRenderer::~TextRenderer() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (program_ != 0) glDeleteProgram(program_);
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextRenderer::OpenFont(const FontDescription& font, std::string* error) {
    const auto key = std::make_tuple(font.name, font.size, font.bold, font.underline);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    bool faceIsBold = false;
    const std::string file = MatchFontFile(font, &faceIsBold);
    if (file.empty()) {
        Fail(error, "no font installed for \"" + font.name + "\"");
        return nullptr;
    }
    const int points = font.size > 0 ? font.size : 1;
    TTF_Font* opened = TTF_OpenFontDPI(file.c_str(), points, kDotsPerInch, kDotsPerInch);
    if (opened == nullptr) {
        Fail(error, "font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    if (font.bold && !faceIsBold) style |= TTF_STYLE_BOLD;
    if (font.underline) style |= TTF_STYLE_UNDERLINE;
    TTF_SetFontStyle(opened, style);
    fonts_[key] = opened;
    return opened;
}

bool TextRenderer::Draw(const FontDescription& font, Color color, int x, int y,
                        const std::string& text, int targetWidth, int targetHeight,
                        std::string* error) {
    if (text.empty()) return true;
    if (!ttfStarted_ && TTF_WasInit() == 0) return Fail(error, "SDL_ttf did not start");
    TTF_Font* face = OpenFont(font, error);
    if (face == nullptr) return false;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, text.c_str(), white);
    if (rendered == nullptr) return Fail(error, std::string("text: ") + TTF_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return Fail(error, SdlErrorText("text surface"));

    if (program_ == 0) {
        program_ = BuildProgram(kVertexShader, kFragmentShader, error);
        if (program_ == 0) {
            SDL_FreeSurface(rgba);
            return false;
        }
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenTextures(1, &texture_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<void*>(2 * sizeof(float)));
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    const float x1 = x0 + static_cast<float>(rgba->w), y1 = y0 + static_cast<float>(rgba->h);
    SDL_FreeSurface(rgba);
    const float quad[] = {x0, y0, 0, 0, x1, y0, 1, 0, x0, y1, 0, 1, x1, y1, 1, 1};

    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "uTarget"), static_cast<float>(targetWidth),
                static_cast<float>(targetHeight));
    glUniform3f(glGetUniformLocation(program_, "uColor"),
                static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                static_cast<float>(color & 0xFF) / 255.0f);
    glUniform1i(glGetUniformLocation(program_, "uGlyphs"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glViewport(0, 0, targetWidth, targetHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_BLEND);
    const std::string glError = GlErrorText("text");
    if (!glError.empty()) return Fail(error, glError);
    return true;
}

}  // namespace Platform::Display
