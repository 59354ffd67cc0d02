#include "Game/Shell/clsFileIO.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "Game/Shell/ProgramDirectory.h"
#include "Game/Shell/clsDX7Err.h"

namespace Game::Shell {

bool clsFileIO::Initialise() {
    levels_.clear();
    currLevel_ = 1;
    EmptyTempFolder();
    std::error_code error;
    std::filesystem::directory_iterator it(ProgramDirectory() / "levels", error);
    if (error) return false;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= 4) continue;
        std::string extension = name.substr(name.size() - 4);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension != ".dat") continue;
        if (levels_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
            break;
        }
        levels_.push_back(name.substr(0, name.size() - 4));
    }
    return !levels_.empty();
}

std::int16_t clsFileIO::Clamp(std::int16_t entry) const {
    if (entry <= 0) return 1;
    if (entry > LevelCount()) return LevelCount();
    return entry;
}

std::string clsFileIO::QueryLevelList(std::int16_t& Entry) const {
    Entry = Clamp(Entry);
    if (levels_.empty()) return {};
    return levels_[static_cast<std::size_t>(Entry - 1)];
}

void clsFileIO::SetCurrentLevel(std::int16_t& Entry) {
    Entry = Clamp(Entry);
    currLevel_ = Entry;
}

}  // namespace Game::Shell
