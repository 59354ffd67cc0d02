/*
 * Two ways to put a byte string on disk, both answering false with a reason text on failure and
 * leaving reason alone on success. WriteWholeFile fills a sibling file and renames it over the
 * target, so a reader sees the old bytes or the new ones; WriteFreshFile removes the target and
 * writes in its place.
 */
#include "WholeFileWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& reason) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code code;
    if (fs::is_directory(target, code)) {
        reason = "it is a folder";
        return false;
    }
    // The process id keeps two running converters apart: model.dat in process 41 goes through
    // .model.dat.writing-41. Staying in the target's folder keeps the rename within one folder.
    std::string hidden(1, '.');
    hidden += target.filename().string();
    hidden += ".writing-";
    hidden += std::to_string(::getpid());
    const fs::path partial = target.parent_path() / hidden;
    // Set inside the block, whose end closes the stream before the file is renamed or removed.
    bool complete = false;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) {
            reason = std::string("cannot be created: ") + std::strerror(errno);
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        complete = static_cast<bool>(out);
        if (!complete) reason = std::string("cannot be written: ") + std::strerror(errno);
    }
    if (complete) {
        fs::rename(partial, target, code);
        if (!code) return true;
        reason = "cannot replace the file: " + code.message();
    }
    // Reached after a failed write or rename; reason is already set, so the outcome of the removal
    // is ignored.
    fs::remove(partial, code);
    return false;
}

bool WriteFreshFile(const std::string& path, std::string_view bytes, std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code code;
    if (fs::is_directory(path, code)) {
        reason = "it is a folder";
        return false;
    }
    fs::remove(path, code);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        reason = std::string("cannot be created: ") + std::strerror(errno);
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out the last buffered bytes, so a full disk may show only here.
    out.close();
    if (!out) {
        reason = std::string("cannot be written: ") + std::strerror(errno);
        return false;
    }
    return true;
}
