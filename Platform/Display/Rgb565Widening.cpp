/*
 * Turns RGB565 pictures into 8-bit channels with tables that can be learnt from the driver itself.
 * Learning uploads a 64-pixel picture holding every 5- and 6-bit value, reads it back through GL
 * and stores each result shifted to its place in the output word. If the tables turn out to be
 * plain bit repetition, a flag lets the widening loop compute the channels with shifts in place of
 * lookups. Learning needs a current GL context; widening uses no GL.
 */
#include "Platform/Display/Rgb565Widening.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

namespace Platform::Display {
namespace {

// The top bits fill the gap below, so the range ends stay exact: 0 gives 0, and 31 gives 248 | 7 =
// 255.
std::uint32_t Repeated5(std::uint32_t c) { return (c << 3) | (c >> 2); }
std::uint32_t Repeated6(std::uint32_t c) { return (c << 2) | (c >> 4); }

bool SameTables(const Rgb565Widening& a, const Rgb565Widening& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

Rgb565Widening RepeatedBitsWidening() {
    Rgb565Widening widening;
    for (std::uint32_t c = 0; c < 32; ++c) {
        widening.red[c] = Repeated5(c) << 16;
        widening.blue[c] = Repeated5(c);
    }
    for (std::uint32_t c = 0; c < 64; ++c) widening.green[c] = Repeated6(c) << 8;
    widening.repeatsBits = true;
    return widening;
}

bool LearnRgb565Widening(Rgb565Widening* widening) {
    // Pixel i of a 64 x 1 16-bit picture holds the value i in green and i % 32 in red and blue;
    // read back as 8-bit channels, it gives every channel's widening.
    std::vector<std::uint16_t> values(64);
    for (std::uint16_t i = 0; i < 64; ++i) {
        // For i = 33, red and blue hold 1 and green holds 33: 0x0800 | 0x0420 | 0x0001 = 0x0C21.
        values[i] = static_cast<std::uint16_t>(((i & 31u) << 11) | (i << 5) | (i & 31u));
    }
    // The bindings and alignments changed below are noted first and put back on success and
    // failure alike, so the caller's GL state survives the question.
    GLint readFramebuffer = 0, unpackAlignment = 0, packAlignment = 0, texture = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    GLuint picture = 0, framebuffer = 0;
    glGenTextures(1, &picture);
    glBindTexture(GL_TEXTURE_2D, picture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, 64, 1, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                 values.data());
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
    std::vector<std::uint8_t> rgba(64 * 4);
    const bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // As the display reads its frames back.
        glReadPixels(0, 0, 64, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glDeleteFramebuffers(1, &framebuffer);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glDeleteTextures(1, &picture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    // Tested after the clean-up and before *widening is written, so a failure leaves the caller's
    // tables as they were.
    if (!complete || glGetError() != GL_NO_ERROR) return false;
    Rgb565Widening learnt;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        learnt.green[i] = static_cast<std::uint32_t>(p[1]) << 8;
        // Red and blue have 32 values, and pixels 32 to 63 merely repeat them.
        if (i < 32) {
            learnt.red[i] = static_cast<std::uint32_t>(p[0]) << 16;
            learnt.blue[i] = p[2];
        }
    }
    // Compares all three tables: one differing entry keeps the lookups, since the shifts would
    // then give another picture than the driver's.
    learnt.repeatsBits = SameTables(learnt, RepeatedBitsWidening());
    *widening = learnt;
    return true;
}

void WidenRgb565(const std::uint16_t* bottomUp, int width, int height,
                 const Rgb565Widening& widening, std::uint32_t* topDown) {
    const auto w = static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y) {
        // GL's first row is the bottom one: with height 480, output row 0 comes from input row
        // 479. Rows are taken as exactly width pixels, without padding.
        const std::uint16_t* from = bottomUp + static_cast<std::size_t>(height - 1 - y) * w;
        std::uint32_t* to = topDown + static_cast<std::size_t>(y) * w;
        if (widening.repeatsBits) {
            // Shifts and masks only, so that the loop runs on vectors.
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint32_t p = from[x];
                const std::uint32_t r = p >> 11, g = (p >> 5) & 63u, b = p & 31u;
                to[x] = (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) |
                        ((b << 3) | (b >> 2));
            }
        } else {
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint32_t p = from[x];
                // The masks keep each index inside its table, and the entries occupy separate
                // bytes, so OR joins them without further shifting.
                to[x] =
                    widening.red[p >> 11] | widening.green[(p >> 5) & 63u] | widening.blue[p & 31u];
            }
        }
    }
}

}  // namespace Platform::Display
