#pragma once
// Shared by the game's tests: a Qt application, a private settings store and a fresh
// program directory per test, and the level and artwork fixtures.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/TempDir.h"

namespace Game::Shell::Tests {

// The one QApplication of the test process (widgets run on the offscreen platform).
void EnsureQtApplication();

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // <program directory>/<relative>
    std::filesystem::path Program(const std::string& relative) const;
    // The error log files written so far, ErrorLog_1.txt first.
    std::vector<std::string> ErrorLogs() const;
    // The build's own demo content copied into the program directory: its artwork, and the
    // named levels (without ".dat"; every level the build made when none are named). False,
    // with nothing copied, when the build holds no such content.
    bool CopyBuiltArtwork() const;
    bool CopyBuiltLevels(const std::vector<std::string>& levels = {}) const;

    Testing::TempDir config_;
    Testing::TempDir program_;
};

// The sample level's three maps and an object map as <work>/<name>.hmp, .lmp, .tmp, .omp.
std::vector<std::filesystem::path> WriteSampleLevelFiles(const std::filesystem::path& work,
                                                         const std::string& name);

// Packs files with the real archive packer into archive, complete when this returns.
void PackLevelArchive(const std::filesystem::path& archive,
                      const std::vector<std::filesystem::path>& files);

// The front end's bitmaps (tunnel wall, logo, window parts) in <program>/textures, small
// and plain: the logo and window parts grey inside a magenta key border.
void WriteFrontEndArtwork(const std::filesystem::path& program);

// Runs the game on rasterizer 1 at 640x480x16, asking it to quit every 50 ms (as the player's
// close button does) until the main loop has seen the request.
void RunGameUntilClosed();

}  // namespace Game::Shell::Tests
