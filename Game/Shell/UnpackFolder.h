#pragma once
// The folder of this game's own that a level's members are unpacked into, so two games never
// share one: <unpack root>/brassvolt-<process id>-<random>/, the unpack root being temp/ of a
// writable program directory, else the user's runtime or temporary folder
// (Base::UnpackRoot). Nothing else in the unpack root is ever touched, except the folders of
// this name pattern that belong to this user and whose game is no longer running.

#include <filesystem>
#include <string>

namespace Game::Shell {

struct UnpackFolderFailure {
    std::string error;   // for the log and stderr: the folder and the reason
    std::string reason;  // for the player, in a few words
};

// Makes this game's folder when it is not there yet (and the unpack root, when it is temp/
// and missing) and sets `folder` to it. False, with `failure` filled in, when the unpack root
// is a link ("the temp folder is a link; it must be a folder": it is never followed) or the
// folder cannot be made.
bool MakeUnpackFolder(std::filesystem::path& folder, UnpackFolderFailure& failure);

// This game's folder as MakeUnpackFolder made it; empty before.
std::filesystem::path UnpackFolder();

// Removes this game's folder with what the game unpacked into it (between loads, after a
// load and at exit).
void RemoveUnpackFolder();
// The same when the folder holds nothing (a refused archive unpacks nothing): a failed load
// leaves temp/ as it found it unless it has members to keep.
void RemoveUnpackFolderIfEmpty();

// Removes the folders a game that was killed left in the unpack root: only this name
// pattern, only the user's own, only when no process of that id runs. A link in place of
// the unpack root is left alone.
void RemoveLeftUnpackFolders();

// The process id in a folder name of this pattern, or 0 when the name is not one.
long UnpackFolderOwner(const std::string& name);

}  // namespace Game::Shell
