// A failed level start tells the player, on the real binary under its own X server: "Begin"
// on a level whose height map is one character short shows one line over the menu (in the
// band above the logo, the menu's rows untouched), the log chain stays as it was (the
// height map's entry with its runtime error and "<NONE>" on the seven table lines, then the
// loader's and the shell's); the line goes by itself after a few seconds, and at once at the
// next key, which still acts.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "testing/BitmapFiles.h"
#include "Game/Graphics/FrontEndLayout.h"
#include "Game/Shell/tests/GameBinaryHarness.h"
#include "Game/Shell/tests/MenuShot.h"

namespace Game::Shell::Tests {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::int32_t kWidth = 640;
constexpr std::int32_t kHeight = 480;

class LevelFailureNoticeTest : public GameBinaryTest {
protected:
    // Pixels of the notice's text colour in its band (the text is drawn in it exactly).
    static int NoticePixels(const QImage& image) {
        const Game::Graphics::NoticeLayout layout =
            Game::Graphics::MenuNoticeLayout(kWidth, kHeight);
        const QRgb colour = 0xFF000000u | 0xFFE080u;
        int n = 0;
        for (int y = static_cast<int>(layout.band[0].sy); y < static_cast<int>(layout.band[2].sy);
             ++y) {
            for (int x = 0; x < kWidth && x < image.width(); ++x) {
                n += (image.pixel(x, y) | 0xFF000000u) == colour ? 1 : 0;
            }
        }
        return n;
    }
    static bool Shows(const QImage& image) { return NoticePixels(image) > 100; }
    bool Menu(const std::string& key, int page, int row) {
        return MenuTo(window_, kWidth, key, page, row);
    }
    // One tap of Enter on "Begin"; true once the shell's own log entry is there and the menu
    // shows the line on the new-game page with "Begin" highlighted.
    bool BeginFails(std::size_t logsBefore) {
        Tap(window_, "Return");
        for (int look = 0; look < 300 && ErrorLogs().size() < logsBefore + 3; ++look) {
            std::this_thread::sleep_for(100ms);
        }
        EXPECT_EQ(ErrorLogs().size(), logsBefore + 3);
        return WaitForPicture(window_, [](const QImage& image) {
            const MenuView view = ReadMenu(image, kWidth);
            return Shows(image) && view.page == 1 && view.highlightedRow == 6;
        });
    }

    std::string window_;
    Testing::TempDir work_;
};

TEST_F(LevelFailureNoticeTest, AShortHeightMapShowsItsLineOverTheMenuUntilItsTimeOrAKey) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    WriteFrontEndArtwork(program_.Path());
    for (const char* set : {"grass.bmp", "rock.bmp"}) {
        ASSERT_TRUE(Testing::WriteBitmap(Program("textures") / set, 2, 2,
                                         {0x30A030, 0x208020, 0x208020, 0x30A030}));
    }
    auto files = WriteSampleLevelFiles(work_.Path() / "Shortcut", "Shortcut");
    Testing::WriteBytes(files[0], Testing::ReadBytes(files[0]).substr(0, 39999));
    PackLevelArchive(Program("levels/Shortcut.dat"), files);
    ASSERT_FALSE(HasFatalFailure());

    StoreDisplayChoice(kWidth, kHeight, 32, 1);
    ASSERT_FALSE(HasFatalFailure());
    StartGame({"--program-dir", program_.Path().string(), "--windowed"});
    ASSERT_FALSE(HasFatalFailure());
    window_ = WaitForMainPage(kWidth);
    ASSERT_FALSE(window_.empty()) << "the menu's main page";
    ASSERT_TRUE(Menu("Return", 1, 0));
    EXPECT_FALSE(Shows(Shot(window_))) << "a line before anything failed";
    ASSERT_TRUE(Menu("Down", 1, 1) && Menu("Down", 1, 2) && Menu("Down", 1, 3) &&
                Menu("Down", 1, 6));

    const std::size_t before = ErrorLogs().size();
    ASSERT_TRUE(BeginFails(before)) << "no line over the menu";
    const auto shown = Clock::now();
    const auto logs = ErrorLogs();
    ASSERT_EQ(logs.size(), before + 3);
    EXPECT_NE(logs[before].find("Procedure: CFileIO::LoadHeightMap"), std::string::npos);
    EXPECT_NE(logs[before].find("   {62}  Input past end of file\r\r\n"), std::string::npos);
    std::size_t none = 0;
    for (std::size_t at = logs[before].find("   {<NONE>}  "); at != std::string::npos;
         at = logs[before].find("   {<NONE>}  ", at + 1)) {
        ++none;
    }
    EXPECT_EQ(none, 7u) << logs[before];
    EXPECT_NE(logs[before + 1].find("Procedure: CFileIO::LoadCurrentLevel"), std::string::npos);
    EXPECT_NE(logs[before + 2].find("Procedure: ModMain::LoadNewLevel"), std::string::npos);

    // No key: the line stays a few seconds, then goes; the menu stays where it was.
    std::this_thread::sleep_for(3s);
    EXPECT_TRUE(Shows(Shot(window_))) << "gone within three seconds";
    EXPECT_TRUE(WaitForPicture(window_, [](const QImage& image) { return !Shows(image); }));
    const auto gone = Clock::now();
    EXPECT_LE(gone - shown, 9s);
    const MenuView after = ReadMenu(Shot(window_), kWidth);
    EXPECT_EQ(after.page, 1);
    EXPECT_EQ(after.highlightedRow, 6);

    // Again, and the next key takes it away at once and still acts: Up from "Begin" lands
    // on "Difficulty".
    ASSERT_TRUE(BeginFails(before + 3)) << "no line the second time";
    const auto again = Clock::now();
    Tap(window_, "Up");
    EXPECT_TRUE(WaitForPicture(window_, [](const QImage& image) {
        return !Shows(image) && ReadMenu(image, kWidth).highlightedRow == 3;
    }));
    EXPECT_LT(Clock::now() - again, 3s);

    // The main page keeps the row number: up to its first row to quit from there.
    ASSERT_TRUE(Menu("Escape", 0, 3) && Menu("Up", 0, 2) && Menu("Up", 0, 1) && Menu("Up", 0, 0));
    EXPECT_EQ(QuitThroughTheMenu(window_, kWidth), 0);
}

}  // namespace
}  // namespace Game::Shell::Tests
