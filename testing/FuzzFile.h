#pragma once
// The readers take paths, so each fuzz input is written to one scratch file first.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Testing {

// The extension is for readers that choose their format by it (".x" for the model reader).
inline std::filesystem::path ScratchFile(const char* extension = "") {
    return std::filesystem::temp_directory_path() /
           ("brassvolt-fuzz-" + std::to_string(::getpid()) + extension);
}

inline std::filesystem::path WriteInput(const std::uint8_t* data, std::size_t size,
                                        const char* extension = "") {
    const std::filesystem::path path = ScratchFile(extension);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace Testing
