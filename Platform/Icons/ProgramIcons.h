#pragma once
// The programs' window icons, built into them: drawn at build time from the game's artwork
// by the artwork generator, so an installed program needs no icon file to find.

#include <span>
#include <string_view>

namespace Platform::Icons {

struct IconPixels {
    int size;                   // the picture is size x size pixels
    const unsigned char* rgba;  // R, G, B, A per pixel (not premultiplied), rows from the top
};

// The icon of "brassvolt" or one of the tools with a window, smallest size first; empty for
// any other name.
std::span<const IconPixels> ProgramIcon(std::string_view program);

}  // namespace Platform::Icons
