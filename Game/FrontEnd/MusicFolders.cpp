/*
 * Finds the music to play: it names the default folders, then gathers the music files lying
 * directly in the folders it is given and puts them in one order by file name. Listing uses the
 * name check as its filter, and a folder that cannot be opened is passed over without failing the
 * rest.
 */
#include "Game/FrontEnd/MusicFolders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <system_error>

#include "Base/ProgramDirectory.h"
#include "Game/Core/ProgramDirectory.h"

namespace Game::FrontEnd {

std::vector<std::filesystem::path> DefaultMusicFolders() {
    // The program directory's tracks, then the player's own; all are played, by file name.
    std::vector<std::filesystem::path> folders{Game::Core::ProgramDirectory() / "music"};
    const std::filesystem::path own = Base::UserFolder(Base::WrittenFiles::Music);
    // An empty path is left out, and so is one equal to the first folder, which would list its
    // tracks twice.
    if (!own.empty() && own != folders.front()) folders.push_back(own);
    return folders;
}

bool LooksLikeMusic(const std::filesystem::path& file) {
    static constexpr std::array<std::string_view, 11> kExtensions = {
        ".ogg", ".oga", ".opus", ".flac", ".wav", ".mp3", ".mid", ".midi", ".mod", ".xm", ".s3m"};
    std::string extension = file.extension().string();
    // tolower needs a value in the range of unsigned char, and a plain char may be negative.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

std::vector<std::filesystem::path> ListMusicFiles(
    const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        std::filesystem::directory_iterator entries(folder, error);
        if (error) continue;
        std::vector<std::filesystem::path> here;
        for (const auto& entry : entries) {
            std::error_code typeError;
            if (!entry.is_regular_file(typeError) || typeError) continue;
            if (entry.path().filename().string().starts_with(".")) continue;
            if (LooksLikeMusic(entry.path())) here.push_back(entry.path());
        }
        // Directory iteration has no set order.
        std::sort(here.begin(), here.end());
        files.insert(files.end(), here.begin(), here.end());
    }
    // Names compare by character value, so "B.ogg" comes before "a.ogg".
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    return files;
}

}  // namespace Game::FrontEnd
