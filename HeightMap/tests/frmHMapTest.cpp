/*
 * Drives the height map window through its menu actions and checks the dialogs it opens, the
 * picture it shows, the levels it holds and the files it writes. The fixture installs responders
 * that stand in for the user, so a triggered action runs to its end without waiting for input. A
 * responder must therefore be in place before the action is triggered, and what the window did is
 * read afterwards from the recorded boxes, the window and the temporary directory. Exported maps
 * are compared byte by byte, one character per cell, with 'A' as level 0.
 */
#include "HeightMap/Window/frmHMap.h"

#include "HeightMap/tests/PictureFiles.h"

#include "Formats/MapGrid.h"
#include "Base/ProgramDirectory.h"
#include "Platform/ToolUi/CommonDialog.h"
#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PictureLoader.h"
#include "HeightMap/tests/SameMap.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <optional>
#include <vector>

namespace {

using Formats::CellIndex;
using Formats::kCellCount;
using HeightMap::frmHMap;
using HeightMap::Tests::PictureKind;
using HeightMap::Tests::SameMap;
using HeightMap::Tests::WritePicture;
using Platform::ToolUi::CommonDialog;
using Platform::ToolUi::ToQString;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

// Copies of what a message box showed, since the responder gets the box only by reference and the
// tests look at it after the command has returned.
struct SeenBox {
    QString text, title;
    QMessageBox::Icon icon;
};

// Each test answers the dialogs and message boxes itself, in a program directory of its own.
class frmHMapTest : public ::testing::Test {
protected:
    // The lambda holds this, so it reads answer when a box appears, not when it is installed; a
    // test may change answer between two commands.
    void SetUp() override {
        Base::SetProgramDirectory(dir.Path());
        Platform::ToolUi::SetMessageResponderForTests([this](const QMessageBox& box) {
            boxes.push_back({box.text(), box.windowTitle(), box.icon()});
            return answer;
        });
    }
    // The responders outlive the fixture unless they are replaced, and the message one points into
    // it, so both are emptied before the fixture is destroyed.
    void TearDown() override {
        CommonDialog::SetResponderForTests({});
        Platform::ToolUi::SetMessageResponderForTests({});
    }

    // The next file dialog answers path (or cancels, for nothing).
    void Choose(std::optional<std::filesystem::path> path) {
        // The path is captured by value because the responder runs after Choose has returned. It
        // stays installed until the next Choose or SetResponderForTests, so every test picks anew
        // before a command that needs another file.
        CommonDialog::SetResponderForTests([path](const QFileDialog&) -> std::optional<QString> {
            if (!path) return std::nullopt;
            return ToQString(*path);
        });
    }

    TempDir dir;
    std::vector<SeenBox> boxes;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};

TEST_F(frmHMapTest, IsAFixedToolWindowWithThePictureAreaAndTheFileMenu) {
    frmHMap window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "contourist");
    EXPECT_TRUE(window.windowFlags() & Qt::Tool);
    // Qt does not set this attribute by itself for tool windows, so the window has to ask for it.
    EXPECT_TRUE(window.testAttribute(Qt::WA_QuitOnClose));  // closing it ends the program
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.picHMap->size(), QSize(200, 200));
    EXPECT_EQ(window.picHMap->Image().size(), QSize(200, 200));
    EXPECT_EQ(window.picHMap->x(), 0);
    EXPECT_EQ(window.picHMap->y(), window.menuBar()->height());
    EXPECT_EQ(window.size(), QSize(200, 200 + window.menuBar()->height()));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centring halves sizes in whole pixels, so a difference of a pixel in each direction is
    // accepted.
    EXPECT_LE((window.geometry().center() - screen.center()).manhattanLength(), 2);

    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), "&File");
    QStringList entries;
    for (const QAction* action : menus[0]->menu()->actions()) {
        // Separators become "-" so that one list comparison covers the texts, their order and the
        // grouping.
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }
    EXPECT_EQ(entries, QStringList({"&Import greyscale heightmap", "&Export HeightMap", "-",
                                    "Import &Pre-Made HeightMap", "-", "&Quit"}));
}

// What one menu command's dialog must look like. The command is the action's object name, by which
// findChild gets it from the window.
struct DialogCase {
    const char* command;
    const char* title;
    QFileDialog::AcceptMode mode;
    QStringList filters;
    const char* suffix;
};

