#pragma once
// The game's tests that work through the shell's engines (Game::Shell::Owner()) and the
// shared flags. Each test starts with no engine and fresh flags, makes the ones it needs, and
// gets everything given back at its end by the owner, in the one order it always gives them
// back (EngineOwner::ReleaseSteps), and then the test's own window.

#include <cstdint>
#include <memory>

#include "Platform/Display/GameWindow.h"
#include "Game/Shell/tests/GameTestSupport.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Core/SharedEngines.h"
#include "Game/Shell/ModMain.h"

namespace Game::Shell::Tests {

class SharedEnginesFixture : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The shared graphics engine with only its size set: enough for the terrain model and
    // its window, without a device.
    Game::Graphics::clsGraphics& NewGraphics(std::int32_t width, std::int32_t height);
    // The shared graphics engine with the render options the shell gives it.
    Game::Graphics::clsGraphics& NewGraphics(std::int32_t width, std::int32_t height,
                                             std::int32_t depth, std::int16_t rasterizer);
    // The shared file engine, not yet initialised (its level list is read then).
    Game::Shell::clsFileIO& NewFileIO();

    // A windowed game window for the display to open on; a fatal failure when SDL cannot
    // make one (call through ASSERT_NO_FATAL_FAILURE).
    void NewGameWindow();
    // Opens the shared graphics engine's display on the game window (made first when there
    // is none) with the shared maths engine (made when there is none); a fatal failure with
    // the engine's reason when it does not open.
    void OpenDisplay();

    Game::Graphics::clsGraphics& Graphics() { return *Game::Shell::Owner().Graphics; }

    std::unique_ptr<Platform::Display::GameWindow> window_;
};

}  // namespace Game::Shell::Tests
