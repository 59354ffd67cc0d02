/*
 * Checks the message box helpers without showing anything to a user: a responder receives each
 * QMessageBox that would have appeared and returns the button to act on. The responder stays
 * installed between calls and captures locals by reference, so each test removes it before it
 * ends.
 */
#include "Platform/ToolUi/MessageBoxes.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxes, YesNoQuestionIsTrueUnlessNo) {
    QString seenText, seenTitle;
    // Escape counts as agreement here: only No makes AskYesNo return false.
    for (auto answer : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Escape}) {
        Platform::ToolUi::SetMessageResponderForTests([&](const QMessageBox& box) {
            seenText = box.text();
            seenTitle = box.windowTitle();
            EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
            return static_cast<QMessageBox::StandardButton>(answer);
        });
        EXPECT_EQ(Platform::ToolUi::AskYesNo(nullptr, "Are you sure you want to quit?", "Quit?"),
                  answer != QMessageBox::No);
    }
    Platform::ToolUi::SetMessageResponderForTests({});
    EXPECT_EQ(seenText, "Are you sure you want to quit?");
    EXPECT_EQ(seenTitle, "Quit?");
}

TEST(MessageBoxes, ErrorAndInformationCarryTheirIcons) {
    std::vector<QMessageBox::Icon> icons;
    Platform::ToolUi::SetMessageResponderForTests([&](const QMessageBox& box) {
        icons.push_back(box.icon());
        return QMessageBox::Ok;
    });
    Platform::ToolUi::ShowError(nullptr, "a.hmp: cannot be written", "Error");
    Platform::ToolUi::ShowInformation(nullptr, "done", "Complete");
    Platform::ToolUi::ShowMessage(nullptr, "plain", "");
    Platform::ToolUi::SetMessageResponderForTests({});
    // The icons come in the order of the calls, and ShowMessage, the last one, uses none.
    EXPECT_EQ(icons,
              (std::vector{QMessageBox::Critical, QMessageBox::Information, QMessageBox::NoIcon}));
}

}  // namespace
