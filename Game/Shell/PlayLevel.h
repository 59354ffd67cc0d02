#pragma once
// brassvolt --play LEVEL: the game starts straight into a level, as if the player had chosen
// it on the new-game page and pressed "Begin"; Escape then shows that page, "Begin"
// highlighted, as after any level.
//
// A level that is not in levels/ ends the game before any window opens (exit 1, the levels
// there named): someone who typed a level's name wants that level, not a menu to look for
// it in. A level that is there but does not load is a failed start like one from the menu:
// the menu stays on "Begin".

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Game::Shell {

// Why `level` cannot be played from the level folders `folders` (Base::LevelFolders): none
// can be listed or none holds an archive of that name (the message lists the levels they
// hold). Empty when it can.
std::optional<std::string> UnknownPlayLevel(const std::vector<std::filesystem::path>& folders,
                                            const std::string& level);

// The level the first RunGame starts into; empty for the menu.
void SetLevelToPlay(std::string level);

// Called by RunGame once the front end is up: chooses the level, puts the menu on the new-game
// page's "Begin" and loads the level. Only the first RunGame of a run does so; after the
// display change the game starts in its menu as usual.
void StartLevelToPlay();

}  // namespace Game::Shell
