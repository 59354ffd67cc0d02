#pragma once
// A 16-bit (RGB565) picture widened to 8-bit channels exactly as the GL driver's own read-back
// widens it, so that a picture shown from the raw 16-bit pixels is the frame a screenshot reads.
// Reading the raw pixels and widening them here costs a fraction of the driver's converting
// read-back on the software rasteriser.

#include <array>
#include <cstdint>

namespace Platform::Display {

struct Rgb565Widening {
    // Each channel's 8-bit value, already in its place of 0x00RRGGBB.
    std::array<std::uint32_t, 32> red{};
    std::array<std::uint32_t, 64> green{};
    std::array<std::uint32_t, 32> blue{};
    // The tables are the channels' bits repeated into the low bits (a widening the compiler can
    // run many pixels at a time), which most drivers do.
    bool repeatsBits = false;
};

// The widening of bits repeated (c << 3 | c >> 2, c << 2 | c >> 4).
Rgb565Widening RepeatedBitsWidening();

// Asks the current GL context how its read-back widens each 5- and 6-bit value; false (with
// nothing learnt) where GL failed.
bool LearnRgb565Widening(Rgb565Widening* widening);

// GL's rows of width x height 16-bit pixels, from the bottom, into 0x00RRGGBB rows from the top.
void WidenRgb565(const std::uint16_t* bottomUp, int width, int height,
                 const Rgb565Widening& widening, std::uint32_t* topDown);

}  // namespace Platform::Display
