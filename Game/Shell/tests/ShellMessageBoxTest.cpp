// The shell's plain message: to the installed callback, else to stderr; and the Qt box
// main() installs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Core/ShellRequests.h"
#include "Game/Shell/tests/GameTestSupport.h"
#include "Game/Shell/ModMain.h"
#include "Game/Shell/ShellMessageBox.h"

namespace {

class ShellMessageTest : public Game::Shell::Tests::GameTest {
protected:
    void TearDown() override {
        // The callbacks a test installs capture its locals by reference; clearing them here leaves
        // none that points into a finished test.
        Game::Shell::SetShellUi({});
        GameTest::TearDown();
    }
};

TEST_F(ShellMessageTest, GoesToTheCallbackOrElseToStderrAndKeepsTheOtherCallbacks) {
    struct Case {
        bool installed;
        std::vector<std::string> shown;
        std::string stderrText;
    };
    const Case cases[] = {
        {true, {"brassvolt|error loading xfile"}, ""},
        {false, {}, "brassvolt: error loading xfile\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed);
        int ended = 0;
        std::vector<std::string> shown;
        Game::Shell::ShellUi ui;
        // Set in both cases: with showMessage left empty the message must go to stderr, yet this
        // callback must still be in place afterwards.
        ui.endProgram = [&] { ++ended; };
        if (c.installed) {
            ui.showMessage = [&](const std::string& text, const std::string& title) {
                // The bar joins title and text in one string, so swapped arguments would show: the
                // first case gives "brassvolt|error loading xfile".
                shown.push_back(title + "|" + text);
            };
        }
        Game::Shell::SetShellUi(ui);
        testing::internal::CaptureStderr();
        Game::Core::ShowMessage("error loading xfile", "brassvolt");
        // Reading the text also ends the capture, which must happen before the next round starts
        // another.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText);
        EXPECT_EQ(shown, c.shown);
        // Calling an empty std::function throws, so the test stops here first if the callback was
        // lost.
        ASSERT_TRUE(Game::Shell::CurrentShellUi().endProgram);
        Game::Shell::CurrentShellUi().endProgram();
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(ShellMessageTest, TheQtBoxIsPlainWithTheTitleTheTextAndOneOkButton) {
    const auto box = Game::Shell::NewMessageBox("error loading xfile", "brassvolt");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->windowTitle().toStdString(), "brassvolt");
    EXPECT_EQ(box->text().toStdString(), "error loading xfile");
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box->parentWidget(), nullptr);
    // Building the box must not show it; that is left to the caller.
    EXPECT_FALSE(box->isVisible());
}

}  // namespace
