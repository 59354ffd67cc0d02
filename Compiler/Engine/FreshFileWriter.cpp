#include "Compiler/Engine/FreshFileWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace Compiler {

namespace {

// Writes bytes to a new file at path; false with reason set when it cannot be done whole.
bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        reason = std::string("cannot be created: ") + std::strerror(errno);
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        reason = std::string("cannot be written: ") + std::strerror(errno);
        // A cut-off side file would pass for the whole one.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return false;
    }
    return true;
}

bool IsFolder(const std::filesystem::path& path, std::string& reason) {
    std::error_code code;
    if (!std::filesystem::is_directory(path, code)) return false;
    reason = "it is a folder";
    return true;
}

}  // namespace

bool WriteFreshFile(const std::string& path, std::string_view bytes, std::string& reason) {
    if (IsFolder(path, reason)) return false;
    std::error_code code;
    std::filesystem::remove(path, code);
    return WriteNewFile(path, bytes, reason);
}

}  // namespace Compiler
