/*
 * Looks a level name up in the level folders, and keeps a chosen name until the front end can
 * start it. UnknownPlayLevel reads just the folders and needs no engine. SetLevelToPlay leaves the
 * name in gLevelToPlay; StartLevelToPlay takes it out, finds its entry in the file engine's list
 * and loads it.
 */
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

std::optional<std::string> UnknownPlayLevel(const std::vector<std::filesystem::path>& folders,
                                            const std::string& level) {
    std::vector<std::string> names;
    std::string where;
    std::string failed;
    for (const std::filesystem::path& folder : folders) {
        where += (where.empty() ? "" : " or ") + folder.string();
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = LevelNameOf(it->path().filename().string());
            // The match is exact, so "castle" does not find Castle.dat, though the extension may
            // be in any case.
            if (name == level) return std::nullopt;
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
        // The installed levels' folder is the one whose failure is worth telling.
        if (error) failed = " (" + error.message() + ")";
    }
    std::string text = "no level named \"" + level + "\" in " + where;
    if (names.empty()) return text + (failed.empty() ? " (it holds no level archive)" : failed);
    // In the menu's order: by name, whatever the case of its letters.
    std::sort(names.begin(), names.end(), LevelListedBefore);
    text += "; the levels there:";
    for (const std::string& name : names) text += " " + name;
    return text;
}

void SetLevelToPlay(std::string level) { gLevelToPlay = std::move(level); }

void StartLevelToPlay() {
    if (gLevelToPlay.empty()) return;
    // Emptied before the search, so a later call returns at once whether or not this one finds or
    // loads the level.
    const std::string level = std::exchange(gLevelToPlay, {});
    EngineOwner& e = Owner();
    for (std::int16_t i = 1; i <= e.FileIO->LevelCount(); ++i) {
        // A copy, because QueryLevelList writes the clamped entry back into its argument, which
        // would otherwise be the loop counter.
        std::int16_t entry = i;
        if (e.FileIO->QueryLevelList(entry) != level) continue;
        e.FileIO->SetCurrentLevel(entry);
        // The menu is set before the load, so a load that fails leaves "Begin" highlighted.
        e.Graphics->CurrMenu = kNewGamePage;
        e.Graphics->CurrMenuItem = kBeginRow;
        e.Graphics->FRONTEND_UpdateMenuText();
        LoadNewLevel();
        return;
    }
}

}  // namespace Game::Shell
