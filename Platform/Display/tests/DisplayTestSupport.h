#pragma once
// An open display on the real GL driver (llvmpipe in tests) and bitmap fixtures on disk.

#include <filesystem>
#include <memory>
#include <vector>

#include "Display/Display.h"

namespace display_test {

struct OpenDisplay {
    std::unique_ptr<display::GameWindow> window;
    std::unique_ptr<display::Display> display;
    std::unique_ptr<display::Device> device;
};

// W x H at `depth` bits with a 16-bit z-buffer and the software device; every step is
// asserted by the caller through `ok`.
OpenDisplay Open(int width, int height, int depth, bool* ok, int zBits = 16);

// Writes a 24-bit bitmap of `pixels` (0xRRGGBB rows from the top).
void WriteBitmap(const std::filesystem::path& file, int width, int height,
                 const std::vector<std::uint32_t>& pixels);

}  // namespace display_test
