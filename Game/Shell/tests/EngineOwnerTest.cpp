// The one owner of the engines gives them back in one order, whichever run made them and
// however far it got: what draws through the graphics engine while the GL context is there,
// the display while its window exists, the window last; and nothing below the shell keeps a
// pointer to what has gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Core/SharedEngines.h"
#include "Game/Shell/Benchmark.h"
#include "Game/Shell/EngineOwner.h"
#include "Game/Shell/ModMain.h"
#include "Game/Shell/tests/SharedEnginesFixture.h"
#include "Platform/Display/Display.h"
#include "Platform/Display/SdlVideo.h"
#include "testing/TempDir.h"

namespace {

using Game::Shell::EngineOwner;
using Game::Shell::Owner;

// What a watcher saw at each step of one release.
struct Seen {
    std::vector<std::string> steps;
    // At "terminate Graphics": the tunnel and the player's object gone from what the modules
    // below the shell see, the window still there, and whether the display was still open.
    bool drawersGoneFirst = false;
    bool windowThereForTheDisplay = false;
    bool displayOpenAtItsEnd = false;
    // At "release MainWindow": the display closed and every engine gone.
    bool windowLast = false;
};

bool NothingLent() {
    const Game::Core::SharedEngines& e = Game::Core::Engines();
    const Game::Core::FrontEndViews& v = Game::Core::Views();
    return e.Graphics == nullptr && e.Maths == nullptr && e.FrontEnd3D == nullptr &&
           e.Input == nullptr && e.Music == nullptr && e.Sound == nullptr && e.BotAI == nullptr &&
           e.Object == nullptr && e.DX7Err == nullptr && e.FileIO == nullptr &&
           v.Sound == nullptr && v.Music == nullptr && v.BotAI == nullptr && v.Object == nullptr;
}

class EngineOwnerTest : public Game::Shell::Tests::SharedEnginesFixture {
protected:
    void SetUp() override {
        SharedEnginesFixture::SetUp();
        Platform::Display::SetWindowedDisplay(true);
        Game::Shell::SetShellUi({[] {}, [] {}, [] {}, {}});
        Owner().WatchRelease([this](const std::string& step) { Watch(step); });
    }
    void TearDown() override {
        Owner().WatchRelease({});
        Game::Shell::SetShellUi({});
        SharedEnginesFixture::TearDown();
    }

    void Watch(const std::string& step) {
        EngineOwner& o = Owner();
        seen_.steps.push_back(step);
        if (step == "terminate Graphics") {
            seen_.drawersGoneFirst = Game::Core::Engines().FrontEnd3D == nullptr &&
                                     Game::Core::Views().Object == nullptr &&
                                     Game::Core::Engines().Object == nullptr;
            seen_.windowThereForTheDisplay = o.MainWindow != nullptr;
            seen_.displayOpenAtItsEnd = o.Graphics && o.Graphics->Display() != nullptr;
        }
        if (step == "release MainWindow") seen_.windowLast = NothingLent() && !o.Graphics;
    }

    // Runs the game until its window is closed, as the player's close button does.
    void RunGameUntilClosed() {
        Testing::WriteBytes(Program("levels/demo.dat"), "PK");
        Game::Shell::Tests::WriteFrontEndArtwork(program_.Path());
        Game::Shell::Tests::RunGameUntilClosed();
    }