TEST_F(frmHMapTest, EachDialogIsConfiguredAndCancellingItChangesNothing) {
    const DialogCase cases[] = {
        {"mnuFileImport", "Import Greyscale picture", QFileDialog::AcceptOpen,
         CommonDialog::NameFilters("All pictures|*.bmp;*.jpg;*.jpeg;*.Gif;*.png|"
                                   "Windows Bitmaps|*.bmp|JPEG|*.jpg|Compuserve Gif|*.Gif|"
                                   "Portable Network Graphics|*.png"),
         "bmp"},
        {"mnuFileExport", "Export Height Map", QFileDialog::AcceptSave,
         CommonDialog::NameFilters("Compiled Height Maps (*.hmp)|*.hmp"), "hmp"},
        {"mnuFileImportExisting", "Import Existing Height Map", QFileDialog::AcceptOpen,
         CommonDialog::NameFilters("Compiled Height Maps (*.hmp)|*.hmp"), "hmp"},
    };
    frmHMap window;
    // A name left from an earlier use is offered again, never cleared.
    window.CDialog.fileName = ToQString(dir / "earlier.hmp");
    const QImage before = window.picHMap->Image();
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.command);
        // The expectations on the dialog sit inside the responder; without this flag they would be
        // skipped unnoticed if the command opened no dialog.
        bool asked = false;
        CommonDialog::SetResponderForTests([&](const QFileDialog& d) -> std::optional<QString> {
            asked = true;
            EXPECT_EQ(d.windowTitle(), c.title);
            EXPECT_EQ(d.acceptMode(), c.mode);
            EXPECT_EQ(d.nameFilters(), c.filters);
            EXPECT_EQ(d.defaultSuffix(), c.suffix);
            if (c.mode == QFileDialog::AcceptSave) {
                // With this option off, Qt asks before an existing file is replaced.
                EXPECT_FALSE(d.testOption(QFileDialog::DontConfirmOverwrite));
            } else {
                EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
            }
            EXPECT_EQ(window.CDialog.initDir, ToQString(dir.Path()) + "/");
            EXPECT_EQ(d.selectedFiles().value(0), ToQString(dir / "earlier.hmp"));
            return std::nullopt;
        });
        window.findChild<QAction*>(c.command)->trigger();
        EXPECT_TRUE(asked);
        EXPECT_EQ(window.CDialog.fileName, ToQString(dir / "earlier.hmp"));
    }
    EXPECT_EQ(window.Generator().HMap(), Formats::HeightLevels{});
    EXPECT_EQ(window.picHMap->Image(), before);
    EXPECT_TRUE(boxes.empty());
    // Also shows that earlier.hmp was only a name in the dialog and was never created.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// Export after a picture import offers the picture's name as a height map in the program
// directory, never the picture itself; cancelling leaves the picture's name for next time.
TEST_F(frmHMapTest, ExportOffersThePicturesNameAsAHeightMapInTheProgramDirectory) {
    const struct {
        const char* picture;
        PictureKind kind;
        const char* offered;
    } cases[] = {
        {"hill.bmp", PictureKind::Bmp24, "hill.hmp"},
        {"Ridge.Gif", PictureKind::Gif, "Ridge.hmp"},
        {"two.parts.jpg", PictureKind::Jpeg, "two.parts.hmp"},
    };
    // The pictures lie one folder below the program directory, so an export offered beside the
    // picture would differ from the expected path.
    std::filesystem::create_directory(dir / "pictures");
    // Smaller than the 200 x 200 area, so cell (0, 0) comes from the picture and cell (199, 199)
    // from the background.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(qRgb(100, 100, 100));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const auto picturePath = dir / "pictures" / c.picture;
        WritePicture(picturePath, picture, c.kind);
        const std::string pictureBytes = ReadBytes(picturePath);
        frmHMap window;
        Choose(picturePath);
        window.mnuFileImport->trigger();
        // The streamed text is evaluated only when the assertion fails, so boxes[0] is not touched
        // while boxes is empty.
        ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();

        QString offered;
        // The first export is cancelled, to show the offered name and that the dialog still
        // remembers the picture; the second accepts the same offer and writes it.
        CommonDialog::SetResponderForTests([&](const QFileDialog& d) -> std::optional<QString> {
            offered = d.selectedFiles().value(0);
            return std::nullopt;
        });
        window.mnuFileExport->trigger();
        EXPECT_EQ(offered, ToQString(dir / c.offered));
        EXPECT_EQ(window.CDialog.fileName, ToQString(picturePath));

        CommonDialog::SetResponderForTests([&](const QFileDialog& d) -> std::optional<QString> {
            return d.selectedFiles().value(0);  // Enter on what is offered
        });
        window.mnuFileExport->trigger();
        EXPECT_TRUE(boxes.empty());
        const std::string written = ReadBytes(dir / c.offered);
        ASSERT_EQ(written.size(), static_cast<std::size_t>(kCellCount));
        EXPECT_EQ(written[CellIndex(0, 0)], 'A' + 10);      // the picture's grey 100
        EXPECT_EQ(written[CellIndex(199, 199)], 'A' + 19);  // the background's 192
        EXPECT_EQ(ReadBytes(picturePath), pictureBytes);
        // Unlike the cancelled export, a completed one replaces the remembered name.
        EXPECT_EQ(window.CDialog.fileName, ToQString(dir / c.offered));
    }
}

