/*
 * Gives each test its own program directory and settings folder, and builds the levels, archives
 * and artwork that the game is run on. The program directory is one setting for the whole process:
 * SetUp points it at the fixture's folder and TearDown moves it off again. The level helpers form
 * a chain, the paths returned by WriteSampleLevelFiles being what PackLevelArchive takes. Several
 * helpers return void and use fatal assertions, which leave only the helper itself, so a caller
 * has to ask HasFatalFailure before going on.
 */
#include "Game/Shell/tests/GameTestSupport.h"

#include <SDL2/SDL.h>

#include <QApplication>
#include <cstdlib>

#include "testing/BitmapFiles.h"
#include "Platform/Archive/ArchivePacker.h"
#include "testing/SampleLevel.h"
#include "testing/SettingsFolder.h"
#include "Game/Core/ProgramDirectory.h"
#include "Game/Shell/ModMain.h"
#include "Platform/Display/SdlVideo.h"

namespace Game::Shell::Tests {

void EnsureQtApplication() {
    if (QApplication::instance() != nullptr) return;
    // QApplication keeps references to argc and argv for as long as it lives, so they are static
    // rather than locals. The application is never deleted and serves each later test in the
    // process.
    static int argc = 1;
    static char name[] = "game_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

void GameTest::SetUp() {
    Testing::UseSettingsFolder(config_.Path());
    for (const char* sub : {"levels", "textures", "temp", "ErrorLog"}) {
        std::filesystem::create_directories(program_ / sub);
    }
    Game::Core::SetProgramDirectory(program_.Path());
    EnsureQtApplication();
}

// Runs before program_ is destroyed, so the process-wide setting no longer names this test's
// folder once the fixture is gone.
void GameTest::TearDown() { Game::Core::SetProgramDirectory("."); }

std::filesystem::path GameTest::Program(const std::string& relative) const {
    return program_ / relative;
}

bool GameTest::CopyBuiltArtwork() const {
    const std::filesystem::path built = std::filesystem::path(BRASSVOLT_PROGRAM_DIR) / "textures";
    // Logo.bmp stands for the whole artwork: without it nothing is copied and the caller can skip
    // its test.
    if (!std::filesystem::exists(built / "Logo.bmp")) return false;
    std::filesystem::copy(built, Program("textures"),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    return true;
}

bool GameTest::CopyBuiltLevels(const std::vector<std::string>& levels) const {
    const std::filesystem::path built = std::filesystem::path(BRASSVOLT_PROGRAM_DIR) / "levels";
    std::vector<std::filesystem::path> files;
    // "Deepcut" becomes <build>/levels/Deepcut.dat. The folder is scanned only when no names are
    // given.
    for (const std::string& level : levels) files.push_back(built / (level + ".dat"));
    if (levels.empty() && std::filesystem::is_directory(built)) {
        for (const auto& entry : std::filesystem::directory_iterator(built)) {
            if (entry.path().extension() == ".dat") files.push_back(entry.path());
        }
    }
    if (files.empty()) return false;
    // All files are checked before the first copy, so one missing level leaves the program
    // directory as it was.
    for (const auto& file : files) {
        if (!std::filesystem::exists(file)) return false;
    }
    std::filesystem::create_directories(Program("levels"));
    for (const auto& file : files) {
        std::filesystem::copy_file(file, Program("levels") / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return true;
}

std::vector<std::string> GameTest::ErrorLogs() const {
    std::vector<std::string> logs;
    // Counts up from 1 and stops at the first gap: with files 1, 2 and 4 present, two logs are
    // returned.
    for (int n = 1; std::filesystem::exists(program_ / "ErrorLog" /
                                            ("ErrorLog_" + std::to_string(n) + ".txt"));
         ++n) {
        logs.push_back(
            Testing::ReadBytes(program_ / "ErrorLog" / ("ErrorLog_" + std::to_string(n) + ".txt")));
    }
    return logs;
}

std::vector<std::filesystem::path> WriteSampleLevelFiles(const std::filesystem::path& work,
                                                         const std::string& name) {
    std::filesystem::create_directories(work);
    const auto level = Testing::WriteSampleLevel(work, name);
    const std::filesystem::path objects = work / (name + ".omp");
    Testing::WriteBytes(objects, "objects");
    // Callers index this list, so the order matters: element 0 is the height map. The object map
    // is just the word "objects".
    return {level.height, level.light, level.texture, objects};
}

void PackLevelArchive(const std::filesystem::path& archive,
                      const std::vector<std::filesystem::path>& files) {
    Platform::Archive::ArchivePacker packer;
    packer.SetArchivePath(archive);
    for (const auto& file : files) packer.AddFile(file);
    ASSERT_EQ(packer.ErrorFlag(), 0) << packer.ErrorText();
    // The archive gets its name when the packer is released.
}

void WriteFrontEndArtwork(const std::filesystem::path& program) {
    const std::filesystem::path textures = program / "textures";
    std::filesystem::create_directories(textures);
    ASSERT_TRUE(Testing::WriteBitmap(textures / "Tunnel_wall.bmp", 2, 2,
                                     {0x406080, 0x204060, 0x204060, 0x406080}));
    for (const char* name : {"Logo.bmp", "WindowTop.bmp", "WindowMiddle.bmp", "WindowBottom.bmp"}) {
        // Sixteen grey pixels make a 4 x 4 picture. Indices 0 to 3 and 12 to 15, its first and
        // last rows, turn magenta; the two rows between stay grey across their full width.
        std::vector<std::uint32_t> pixels(16, 0x606060);
        for (int i = 0; i < 4; ++i) {
            pixels[static_cast<std::size_t>(i)] = 0xFF00FF;
            pixels[static_cast<std::size_t>(12 + i)] = 0xFF00FF;
        }
        ASSERT_TRUE(Testing::WriteBitmap(textures / name, 4, 4, pixels));
    }
}

void RunGameUntilClosed() {
    Platform::Display::SdlVideo video;
    ASSERT_TRUE(video.Ok());
    const SDL_TimerID timer = SDL_AddTimer(
        50,
        [](Uint32 interval, void*) -> Uint32 {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            // Returning the interval keeps the timer repeating, so a quit event that comes before
            // the main loop is ready is followed by another 50 ms later.
            return interval;
        },
        nullptr);
    Game::Shell::RunGame(640, 480, 16, 1);
    // Stops the quit events before video goes out of scope; otherwise they would go on into
    // whatever runs next.
    SDL_RemoveTimer(timer);
}

}  // namespace Game::Shell::Tests
