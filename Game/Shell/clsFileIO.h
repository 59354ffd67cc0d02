#pragma once
// The file engine: the list of levels (the archives in the levels folder) and the current
// level.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/Core/EngineViews.h"

namespace Game::Shell {

// The level a file of the levels folder holds: its name without the ".dat" (in any case) it
// must end in; empty for any other file.
std::string LevelNameOf(const std::string& fileName);
// The order of the level list: by name, whatever the case of its letters.
bool LevelListedBefore(const std::string& a, const std::string& b);

class clsFileIO : public Game::Core::LevelChoice {
public:
    clsFileIO() = default;
    clsFileIO(const clsFileIO&) = delete;
    clsFileIO& operator=(const clsFileIO&) = delete;
    // Removes the game's unpack folder.
    ~clsFileIO();
    // Lists the *.dat (.DAT, .Dat, ... as well) of the level folders (Base::LevelFolders:
    // the user's levels, whose copy wins on a name, then <program directory>/levels) sorted
    // by name without regard to case. False (no log entry) when no folder can be listed or
    // none holds an archive. The unpack folders killed games left are removed.
    bool Initialise();
    // The name at `Entry`, after clamping `Entry` (in the caller's variable) to
    // 1..LevelCount.
    std::string QueryLevelList(std::int16_t& Entry) const override;
    // The archive's own file name at `Entry` (clamped), extension as the folder spells it.
    std::string LevelFileName(std::int16_t Entry) const;
    // The archive's whole path at `Entry` (clamped), in whichever level folder it lies.
    std::filesystem::path LevelArchive(std::int16_t Entry) const;
    void SetCurrentLevel(std::int16_t& Entry) override;
    std::int16_t GetCurrentLevel() const override { return currLevel_; }
    std::int16_t LevelCount() const { return static_cast<std::int16_t>(levels_.size()); }
    // Unpacks the level's archive into the game's own unpack folder (UnpackFolder.h; a
    // failed load's members there are removed first), reads its members into the graphics
    // engine's terrain model (progress 10 to 50) and removes the folder again, so it holds
    // a level's files only while it loads. On a failure it logs "CFileIO::LoadCurrentLevel",
    // keeps the unpacked files (until the next load or the game's end) and returns false. An
    // unpack root that is a link is never followed: the load fails.
    bool LoadCurrentLevel();

    // The steps of a level load (clsFileIOLevel.cpp). Each logs its own failure under its
    // routine name, except a refused archive, which only the caller logs. A file failure is
    // logged as the runtime error it amounts to ("File not found", "Input past end of
    // file", ...); the caller's entry carries no error, as it only saw a step fail. A log
    // that cannot be written throws GameError out of every one of them.
    bool DecompressLevelData(const std::string& FileName, const std::string& TempDir);
    bool LoadHeightMap(const std::string& FileName);
    bool LoadLightMap(const std::string& FileName);
    bool LoadTextureMap(const std::string& FileName);
    // Object maps have no effect on a level: nothing is opened.
    bool LoadObjectMap(const std::string& FileName);
    // Why the last step failed (archive, file and reason), empty after a success.
    const std::string& LastError() const { return lastError_; }
    // The same in a few words for the player ("the height map is too short"), empty after
    // a success.
    const std::string& LastReason() const { return lastReason_; }

private:
    std::int16_t Clamp(std::int16_t entry) const;

    struct Level {
        std::string key;                // the name folded to lower case, to sort by
        std::string name;               // the file name without its extension, as the menu shows it
        std::string fileName;           // what the levels folder holds
        std::filesystem::path archive;  // the whole path of that file
    };
    std::vector<Level> levels_;
    std::int16_t currLevel_ = 1;
    std::string lastError_;
    std::string lastReason_;
};

}  // namespace Game::Shell
