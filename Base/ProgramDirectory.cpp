#include "Base/ProgramDirectory.h"

#include <optional>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace Base {

namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path ExecutablePath() {
#if defined(_WIN32)
    wchar_t buffer[32768];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
    return length > 0 ? std::filesystem::path(std::wstring(buffer, length))
                      : std::filesystem::path();
#elif defined(__APPLE__)
    char buffer[4096];
    uint32_t size = sizeof buffer;
    return _NSGetExecutablePath(buffer, &size) == 0 ? std::filesystem::path(buffer)
                                                    : std::filesystem::path();
#else
    std::error_code code;
    auto path = std::filesystem::read_symlink("/proc/self/exe", code);
    return code ? std::filesystem::path() : path;
#endif
}

}  // namespace

std::filesystem::path ProgramDirectory() {
    if (Override()) return *Override();
    const auto executable = ExecutablePath();
    if (!executable.empty()) return executable.parent_path();
    std::error_code code;
    return std::filesystem::current_path(code);
}

void SetProgramDirectory(const std::filesystem::path& folder) {
    std::error_code code;
    auto absolute = std::filesystem::absolute(folder, code);
    Override() = code ? folder : absolute;
}

}  // namespace Base
