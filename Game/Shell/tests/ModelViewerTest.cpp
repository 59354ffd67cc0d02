// brassvolt --view-model: the fit from the extents, the viewer on the real device, and the
// flag on the program's command line.
#include "Game/Shell/ModelViewer.h"

#include "testing/BitmapFiles.h"
#include "testing/TempDir.h"
#include "Game/Graphics/tests/XFileFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <set>
#include <algorithm>
#include <string>

namespace {

TEST(ModelViewer, FitScaleMakesTheSpinningModelReachFourFifthsOfTheView) {
    using Platform::Display::Vector3;
    // Seen from 30 away through the 90 degree view, a circle of radius r about the vertical
    // reaches r / sqrt(900 - r^2) to the side, and a point h above the centre h / 30.
    const float ring = 0.8f * 30 / std::sqrt(1 + 0.8f * 0.8f);
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        Vector3 centre;
        float scale;
    };
    const Case cases[] = {
        {"ring", {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}, {0, 0, 0}, ring},
        {"ring away from the origin", {{10, 5, 4}, {12, 5, 4}}, {11, 5, 4}, ring},
        {"pole", {{0, 2, 0}, {0, -2, 0}}, {0, 0, 0}, 0.8f * 30 / 2},
        {"a point", {{3, 3, 3}}, {3, 3, 3}, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Game::Shell::FitScale(c.points, c.centre), c.scale, c.scale * 1e-4f) << c.name;
    }
}

TEST(ModelViewer, ShadeFollowsTheLightFromTheUpperLeftInFront) {
    Platform::Display::Material white;
    white.diffuse = {1, 1, 1, 1};
    // Facing the light fully, facing away (the ambient share), and the faces a box shows.
    const Platform::Display::Vector3 towards = Game::Shell::kViewerLightTowards;
    EXPECT_EQ(Game::Shell::ViewerShade(white, towards), 0xFFFFFFFFu);
    EXPECT_EQ(Game::Shell::ViewerShade(white, {-towards.x, -towards.y, -towards.z}), 0xFF404040u);
    const std::uint32_t front = Game::Shell::ViewerShade(white, {0, 0, -1}) & 0xFF;
    const std::uint32_t top = Game::Shell::ViewerShade(white, {0, 1, 0}) & 0xFF;
    const std::uint32_t left = Game::Shell::ViewerShade(white, {-1, 0, 0}) & 0xFF;
    EXPECT_GT(front, top + 30);
    EXPECT_GT(top, left + 30);
    EXPECT_GT(left, 0x40u);
}

// The box around every pixel brighter than the black background, and the number of
// different colours in it.
struct Drawn {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    std::set<std::uint32_t> colours;
};

Drawn DrawnPart(const Platform::Display::Frame& frame) {
    Drawn drawn;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (frame.At(x, y) == 0) continue;
            drawn.left = std::min(drawn.left, x);
            drawn.right = std::max(drawn.right, x);
            drawn.top = std::min(drawn.top, y);
            drawn.bottom = std::max(drawn.bottom, y);
            drawn.colours.insert(frame.At(x, y));
        }
    }
    return drawn;
}

