#include "Game/Shell/PlayLevel.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

#include "Game/Shell/ModMain.h"
#include "Game/Shell/clsFileIO.h"

namespace Game::Shell {
namespace {

std::string gLevelToPlay;

// The new-game page and its "Begin" row, where the menu's own start of a level stands.
constexpr std::int16_t kNewGamePage = 1;
constexpr std::int16_t kBeginRow = 6;

}  // namespace

std::optional<std::string> UnknownPlayLevel(const std::filesystem::path& programDirectory,
                                            const std::string& level) {
    const std::filesystem::path folder = programDirectory / "levels";
    std::error_code error;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = LevelNameOf(it->path().filename().string());
        if (name == level) return std::nullopt;
        if (!name.empty()) names.push_back(name);
    }
    std::string text = "no level named \"" + level + "\" in " + folder.string();
    if (error) return text + " (" + error.message() + ")";
    if (names.empty()) return text + " (it holds no level archive)";
    // In the menu's order: by name, whatever the case of its letters.
    std::sort(names.begin(), names.end(), LevelListedBefore);
    text += "; the levels there:";
    for (const std::string& name : names) text += " " + name;
    return text;
}

void SetLevelToPlay(std::string level) { gLevelToPlay = std::move(level); }

void StartLevelToPlay() {
    if (gLevelToPlay.empty()) return;
    const std::string level = std::exchange(gLevelToPlay, {});
    EngineOwner& e = Owner();
    for (std::int16_t i = 1; i <= e.FileIO->LevelCount(); ++i) {
        std::int16_t entry = i;
        if (e.FileIO->QueryLevelList(entry) != level) continue;
        e.FileIO->SetCurrentLevel(entry);
        e.Graphics->CurrMenu = kNewGamePage;
        e.Graphics->CurrMenuItem = kBeginRow;
        e.Graphics->FRONTEND_UpdateMenuText();
        LoadNewLevel();
        return;
    }
}

}  // namespace Game::Shell
