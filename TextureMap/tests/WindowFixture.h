#pragma once
// Shared set-up of the window tests: a program directory of the test's own with a textures
// folder, file dialogs and message boxes answered by the test, texture sets made on the spot.

#include "TextureMap/Window/frmTMap.h"

#include "Base/ProgramDirectory.h"
#include "Platform/ToolUi/CommonDialog.h"
#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"

#include "testing/BitmapFiles.h"
#include "testing/TempDir.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TextureMap::Tests {

struct Shown {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

struct AskedFile {
    QString title;
    QStringList filters;
    QFileDialog::AcceptMode mode;
    QFileDialog::FileMode fileMode;
    QString directory;
};

// Tile row r of slot s is one plain colour.
inline QRgb TileColor(int slot, int row) { return qRgb(20 + 30 * slot, 20 + 25 * row, 90); }

inline void WriteTextureSet(const std::filesystem::path& path, int slot) {
    ASSERT_TRUE(Testing::WriteTextureSet(
        path, [slot](int row, int, int) { return TileColor(slot, row) & 0xFFFFFFu; }));
}

// A move with buttons held, delivered to the view as its mouse grab delivers it, wherever the
// pointer is.
inline void DragTo(QWidget* view, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(view->mapToGlobal(pos)), Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

inline std::int32_t Packed(QRgb rgb) { return qRed(rgb) + 256 * qGreen(rgb) + 65536 * qBlue(rgb); }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Base::SetProgramDirectory(dir.Path());
        std::filesystem::create_directories(dir / "textures");
        Platform::ToolUi::CommonDialog::SetResponderForTests([this](const QFileDialog& dialog) {
            asked.push_back({dialog.windowTitle(), dialog.nameFilters(), dialog.acceptMode(),
                             dialog.fileMode(), dialog.directory().absolutePath()});
            if (answers.empty()) return std::optional<QString>();
            std::optional<QString> answer = answers.front();
            answers.pop_front();
            return answer;
        });
        Platform::ToolUi::SetMessageResponderForTests([this](const QMessageBox& box) {
            shown.push_back({box.icon(), box.windowTitle(), box.text()});
            return reply;
        });
        window = std::make_unique<TextureMap::frmTMap>();
        window->show();
    }
    void TearDown() override {
        window.reset();
        Platform::ToolUi::CommonDialog::SetResponderForTests({});
        Platform::ToolUi::SetMessageResponderForTests({});
    }

    QString Path(const std::string& name) const { return Platform::ToolUi::ToQString(dir / name); }
    void Answer(const QString& path) { answers.push_back(path); }
    TextureMap::EditorState& State() { return window->State(); }
    void ScrollTo(int x, int y) {
        window->scrlHoriz->setValue(x);
        window->scrlVert->setValue(y);
    }
    // Loads a made-up texture set into slot through "Set &N" and its file dialog, from the
    // textures folder, where the game would find it.
    void LoadSet(int slot, const std::string& file) {
        WriteTextureSet(dir / "textures" / file, slot);
        Answer(Path("textures/" + file));
        window->mnuOptionsLoadSet[static_cast<std::size_t>(slot)]->trigger();
    }

    Testing::TempDir dir;
    std::unique_ptr<TextureMap::frmTMap> window;
    std::deque<std::optional<QString>> answers;
    std::vector<AskedFile> asked;
    std::vector<Shown> shown;
    QMessageBox::StandardButton reply = QMessageBox::Yes;
};

}  // namespace TextureMap::Tests
