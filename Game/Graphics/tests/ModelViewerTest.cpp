// brassvolt --view-model: the fit from the extents, the viewer on the real device, and the
// flag on the program's command line.
#include "Game/Graphics/ModelViewer.h"

#include "testing/BitmapFiles.h"
#include "testing/TempDir.h"
#include "Game/Graphics/tests/XFileFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

TEST(ModelViewer, FitScalePutsTheFarthestCornerTwelveUnitsOut) {
    struct Case {
        float minimum[3], maximum[3];
        float scale;
    };
    const Case cases[] = {
        {{-1, -1, -1}, {1, 1, 1}, 12.0f / std::sqrt(3.0f)},
        {{-2, -1, -0.5f}, {2, 1, 0.5f}, 12.0f / std::sqrt(5.25f)},
        {{0, 0, 0}, {3, 4, 0}, 12.0f / 5.0f},     // off-centre: it spins about the origin
        {{0, 0, 0}, {0, 0, 0}, 1.0f},              // a point: left as it is
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Game::Graphics::FitScale(c.minimum, c.maximum), c.scale);
}

TEST(ModelViewer, DrawsFramesOfAModelAndRefusesOneThatCannotBeRead) {
    Testing::TempDir dir;
    Testing::WriteBytes(dir / "box.x", Game::Graphics::Tests::BoxXFile("crate.bmp"));
    ASSERT_TRUE(Testing::WriteBitmap(dir / "crate.bmp", 2, 2,
                                             {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
    Game::Graphics::Tests::MessageCapture messages;
    EXPECT_EQ(Game::Graphics::RunModelViewer((dir / "box.x").string(), 3), 0);
    EXPECT_TRUE(messages.Texts().empty());
    // The message box names nothing; the file and the reason go to stderr.
    const std::pair<std::string, std::string> broken[] = {
        {"xof 0302txt 0064\nMesh {", ": "},
        {"xof 0303txt 0032\nMesh M { 4000000000; 0;0;0;; }\n",
         ": Mesh declares 4000000000 vertices"},
    };
    for (const auto& [bytes, reason] : broken) {
        Testing::WriteBytes(dir / "broken.x", bytes);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Game::Graphics::RunModelViewer((dir / "broken.x").string(), 3), 1);
        const std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_NE(stderrText.find("brassvolt: " + (dir / "broken.x").string() + reason),
                  std::string::npos)
            << stderrText;
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>(2, "brassvolt|error loading xfile|OK"));
}

std::string RunGame(const std::string& arguments, int* status) {
    // Off-screen platforms as for a run that opens windows; the flags themselves need none.
    const std::string command = "QT_QPA_PLATFORM=offscreen SDL_VIDEODRIVER=offscreen " +
                                std::string(BRASSVOLT_GAME_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    if (pipe == nullptr) return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    *status = pclose(pipe);
    return output;
}

TEST(ModelViewer, CommandLineDocumentsTheFlagAndRefusesItWithABenchmark) {
    int status = -1;
    const std::string help = RunGame("--help", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(help.find("--view-model <FILE.x>"), std::string::npos) << help;
    const std::string both = RunGame("--view-model a.x --benchmark one", &status);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(both.find("cannot be used together"), std::string::npos) << both;
}

}  // namespace
