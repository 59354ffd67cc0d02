/*
 * Checks both routes of a game message: to a responder installed by the test, and to stderr when
 * no display can open a box. The empty responder has to go in before the second half, or the
 * callback would receive the message expected on stderr.
 */
#include "MessageBox/GameMessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace {

TEST(GameMessageBox, ResponderSeesTitleAndTextThenTheRealBoxComesBack) {
    std::vector<std::string> seen;
    platform::SetGameMessageResponderForTests(
        [&](const std::string& title, const std::string& text) { seen.push_back(title + "|" + text); });
    platform::ShowGameMessage("error loading xfile");
    platform::ShowGameMessage("text", "Fatal Error");
    platform::SetGameMessageResponderForTests({});
    EXPECT_EQ(seen, (std::vector<std::string>{"brassvolt|error loading xfile", "Fatal Error|text"}));

    // Without a display the real box cannot open; the message goes to stderr instead.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    platform::ShowGameMessage("no display here");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "brassvolt: no display here\n");
}

}  // namespace