    Seen seen_;
};

TEST_F(EngineOwnerTest, TheOrderIsTheOneThatKeepsTheDisplayAndItsWindowApart) {
    const std::vector<std::string> expected = {
        "release FrontEnd3D", "release Object",    "terminate Graphics", "terminate Input",
        "terminate Sound",    "terminate Music",   "terminate BotAI",    "release FileIO",
        "release Graphics",   "release Input",     "release Maths",      "release Music",
        "release Sound",      "release Utilities", "release BotAI",      "release DX7Err",
        "release MainWindow"};
    EXPECT_EQ(EngineOwner::ReleaseSteps(), expected);
}

TEST_F(EngineOwnerTest, TheGamesNormalEndGivesEverythingBackInTheOrder) {
    ASSERT_NO_FATAL_FAILURE(RunGameUntilClosed());
    EXPECT_EQ(seen_.steps, EngineOwner::ReleaseSteps());
    EXPECT_TRUE(seen_.drawersGoneFirst);
    EXPECT_TRUE(seen_.windowThereForTheDisplay);
    EXPECT_TRUE(seen_.displayOpenAtItsEnd);
    EXPECT_TRUE(seen_.windowLast);
    EXPECT_TRUE(NothingLent());
}

TEST_F(EngineOwnerTest, AFatalErrorLeavesTheEnginesForTheMessageThenTheSameOrder) {
    Testing::WriteBytes(Program("levels/demo.dat"), "PK");
    Game::Shell::Tests::WriteFrontEndArtwork(program_.Path());
    std::filesystem::remove(Program("textures/Tunnel_wall.bmp"));
    Game::Shell::RunGame(640, 480, 16, 1);
    // The fatal box is shown over the open display; nothing has been given back yet.
    EXPECT_TRUE(seen_.steps.empty());
    ASSERT_NE(Game::Core::Engines().Graphics, nullptr);
    Game::Shell::ReleaseEngines();
    EXPECT_EQ(seen_.steps, EngineOwner::ReleaseSteps());
    EXPECT_TRUE(seen_.drawersGoneFirst);
    EXPECT_TRUE(seen_.windowThereForTheDisplay);
    EXPECT_TRUE(seen_.displayOpenAtItsEnd);
    EXPECT_TRUE(seen_.windowLast);
}

// The benchmark makes fewer engines and may stop anywhere; its end is the game's.
TEST_F(EngineOwnerTest, TheBenchmarkGivesBackInTheSameOrderHoweverFarItGot) {
    struct Case {
        const char* name;
        std::string level;
        int status;
        bool displayOpened;
    };
    ASSERT_TRUE(CopyBuiltArtwork() && CopyBuiltLevels({"Deepcut"})) << "the build's demo content";
    const Case cases[] = {
        {"a run of three frames", "Deepcut", 0, true},
        {"a level not in the list", "Nowhere", 1, false},
    };
    for (const Case& c : cases) {
        seen_ = {};
        Platform::Display::SdlVideo video;
        ASSERT_TRUE(video.Ok());
        EXPECT_EQ(Game::Shell::RunBenchmark(c.level, 3), c.status) << c.name;
        EXPECT_EQ(seen_.steps, EngineOwner::ReleaseSteps()) << c.name;
        EXPECT_TRUE(seen_.drawersGoneFirst) << c.name;
        EXPECT_EQ(seen_.windowThereForTheDisplay, c.displayOpened) << c.name;
        EXPECT_EQ(seen_.displayOpenAtItsEnd, c.displayOpened) << c.name;
        EXPECT_TRUE(seen_.windowLast) << c.name;
        EXPECT_TRUE(NothingLent()) << c.name;
    }
}

// Replacing or dropping one engine changes what the modules below the shell see at once.
TEST_F(EngineOwnerTest, WhatTheModulesSeeFollowsTheOwnerAtOnce) {
    EngineOwner& o = Owner();
    o.Object = std::make_unique<Game::FrontEnd::clsObject>();
    EXPECT_EQ(Game::Core::Engines().Object, o.Object.get());
    EXPECT_EQ(Game::Core::Views().Object, o.Object.get());
    o.Object = std::make_unique<Game::FrontEnd::clsObject>();
    EXPECT_EQ(Game::Core::Views().Object, o.Object.get());
    o.Sound = std::make_unique<Game::FrontEnd::clsSound>();
    EXPECT_EQ(Game::Core::Views().Sound, o.Sound.get());
    o.FileIO = std::make_unique<Game::Shell::clsFileIO>();
    EXPECT_EQ(Game::Core::Engines().FileIO, o.FileIO.get());
    o.Object.reset();
    o.Sound.reset();
    o.FileIO.reset();
    EXPECT_TRUE(NothingLent());
}

}  // namespace
