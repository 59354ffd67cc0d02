/*
 * Decides which folder the program reads its data from and where it may write. ProgramDirectory
 * picks the override, the installed data folder or the executable's own folder, in that order.
 * ProgramDirectoryWritable judges that choice, and LevelFolders, UnpackRoot, DialogFolder and,
 * except for music, WrittenFolder turn to the user's or system folders when it says no. The
 * override and the remembered answer are statics with no lock, so the override should be set
 * before other threads ask.
 */
#include "Base/ProgramDirectory.h"

#include <cstdlib>
#include <optional>
#include <random>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace Base {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& Override() {
    static std::optional<fs::path> folder;
    return folder;
}

// The answer of ProgramDirectoryWritable for the program directory it was found for.
std::optional<std::pair<fs::path, bool>>& WritableAnswer() {
    static std::optional<std::pair<fs::path, bool>> answer;
    return answer;
}

fs::path ExecutablePath() {
#if defined(_WIN32)
    wchar_t buffer[32768];
    // The length leaves out the terminating null; 0 means failure and becomes an empty path, which
    // sends ExecutableDirectory to the current folder.
    const DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
    return length > 0 ? fs::path(std::wstring(buffer, length)) : fs::path();
#elif defined(__APPLE__)
    char buffer[4096];
    uint32_t size = sizeof buffer;
    return _NSGetExecutablePath(buffer, &size) == 0 ? fs::path(buffer) : fs::path();
#else
    std::error_code code;
    auto path = fs::read_symlink("/proc/self/exe", code);
    return code ? fs::path() : path;
#endif
}

bool IsFolder(const fs::path& path) {
    std::error_code ignored;
    return !path.empty() && fs::is_directory(path, ignored);
}

// PREFIX/share/brassvolt for an executable in PREFIX/bin with no levels/ beside it: the
// layout `cmake --install` and the package make.
std::optional<fs::path> InstalledData(const fs::path& executableFolder) {
    // A levels folder beside the executable wins over the installed layout, so a portable copy
    // that happens to sit in a folder named bin keeps using its own data.
    if (executableFolder.filename() != "bin" || IsFolder(executableFolder / "levels")) {
        return std::nullopt;
    }
    const fs::path data =
        (executableFolder.parent_path() / "share" / "brassvolt").lexically_normal();
    if (!IsFolder(data / "levels")) return std::nullopt;
    return data;
}

// Walks back from the data folder to its executable folder, /usr/share/brassvolt to /usr/bin, and
// repeats the InstalledData test. An override naming the installed data is thus recognised too,
// whichever executable is running.
bool IsInstalledLayout(const fs::path& programDirectory) {
    return programDirectory.filename() == "brassvolt" &&
           programDirectory.parent_path().filename() == "share" &&
           InstalledData(programDirectory.parent_path().parent_path() / "bin").has_value();
}

// Whether a folder can be made in `folder`: the one test that answers for the user, the
// file system (read-only mounts) and access rules alike. The folder made is removed at once.
bool CanMakeFolderIn(const fs::path& folder) {
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const fs::path probe = folder / (".brassvolt-write-check-" + std::to_string(random()) +
                                         std::to_string(attempt));
        std::error_code error;
        if (fs::create_directory(probe, error)) {
            // Making the folder has already proved the point, so a failed removal does not change
            // the answer.
            fs::remove(probe, error);
            return true;
        }
        if (error != std::errc::file_exists) return false;
    }
    return false;
}

const char* FolderName(WrittenFiles kind) {
    switch (kind) {
        case WrittenFiles::Levels:
            return "levels";
        case WrittenFiles::Screenshots:
            return "screenshots";
        case WrittenFiles::ErrorLog:
            return "ErrorLog";
        case WrittenFiles::Music:
            return "music";
    }
    return "";
}

}  // namespace

fs::path ExecutableDirectory() {
    const auto executable = ExecutablePath();
    if (!executable.empty()) return executable.parent_path();
    std::error_code code;
    // On an error this gives an empty path, so callers can receive one.
    return fs::current_path(code);
}

fs::path ProgramDirectory() {
    if (Override()) return *Override();
    const fs::path folder = ExecutableDirectory();
    if (auto data = InstalledData(folder)) return *data;
    return folder;
}

void SetProgramDirectory(const fs::path& folder) {
    std::error_code code;
    auto absolute = fs::absolute(folder, code);
    // Stored as an absolute path so that a later change of the current folder does not move it.
    Override() = code ? folder : absolute;
}

bool ProgramDirectoryWritable() {
    const fs::path folder = ProgramDirectory();
    auto& answer = WritableAnswer();
    // The answer is kept with its folder, so a new override is tested afresh, but a change of
    // permissions during the run goes unnoticed.
    if (!answer || answer->first != folder) {
        // The layout is tested first: an installed folder is never probed, and counts as read-only
        // even for a user who could write there.
        answer.emplace(folder, !IsInstalledLayout(folder) && CanMakeFolderIn(folder));
    }
    return answer->second;
}

fs::path XdgFolder(const char* variable, const char* fallback) {
    // An empty value is not an absolute path, so it counts as unset.
    if (const char* value = std::getenv(variable); value && fs::path(value).is_absolute()) {
        return value;
    }
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) {
        return fs::path(home) / fallback;
    }
    return {};
}

fs::path UserFolder(WrittenFiles kind) {
    const fs::path base = kind == WrittenFiles::ErrorLog
                              ? XdgFolder("XDG_STATE_HOME", ".local/state")
                              : XdgFolder("XDG_DATA_HOME", ".local/share");
    // Without this check the result would be a relative path, landing in whatever folder is
    // current.
    if (base.empty()) return {};
    return base / "brassvolt" / FolderName(kind);
}

fs::path WrittenFolder(WrittenFiles kind) {
    if (kind != WrittenFiles::Music && ProgramDirectoryWritable()) {
        return ProgramDirectory() / FolderName(kind);
    }
    return UserFolder(kind);
}

std::vector<fs::path> LevelFolders() {
    std::vector<fs::path> folders;
    if (!ProgramDirectoryWritable()) {
        const fs::path user = UserFolder(WrittenFiles::Levels);
        // With the override set to the user's own data folder both paths are equal, and the levels
        // would be listed twice.
        if (!user.empty() && user != ProgramDirectory() / "levels") folders.push_back(user);
    }
    folders.push_back(ProgramDirectory() / "levels");
    return folders;
}

fs::path UnpackRoot() {
    if (ProgramDirectoryWritable()) return ProgramDirectory() / "temp";
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime && fs::path(runtime).is_absolute() && IsFolder(runtime)) {
        return runtime;
    }
    if (const char* tmp = std::getenv("TMPDIR");
        tmp && fs::path(tmp).is_absolute() && IsFolder(tmp)) {
        return tmp;
    }
    return "/tmp";
}

fs::path DialogFolder(DialogFiles kind) {
    if (ProgramDirectoryWritable()) return ProgramDirectory();
    if (kind == DialogFiles::Levels) {
        const fs::path levels = UserFolder(WrittenFiles::Levels);
        // The user's levels folder may not exist yet; the dialog then starts in the home folder.
        if (IsFolder(levels)) return levels;
    }
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) return home;
    return ProgramDirectory();
}

}  // namespace Base
