#pragma once
// The real brassvolt binary under its own Xvfb server: start it, find its windows, press
// keys as a player would and read back what it shows. Each test gets a free display from
// Xvfb itself (-displayfd), so the tests can run side by side.

#include <sys/types.h>

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game/Shell/tests/GameTestSupport.h"
#include "testing/NobodySanitizerStage.h"
#include "testing/XvfbServer.h"

namespace Game::Shell::Tests {

class GameBinaryTest : public GameTest {
protected:
    void TearDown() override;

    // Starts Xvfb on a free display; skips the test when the X tools are missing.
    void StartX();
    // Ends the X server under the game, as a session that ends does.
    void StopX();
    // Ends a game still running from before. With unprivileged, a root test process runs the
    // game as nobody (after handing it the program directory and the settings store), so a
    // read-only folder is read-only to the game too: root ignores permissions.
    void StartGame(std::vector<std::string> args, bool unprivileged = false);
    // What else a game is started with: another binary (an installed one), more variables.
    struct GameLaunch {
        std::string binary;  // empty: the build's brassvolt
        std::vector<std::pair<std::string, std::string>> environment;
    };
    // Starts one more game as StartGame does and hands back its process id, for tests that
    // run several games at once or another binary; the caller waits for it.
    pid_t SpawnGame(std::vector<std::string> args, bool unprivileged,
                    const GameLaunch& launch = {});
    // True while the game has not ended (an ended game's status is kept for PressUntilExit).
    bool GameRunning();
    // Stores the set-up dialog's choice so the game starts straight into that mode.
    void StoreDisplayChoice(std::int32_t width, std::int32_t height, std::int32_t depth,
                            std::int16_t rasterizer);
    // Runs `command` with DISPLAY set to the test's server; its standard output.
    std::string X(const std::string& command);

    // The id of the viewable top-level window named exactly `name` (empty when none).
    std::string FindWindow(const std::string& name);
    // Waits for the window; with `size` ("WxH") also for that size (the game's window is
    // replaced by its OpenGL window of the chosen mode).
    std::string WaitForWindow(const std::string& name, const std::string& size = {});
    // The game's window "Brassvolt" once it shows the menu's main page, first row
    // highlighted, at `width`: at 640 x 480 the plain window shown before the display opens
    // has the game's size, so the size alone does not tell the two apart. Empty after a
    // long wait, or once the game has ended.
    std::string WaitForMainPage(std::int32_t width);
    std::string Geometry(const std::string& id);

    // Holds `key` for a while: for Qt's dialogs, which act on the key's events.
    void Key(const std::string& id, const std::string& key);
    // A press of `seconds` (a short tap by default): the menu acts on it once and the game
    // moves the player one cell, as long as it is let go before the key repeat's first delay.
    void Tap(const std::string& id, const std::string& key, double seconds = 0.06);
    // Taps `key` until `done` holds for the window's picture (a tap whose step the picture
    // has not shown within a while is made again); false after `attempts` taps.
    bool TapUntil(const std::string& id, const std::string& key,
                  const std::function<bool(const QImage&)>& done, int attempts = 12);
    // Looks at the window's picture until `done` holds for it, pressing nothing (for a
    // picture that follows a step the game is still finishing); false after a long wait.
    bool WaitForPicture(const std::string& id, const std::function<bool(const QImage&)>& done);
    // The window's picture as the X server shows it (null when the window is not shown).
    QImage Shot(const std::string& id);

    // The game's exit status after `key` is pressed in window `id`, or -1 when it is still
    // running after a long wait. The key is pressed again every two seconds.
    int PressUntilExit(const std::string& id, const std::string& key, bool tap = false);

    // The game's exit status after one `signal` is sent to it, or -1 when it is still
    // running after `seconds`.
    int SignalUntilExit(int signal, double seconds);
    // The game's exit status once it ends, or -1 when it is still running after `seconds`.
    int WaitForExit(double seconds);

    // Taps `key` until the menu shows `page` with `row` highlighted.
    bool MenuTo(const std::string& id, std::int32_t width, const std::string& key, int page,
                int row);
    // Quits through the menu from the main page as a player does: Up wraps to "Exit", Enter
    // asks, Up picks "Okay", Enter ends the game. The exit status, or -1.
    int QuitThroughTheMenu(const std::string& id, std::int32_t width);

    std::string display_;
    // Kills a game still running (a test's end, or a failed row before the next start).
    void EndGame();

    std::unique_ptr<Testing::XvfbServer> xvfb_;
    pid_t game_ = 0;
    // Where a game run as nobody reports, until the test ends.
    std::unique_ptr<Testing::NobodySanitizerStage> nobodyStage_;
    int gameStatus_ = -1;  // the game's exit status once GameRunning saw it end
};

}  // namespace Game::Shell::Tests
