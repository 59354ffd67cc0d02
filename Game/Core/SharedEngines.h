#pragma once
// The game's engines and flags as every game module reaches them. The shell owns the engines
// (Game::Shell::EngineOwner) and fills these pointers while they exist; nothing here owns
// anything, and a pointer is null when its engine has not been made or has been released.
// The engines are only named here, so the modules below the shell include the headers of
// the engines they call and no others.

#include <cstdint>

#include "Game/Core/EngineViews.h"

namespace Game::Graphics {
class clsGraphics;
class clsMaths;
class clsFrontEnd3D;
}  // namespace Game::Graphics

namespace Game::FrontEnd {
class clsInput;
class clsMusic;
class clsSound;
class clsBotAI;
class clsObject;
}  // namespace Game::FrontEnd

namespace Game::Core {

class clsDX7Err;

struct SharedEngines {
    Game::Graphics::clsGraphics* Graphics = nullptr;
    Game::Graphics::clsMaths* Maths = nullptr;
    Game::Graphics::clsFrontEnd3D* FrontEnd3D = nullptr;
    Game::FrontEnd::clsInput* Input = nullptr;
    Game::FrontEnd::clsMusic* Music = nullptr;
    Game::FrontEnd::clsSound* Sound = nullptr;
    Game::FrontEnd::clsBotAI* BotAI = nullptr;
    Game::FrontEnd::clsObject* Object = nullptr;
    clsDX7Err* DX7Err = nullptr;
    // The shell's file engine, as far as the menu chooses a level with it.
    LevelChoice* FileIO = nullptr;
};
SharedEngines& Engines();

// The front end's engines as the graphics engine, which sits below them, reads them: the
// same objects as Engines()'s, filled and cleared with them.
struct FrontEndViews {
    const SoundSettings* Sound = nullptr;
    const MusicSettings* Music = nullptr;
    const DifficultySetting* BotAI = nullptr;
    MapObject* Object = nullptr;
};
FrontEndViews& Views();

struct ShellFlags {
    bool Running = false;
    bool InGame = false;
    bool ReturnToSetup = false;
    std::int32_t LastMenuPollTick = 0;
};
ShellFlags& Flags();

}  // namespace Game::Core
