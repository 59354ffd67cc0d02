#pragma once
// The file engine: the list of levels (the archives in the levels folder) and the current
// level.

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

class clsFileIO {
public:
    // Lists <program directory>/levels/*.dat in the file system's order. False (no log
    // entry) when the folder is missing or holds no archive.
    bool Initialise();
    // The name at `Entry`, after clamping `Entry` (in the caller's variable) to
    // 1..LevelCount.
    std::string QueryLevelList(std::int16_t& Entry) const;
    void SetCurrentLevel(std::int16_t& Entry);
    std::int16_t GetCurrentLevel() const { return currLevel_; }
    std::int16_t LevelCount() const { return static_cast<std::int16_t>(levels_.size()); }
    // Unpacks and reads the current level into the terrain model; the level reader is not
    // part of this build yet, so it logs "CFileIO::LoadCurrentLevel" and reports failure.
    bool LoadCurrentLevel();

private:
    std::int16_t Clamp(std::int16_t entry) const;

    std::vector<std::string> levels_;
    std::int16_t currLevel_ = 1;
};

}  // namespace shell
