#pragma once
// The game's tests that work through the shell's shared engines (shell::Engines()) and flags.
// Each test starts with no engine and fresh flags, makes the ones it needs here, and gets
// everything given back at its end in the order RunGame gives it back: what draws through
// the graphics engine, then the display (while its window still exists), then the other
// engines, then the window.

#include <cstdint>
#include <memory>

#include "Display/GameWindow.h"
#include "GameTestSupport.h"
#include "Graphics/clsGraphics.h"
#include "Shell/ModMain.h"

namespace game_test {

class SharedEnginesFixture : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The shared graphics engine with only its size set: enough for the terrain model and
    // its window, without a device.
    graphics::clsGraphics& NewGraphics(std::int32_t width, std::int32_t height);
    // The shared graphics engine with the render options the shell gives it.
    graphics::clsGraphics& NewGraphics(std::int32_t width, std::int32_t height, std::int32_t depth,
                                       std::int16_t rasterizer);
    // The shared file engine, not yet initialised (its level list is read then).
    shell::clsFileIO& NewFileIO();

    // A windowed game window for the display to open on; a fatal failure when SDL cannot
    // make one (call through ASSERT_NO_FATAL_FAILURE).
    void NewGameWindow();
    // Opens the shared graphics engine's display on the game window (made first when there
    // is none) with the shared maths engine (made when there is none); a fatal failure with
    // the engine's reason when it does not open.
    void OpenDisplay();

    graphics::clsGraphics& Graphics() { return *shell::Engines().Graphics; }

    std::unique_ptr<display::GameWindow> window_;
};

}  // namespace game_test