TEST(ModelViewer, AnUntexturedModelFillsMostOfTheWindowInShadesOfItsLight) {
    Testing::TempDir dir;
    struct Case {
        const char* name;
        std::string model;
        int frames;
        float wideLeast, wideMost, highLeast, highMost;  // shares of the window's width, height
        std::size_t shades;                              // at least this many colours
    };
    // The sphere far from the origin: it is drawn about its own centre, as wide as high at
    // every turn. The box, turned by 1.05 rad, shows its red front and its white end, each
    // in a shade of its own; no turn takes it past the share the fit allows.
    const Case cases[] = {
        {"sphere", Game::Graphics::Tests::SphereXFile({40, -25, 60}, 3, 16, 32), 1, 0.76f, 0.82f,
         0.76f, 0.82f, 50},
        {"box", Game::Graphics::Tests::BoxXFile(""), 106, 0.5f, 0.82f, 0.3f, 0.82f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::WriteBytes(dir / "model.x", c.model);
        Platform::Display::Frame frame;
        ASSERT_EQ(Game::Shell::RunModelViewer((dir / "model.x").string(), c.frames, &frame), 0);
        ASSERT_EQ(frame.width, 640);
        const Drawn drawn = DrawnPart(frame);
        ASSERT_GE(drawn.right, 0) << "nothing drawn";
        const float wide = static_cast<float>(drawn.right - drawn.left + 1) / 640;
        const float high = static_cast<float>(drawn.bottom - drawn.top + 1) / 480;
        EXPECT_GE(wide, c.wideLeast);
        EXPECT_LE(wide, c.wideMost);
        EXPECT_GE(high, c.highLeast);
        EXPECT_LE(high, c.highMost);
        // Its middle is the window's: it turns about its own centre.
        EXPECT_NEAR((drawn.top + drawn.bottom) / 2.0, 240, 6);
        if (c.frames == 1) {
            EXPECT_NEAR((drawn.left + drawn.right) / 2.0, 320, 6);
        }
        // Its shape shows: shades, not one silhouette.
        EXPECT_GE(drawn.colours.size(), c.shades);
    }
}

TEST(ModelViewer, ASkinLaidOutBeyondZeroToOneRepeats) {
    Testing::TempDir dir;
    // A square facing the eye, its skin running from u = -1 at the left to 0 at the right:
    // the whole texture once, red on its left half and blue on its right. Clamped, it would
    // be the red of the texture's left edge from side to side.
    ASSERT_TRUE(
        Testing::WriteBitmap(dir / "halves.bmp", 4, 1, {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}));
    Testing::WriteBytes(dir / "square.x",
                        Game::Graphics::Tests::MeshXFile(
                            {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {{0, 1, 2, 3}},
                            {{-1, 1}, {-1, 0}, {0, 0}, {0, 1}}, {1, 1, 1}, "halves.bmp"));
    Platform::Display::Frame frame;
    ASSERT_EQ(Game::Shell::RunModelViewer((dir / "square.x").string(), 1, &frame), 0);
    const Drawn drawn = DrawnPart(frame);
    ASSERT_GE(drawn.right, 0) << "nothing drawn";
    const int y = (drawn.top + drawn.bottom) / 2;
    const int span = drawn.right - drawn.left;
    const auto red = [](std::uint32_t c) { return (c >> 16) > 0x90 && (c & 0xFF) < 0x30; };
    const auto blue = [](std::uint32_t c) { return (c & 0xFF) > 0x90 && (c >> 16) < 0x30; };
    EXPECT_TRUE(red(frame.At(drawn.left + span / 5, y)))
        << std::hex << frame.At(drawn.left + span / 5, y);
    EXPECT_TRUE(blue(frame.At(drawn.right - span / 5, y)))
        << std::hex << frame.At(drawn.right - span / 5, y);
}

TEST(ModelViewer, DrawsFramesOfAModelAndRefusesOneThatCannotBeRead) {
    Testing::TempDir dir;
    Testing::WriteBytes(dir / "box.x", Game::Graphics::Tests::BoxXFile("crate.bmp"));
    ASSERT_TRUE(
        Testing::WriteBitmap(dir / "crate.bmp", 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
    Game::Graphics::Tests::MessageCapture messages;
    EXPECT_EQ(Game::Shell::RunModelViewer((dir / "box.x").string(), 3), 0);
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
        EXPECT_EQ(Game::Shell::RunModelViewer((dir / "broken.x").string(), 3), 1);
        const std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_NE(stderrText.find("brassvolt: " + (dir / "broken.x").string() + reason),
                  std::string::npos)
            << stderrText;
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>(2, "brassvolt|error loading xfile|OK"));
}

// A model data file as meshpress writes it: 3ds Max's axes (z up), front faces turning
// counter-clockwise, v from the bottom.
std::string ModelDataText(const std::string& texture, const std::vector<std::string>& triangles) {
    std::string text = "HEADER: Brassvolt 3D MODEL {STATIC}\r\nTEX: " + texture + "\r\n";
    for (const std::string& triangle : triangles) text += triangle + "\r\n";
    return text;
}

// A square standing up in the x-z plane, facing the front view (-y), its texture upright.
const std::vector<std::string> kStandingSquare = {
    "-1,0,-1,1,0,-1,1,0,1,0,0,1,0,1,1,",
    "-1,0,-1,1,0,1,-1,0,1,0,0,1,1,0,1,",
};

TEST(ModelViewer, AModelFileOfMeshpressStandsUprightFacingTheEyeWithItsTexture) {
    Testing::TempDir dir;
    // Red and green along the top, blue and white along the bottom.
    ASSERT_TRUE(
        Testing::WriteBitmap(dir / "quarters.bmp", 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
    Testing::WriteBytes(dir / "square.dat", ModelDataText("quarters.bmp", kStandingSquare));
    testing::internal::CaptureStderr();
    Platform::Display::Frame frame;
    ASSERT_EQ(Game::Shell::RunModelViewer((dir / "square.dat").string(), 1, &frame), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const Drawn drawn = DrawnPart(frame);
    ASSERT_GE(drawn.right, 0) << "nothing drawn: the square is turned away or culled";
    const int w = drawn.right - drawn.left, h = drawn.bottom - drawn.top;
    const auto at = [&](int qx, int qy) {
        return frame.At(drawn.left + w * qx / 4, drawn.top + h * qy / 4);
    };
    const auto strongest = [](std::uint32_t c) {
        const std::uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        if (r > 0x60 && g > 0x60 && b > 0x60) return 'w';
        return r > g && r > b ? 'r' : g > b ? 'g' : 'b';
    };
    EXPECT_EQ(strongest(at(1, 1)), 'r') << std::hex << at(1, 1);
    EXPECT_EQ(strongest(at(3, 1)), 'g') << std::hex << at(3, 1);
    EXPECT_EQ(strongest(at(1, 3)), 'b') << std::hex << at(1, 3);
    EXPECT_EQ(strongest(at(3, 3)), 'w') << std::hex << at(3, 3);
}

TEST(ModelViewer, ATextureThatIsMissingOrNoBitmapIsSaidOnStderrAndOverTheModel) {
    Testing::TempDir dir;
    Testing::WriteBytes(dir / "notes.bmp", "these are notes, not a picture");
    const std::pair<std::string, std::string> cases[] = {
        {"gone.bmp", (dir / "gone.bmp").string() + " is missing"},
        {"notes.bmp", (dir / "notes.bmp").string() + " is not a bitmap the game reads"},
    };
    for (const auto& [texture, said] : cases) {
        SCOPED_TRACE(texture);
        Testing::WriteBytes(dir / "square.dat", ModelDataText(texture, kStandingSquare));
        testing::internal::CaptureStderr();
        Platform::Display::Frame frame;
        ASSERT_EQ(Game::Shell::RunModelViewer((dir / "square.dat").string(), 1, &frame), 0);
        const std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_NE(stderrText.find("the texture " + said), std::string::npos) << stderrText;
        // The line over the model, in the top left corner.
        int lit = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 200; ++x) lit += frame.At(x, y) != 0;
        }
        EXPECT_GT(lit, 50);
    }
}

TEST(ModelViewer, AModelFileThatCannotBeReadEndsTheViewerWithItsReason) {
    Testing::TempDir dir;
    Testing::WriteBytes(dir / "cut.dat",
                        "HEADER: Brassvolt 3D MODEL {STATIC}\r\nTEX: a.bmp\r\n1,2,3,\r\n");
    Game::Graphics::Tests::MessageCapture messages;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Game::Shell::RunModelViewer((dir / "cut.dat").string(), 1), 1);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_NE(stderrText.find((dir / "cut.dat").string() +
                              ": line 3: a triangle line must hold 15 numbers"),
              std::string::npos)
        << stderrText;
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"brassvolt|error loading model|OK"});
}

TEST(ModelViewer, MeshpressOutputOfARealAseExportIsShown) {
    const std::filesystem::path ase = "/usr/share/assimp/models/ASE/ThreeCubesGreen.ASE";
    if (!std::filesystem::exists(ase)) GTEST_SKIP() << "assimp-testmodels is not installed";
    Testing::TempDir dir;
    const std::string command = "QT_QPA_PLATFORM=offscreen " +
                                std::string(BRASSVOLT_MESHPRESS_BINARY) + " '" + ase.string() +
                                "' '" + (dir / "cubes.dat").string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Platform::Display::Frame frame;
    ASSERT_EQ(Game::Shell::RunModelViewer((dir / "cubes.dat").string(), 1, &frame), 0);
    const Drawn drawn = DrawnPart(frame);
    ASSERT_GE(drawn.right, 0) << "nothing drawn";
    // Scaled to fit, in shades of the light.
    EXPECT_GT(drawn.right - drawn.left, 640 / 3);
    EXPECT_GE(drawn.colours.size(), 2u);
}

TEST(ModelViewer, TheVertexColoursOfAXFileColourTheModel) {
    Testing::TempDir dir;
    std::string x = Game::Graphics::Tests::MeshXFile(
        {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {{0, 1, 2, 3}}, {}, {1, 1, 1}, "");
    // Red down the left side, blue down the right.
    x.insert(x.rfind('}'),
             "  MeshVertexColors {\n    4;\n    0;1.0;0.0;0.0;1.0;;,\n"
             "    1;1.0;0.0;0.0;1.0;;,\n    2;0.0;0.0;1.0;1.0;;,\n"
             "    3;0.0;0.0;1.0;1.0;;;\n  }\n");
    Testing::WriteBytes(dir / "square.x", x);
    Platform::Display::Frame frame;
    ASSERT_EQ(Game::Shell::RunModelViewer((dir / "square.x").string(), 1, &frame), 0);
    const Drawn drawn = DrawnPart(frame);
    ASSERT_GE(drawn.right, 0) << "nothing drawn";
    const int y = (drawn.top + drawn.bottom) / 2, span = drawn.right - drawn.left;
    const std::uint32_t left = frame.At(drawn.left + span / 8, y);
    const std::uint32_t right = frame.At(drawn.right - span / 8, y);
    EXPECT_GT((left >> 16) & 0xFF, (left & 0xFF) + 0x40) << std::hex << left;
    EXPECT_GT(right & 0xFF, ((right >> 16) & 0xFF) + 0x40) << std::hex << right;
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
    EXPECT_NE(help.find("--view-model <FILE.x|MODEL.dat>"), std::string::npos) << help;
    const std::string both = RunGame("--view-model a.x --benchmark one", &status);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(both.find("cannot be used together"), std::string::npos) << both;
}

}  // namespace
