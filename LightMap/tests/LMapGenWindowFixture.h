/*
 * Runs the real main window with nobody at the screen: hooks answer each dialog at once and keep a
 * record of the file dialogs and message boxes for the test to check. Answers for file and colour
 * dialogs are queued before the action that opens them and used up in order, while message boxes
 * all get the one standing answer. SetUp installs the hooks and TearDown removes them, so a
 * derived fixture with its own SetUp must call this one first.
 */
#pragma once
// The light map generator's main window under the offscreen platform, with the file, colour
// and message dialogs answered by the test.

#include "LightMap/Window/ColourDialog.h"
#include "LightMap/Window/frmLMapGen.h"

#include "testing/TempDir.h"

#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace LightMap::Tests {

using Platform::ToolUi::ToQString;

struct Message {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// Copied out of the dialog, so a test can check it after the dialog is gone. confirmOverwrite is
// the reverse of Qt's DontConfirmOverwrite option.
struct FileDialogSeen {
    QString title;
    QStringList filters;
    QFileDialog::AcceptMode mode;
    QFileDialog::FileMode fileMode;
    bool confirmOverwrite;
    QString directory;
};

class LMapGenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::ToolUi::CommonDialog::SetResponderForTests([this](const QFileDialog& dialog) {
            fileDialogs.push_back({dialog.windowTitle(), dialog.nameFilters(), dialog.acceptMode(),
                                   dialog.fileMode(),
                                   !dialog.testOption(QFileDialog::DontConfirmOverwrite),
                                   dialog.directory().absolutePath()});
            std::optional<QString> answer;
            // With the queue empty the answer stays unset, just as after Cancel, so an unexpected
            // dialog does not hang the test but still shows up in fileDialogs.
            if (!files.empty()) {
                answer = files.front();
                files.pop_front();
            }
            return answer;
        });
        Platform::ToolUi::SetMessageResponderForTests([this](const QMessageBox& box) {
            messages.push_back({box.windowTitle(), box.text(), box.icon()});
            return answer;
        });
        SetColourResponderForTests([this](const QColorDialog&) {
            std::optional<QColor> picked;
            if (!colours.empty()) {
                picked = colours.front();
                colours.pop_front();
            }
            return picked;
        });
    }
    void TearDown() override {
        // The hooks hold this fixture's address and must not outlive it.
        Platform::ToolUi::CommonDialog::SetResponderForTests({});
        Platform::ToolUi::SetMessageResponderForTests({});
        SetColourResponderForTests({});
    }

    void Choose(const std::filesystem::path& path) { files.push_back(ToQString(path)); }
    void Cancel() { files.push_back(std::nullopt); }
    void Pick(const QColor& colour) { colours.push_back(colour); }

    // Sends a press without a release. The event is handled before sendEvent returns, so a colour
    // must be picked before the click that asks for it.
    static void Click(QWidget* widget) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3),
                          widget->mapToGlobal(QPointF(3, 3)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    static void MoveMouse(QWidget* widget, int x, int y) {
        // No button is held, so this is a hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), widget->mapToGlobal(QPointF(x, y)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    // New first: the lists edit whichever light is selected.
    void AddLight(int x, int y, int z, int range, QColor start, QColor end) {
        window.cmdNew->click();
        // In these lists the index is the value itself: index 30 means 30.
        window.cmbSrcX->setCurrentIndex(x);
        window.cmbSrcY->setCurrentIndex(y);
        window.cmbSrcZ->setCurrentIndex(z);
        window.cmbRange->setCurrentIndex(range);
        Pick(start);
        Click(window.picSource);
        Pick(end);
        Click(window.PicDest);
    }

    Testing::TempDir dir;
    std::deque<std::optional<QString>> files;
    std::deque<std::optional<QColor>> colours;
    std::vector<FileDialogSeen> fileDialogs;
    std::vector<Message> messages;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    // Built before SetUp installs the hooks, and, being declared last, destroyed before the queues
    // and records above.
    frmLMapGen window;
};

}  // namespace LightMap::Tests
