#include "SharedEnginesFixture.h"

#include "Display/Display.h"
#include "Graphics/clsMaths.h"

namespace game_test {

void SharedEnginesFixture::SetUp() {
    GameTest::SetUp();
    shell::Engines() = shell::SharedEngines{};
    shell::Flags() = shell::ShellFlags{};
}

void SharedEnginesFixture::TearDown() {
    shell::SharedEngines& e = shell::Engines();
    e.FrontEnd3D.reset();
    e.Object.reset();
    if (e.Graphics && e.Graphics->Display() != nullptr) e.Graphics->Terminate();
    e = shell::SharedEngines{};
    window_.reset();
    shell::Flags() = shell::ShellFlags{};
    GameTest::TearDown();
}

graphics::clsGraphics& SharedEnginesFixture::NewGraphics(std::int32_t width, std::int32_t height) {
    auto& slot = shell::Engines().Graphics;
    slot = std::make_unique<graphics::clsGraphics>();
    slot->SetOptions(graphics::RenderOption::kWidth, width);
    slot->SetOptions(graphics::RenderOption::kHeight, height);
    return *slot;
}

graphics::clsGraphics& SharedEnginesFixture::NewGraphics(std::int32_t width, std::int32_t height,
                                                         std::int32_t depth,
                                                         std::int16_t rasterizer) {
    auto& slot = shell::Engines().Graphics;
    slot = std::make_unique<graphics::clsGraphics>();
    shell::SetRenderOptions(*slot, width, height, depth, rasterizer);
    return *slot;
}

shell::clsFileIO& SharedEnginesFixture::NewFileIO() {
    auto& slot = shell::Engines().FileIO;
    slot = std::make_unique<shell::clsFileIO>();
    return *slot;
}

void SharedEnginesFixture::NewGameWindow() {
    display::SetWindowedDisplay(true);
    window_ = std::make_unique<display::GameWindow>("Brassvolt");
    ASSERT_TRUE(window_->Ok()) << window_->Error();
}

void SharedEnginesFixture::OpenDisplay() {
    if (!window_) {
        ASSERT_NO_FATAL_FAILURE(NewGameWindow());
    }
    shell::SharedEngines& e = shell::Engines();
    ASSERT_NE(e.Graphics, nullptr);
    if (!e.Maths) e.Maths = std::make_unique<graphics::clsMaths>();
    e.Graphics->SetGameWindow(window_.get());
    ASSERT_TRUE(e.Graphics->Initialise(*e.Maths)) << e.Graphics->LastError();
}

}  // namespace game_test
