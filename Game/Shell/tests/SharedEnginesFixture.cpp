/*
 * Fills the slots of the process-wide Owner() with new engines and hands back references, so a
 * test and the shell code it calls work on the same objects. The owner keeps the engines; the
 * fixture itself keeps only the window. A test that opens a display first calls one of the
 * NewGraphics overloads, then OpenDisplay, which supplies a window and a maths engine where they
 * are still missing.
 */
#include "Game/Shell/tests/SharedEnginesFixture.h"

#include "Platform/Display/Display.h"
#include "Game/Graphics/clsMaths.h"

namespace Game::Shell::Tests {

void SharedEnginesFixture::SetUp() {
    GameTest::SetUp();
    Game::Shell::Owner().Release();
    Game::Core::Flags() = Game::Core::ShellFlags{};
}

void SharedEnginesFixture::TearDown() {
    Game::Shell::Owner().Release();
    // OpenDisplay gave the graphics engine a plain pointer to this window, so the window goes only
    // after the engines are released.
    window_.reset();
    Game::Core::Flags() = Game::Core::ShellFlags{};
    GameTest::TearDown();
}

Game::Graphics::clsGraphics& SharedEnginesFixture::NewGraphics(std::int32_t width,
                                                               std::int32_t height) {
    auto& slot = Game::Shell::Owner().Graphics;
    // Assigning destroys any engine already in the slot, so a reference from an earlier call
    // dangles.
    slot = std::make_unique<Game::Graphics::clsGraphics>();
    slot->SetOptions(Game::Graphics::RenderOption::kWidth, width);
    slot->SetOptions(Game::Graphics::RenderOption::kHeight, height);
    return *slot;
}

Game::Graphics::clsGraphics& SharedEnginesFixture::NewGraphics(std::int32_t width,
                                                               std::int32_t height,
                                                               std::int32_t depth,
                                                               std::int16_t rasterizer) {
    auto& slot = Game::Shell::Owner().Graphics;
    slot = std::make_unique<Game::Graphics::clsGraphics>();
    Game::Shell::SetRenderOptions(*slot, width, height, depth, rasterizer);
    return *slot;
}

Game::Shell::clsFileIO& SharedEnginesFixture::NewFileIO() {
    auto& slot = Game::Shell::Owner().FileIO;
    slot = std::make_unique<Game::Shell::clsFileIO>();
    return *slot;
}

void SharedEnginesFixture::NewGameWindow() {
    Platform::Display::SetWindowedDisplay(true);
    window_ = std::make_unique<Platform::Display::GameWindow>("Brassvolt");
    ASSERT_TRUE(window_->Ok()) << window_->Opened().text;
}

void SharedEnginesFixture::OpenDisplay() {
    if (!window_) {
        // A fatal failure in a helper returns only from that helper; the wrapper makes OpenDisplay
        // stop too.
        ASSERT_NO_FATAL_FAILURE(NewGameWindow());
    }
    Game::Shell::EngineOwner& e = Game::Shell::Owner();
    ASSERT_NE(e.Graphics, nullptr);
    if (!e.Maths) e.Maths = std::make_unique<Game::Graphics::clsMaths>();
    e.Graphics->SetGameWindow(window_.get());
    ASSERT_TRUE(e.Graphics->Initialise(*e.Maths)) << e.Graphics->LastError();
}

}  // namespace Game::Shell::Tests
