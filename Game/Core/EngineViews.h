#pragma once
// The engines above the graphics engine as it sees them. The menu's texts show the chosen
// level, the difficulty and the sound and music settings, and the game's frame draws the
// player's object on its tile; those engines live in the front end and the shell, which sit
// on top of the graphics engine, so it reaches them through these interfaces alone.

#include <cstdint>
#include <string>

namespace Platform::Display {
class Device;
}

namespace Game::Core {

// The level list as the menu uses it; the shell's file engine provides it.
class LevelChoice {
public:
    virtual ~LevelChoice() = default;
    // The name at `Entry`, after clamping `Entry` (in the caller's variable) to the list.
    virtual std::string QueryLevelList(std::int16_t& Entry) const = 0;
    // Makes `Entry` (clamped the same way) the current level.
    virtual void SetCurrentLevel(std::int16_t& Entry) = 0;
    virtual std::int16_t GetCurrentLevel() const = 0;
};

class SoundSettings {
public:
    virtual ~SoundSettings() = default;
    virtual bool GetSoundEnable() const = 0;
    virtual std::int16_t GetSoundVolume() const = 0;
    virtual std::int32_t GetSoundQuality() const = 0;
    virtual std::int32_t GetSoundDepth() const = 0;
};

class MusicSettings {
public:
    virtual ~MusicSettings() = default;
    virtual bool GetMusicStatus() const = 0;
    virtual std::int16_t GetMusicVolume() const = 0;
    virtual std::int32_t GetMusicPlayMode() const = 0;
};

class DifficultySetting {
public:
    virtual ~DifficultySetting() = default;
    virtual std::int32_t GetDifficulty() const = 0;
};

// The player's object: the map cell it stands on and the drawing of it on that cell's tile.
class MapObject {
public:
    virtual ~MapObject() = default;
    virtual std::int16_t GetObjectX() const = 0;
    virtual std::int16_t GetObjectY() const = 0;
    // Draws the object on the tile whose left, right and bottom points are given; a device
    // failure throws GameError.
    virtual bool RenderObject(Platform::Display::Device& Device, float LeftVertex_X,
                              float RightVertex_X, float BottomVertex_Y) = 0;
};

}  // namespace Game::Core