TEST_F(frmHMapTest, ExportBeforeAnyImportWritesAllA) {
    frmHMap window;
    Choose(dir / "out.hmp");
    window.mnuFileExport->trigger();
    EXPECT_TRUE(SameMap(ReadBytes(dir / "out.hmp"), std::string(kCellCount, 'A')));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(frmHMapTest, ImportedPictureIsShownAsItsGreyAndExported) {
    // A colour picture smaller than the area: its own pixels in their averaged grey, the
    // background colour everywhere else.
    QImage picture(120, 80, QImage::Format_RGB32);
    // The channels add up to x + y + 255, so the grey is 85 + (x + y) / 3 and differs from each
    // single channel nearly everywhere; red stays in range at 2 * 119 = 238.
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < 80; ++y) picture.setPixel(x, y, qRgb(2 * x, y, 255 - x));
    }
    WritePicture(dir / "colour.png", picture, PictureKind::Png);
    frmHMap window;
    Choose(dir / "colour.png");
    window.mnuFileImport->trigger();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();

    std::string expected(kCellCount, '\0');
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 200; ++y) {
            const QRgb c = x < 120 && y < 80 ? picture.pixel(x, y) : qRgb(192, 192, 192);
            const int grey = static_cast<int>(std::lrint((qRed(c) + qGreen(c) + qBlue(c)) / 3.0));
            // 65793 is 1 + 256 + 65536, which puts the same grey into all three channels.
            ASSERT_EQ(window.picHMap->Point(x, y), grey * 65793) << x << "," << y;
            // lrint rounds halves to the even number in the default mode: grey 85 at (0, 0) gives
            // 8.5, so level 8 and 'I', while grey 95 at (10, 20) gives 9.5, so level 10 and 'K'.
            expected[CellIndex(x, y)] = static_cast<char>(65 + std::lrint(grey / 10.0));
        }
    }
    Choose(dir / "out.hmp");
    window.mnuFileExport->trigger();
    EXPECT_TRUE(SameMap(ReadBytes(dir / "out.hmp"), expected));
}

TEST_F(frmHMapTest, PreMadeMapIsShownAsTenTimesItsLevelAndReExportedByteForByte) {
    std::string bytes(kCellCount, 'A');
    // Levels 0 to 29 in turn, codes 65 to 94. Levels 26 and up pass 255 when multiplied by ten and
    // all show as white, so the export can match only if it comes from the stored levels and not
    // from the picture.
    for (int k = 0; k < kCellCount; ++k)
        bytes[static_cast<std::size_t>(k)] = static_cast<char>(65 + k % 30);
    WriteBytes(dir / "in.hmp", bytes);
    frmHMap window;
    Choose(dir / "in.hmp");
    window.mnuFileImportExisting->trigger();
    EXPECT_EQ(window.picHMap->Point(0, 0), 0);
    EXPECT_EQ(window.picHMap->Point(0, 12), 120 * 65793);
    EXPECT_EQ(window.picHMap->Point(0, 29), 255 * 65793);  // level 29, limited to white
    Choose(dir / "out.hmp");
    window.mnuFileExport->trigger();
    EXPECT_TRUE(SameMap(ReadBytes(dir / "out.hmp"), bytes));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(frmHMapTest, FailedCommandsShowAnErrorNamingTheFileAndChangeNothing) {
    WriteBytes(dir / "junk.bmp", "BM not a bitmap");
    // A white picture is loaded first so that the window holds something other than its starting
    // state; a failed command that reset the map would then be noticed.
    WritePicture(
        dir / "white.bmp",
        [] {
            QImage white(200, 200, QImage::Format_RGB32);
            white.fill(Qt::white);
            return white;
        }(),
        PictureKind::Bmp24);
    frmHMap window;
    Choose(dir / "white.bmp");
    window.mnuFileImport->trigger();
    const QImage shown = window.picHMap->Image();
    const Formats::HeightLevels levels = window.Generator().HMap();

    const std::pair<QAction*, std::filesystem::path> failures[] = {
        {window.mnuFileImport, dir / "junk.bmp"},
        {window.mnuFileImport, dir / "missing.jpg"},
        {window.mnuFileImportExisting, dir / "missing.hmp"},
        {window.mnuFileExport, dir / "no-such-folder" / "out.hmp"},
    };
    for (const auto& [command, path] : failures) {
        SCOPED_TRACE(path.string());
        // Emptied for each case, so that exactly one box is counted per failure.
        boxes.clear();
        Choose(path);
        command->trigger();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.contains(ToQString(path.filename())))
            << boxes[0].text.toStdString();
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes[0].title, "contourist");
        EXPECT_EQ(window.picHMap->Image(), shown);
        EXPECT_EQ(window.Generator().HMap(), levels);
    }
    // A failed export must not create the folder it was pointed at.
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
}

TEST_F(frmHMapTest, QuitAsksAndOnlyNoKeepsTheWindowOpen) {
    frmHMap window;
    window.show();
    // Set after the window exists and switched to Yes further down; the responder picks up each
    // value at the moment the question is asked.
    answer = QMessageBox::No;
    window.mnuFileQuit->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Are you sure you want to quit?");
    EXPECT_EQ(boxes[0].title, "Quit?");
    EXPECT_TRUE(window.isVisible());
    answer = QMessageBox::Yes;
    window.mnuFileQuit->trigger();
    EXPECT_FALSE(window.isVisible());

    // The close box closes without asking.
    frmHMap other;
    other.show();
    other.close();
    EXPECT_FALSE(other.isVisible());
    // Still the two boxes of the Quit commands, so close() added no third.
    EXPECT_EQ(boxes.size(), 2u);
}

}  // namespace
