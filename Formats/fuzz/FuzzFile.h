#pragma once
// The readers take paths, so each fuzz input is written to one scratch file first.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzzing {

inline const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                              ("brassvolt-fuzz-" + std::to_string(::getpid()));
    return path;
}

inline const std::filesystem::path& WriteInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return ScratchFile();
}

}  // namespace fuzzing
