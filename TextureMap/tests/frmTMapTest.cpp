/*
 * Drives the editor window with simulated clicks, drags and menu commands, then checks three
 * results of each: the shared state behind State(), the pixels the picture areas show, and the
 * dialogs the fixture recorded. A file dialog takes the path given beforehand through Answer and
 * counts as cancelled without one; reply holds the button a question box gets. File dialogs
 * collect in asked and message boxes in shown, so their sizes and indices follow the order of
 * commands within a test. Pixel arithmetic rests on 32-pixel cells at the starting zoom, a map of
 * 200 x 200 cells, and seven strips of eight tiles.
 */
#include "TextureMap/tests/WindowFixture.h"

#include "TextureMap/Engine/EditorFiles.h"
#include "TextureMap/Window/frmTMap.h"

#include "testing/VersionLine.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <vector>

namespace {

using namespace TextureMap;
using namespace TextureMap::Tests;
using Testing::ReadBytes;
using Testing::WriteBytes;

// Maps the widget's own top-left corner up to the central widget. A nested widget's pos() is
// relative to its direct parent, so it could not be compared with the layout's coordinates.
QPoint InClient(const frmTMap& window, const QWidget* widget) {
    return widget->mapTo(window.centralWidget(), QPoint(0, 0));
}

// Pins the layout pixel by pixel. The mouse tests below turn pixels into cells with these sizes,
// so a change of strip or view size here moves the cells they hit.
TEST_F(WindowTest, LayoutMatchesTheForm) {
    EXPECT_EQ(window->windowTitle(), "Brassvolt Texture Map Editor");
    EXPECT_EQ(window->centralWidget()->size(), QSize(578, 348));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The flat colour each slot's strip shows while no texture set is loaded in it, in slot order.
    // Later tests expect the same colours on the map for cells that use an empty slot.
    const std::array<QColor, 7> colours = {
        QColor(255, 224, 192), QColor(255, 192, 192), QColor(192, 255, 192), QColor(192, 192, 255),
        QColor(255, 192, 255), QColor(192, 255, 255), QColor(224, 224, 224)};
    for (int i = 0; i < 7; ++i) {
        Platform::ToolUi::PictureArea* strip = window->picBlox[static_cast<std::size_t>(i)];
        // The strips stand side by side without gaps: strip 4, for example, starts at x = 128. A
        // height of 256 holds eight tiles of 32 pixels.
        EXPECT_EQ(QRect(InClient(*window, strip), strip->size()), QRect(32 * i, 0, 32, 256));
        EXPECT_EQ(strip->Point(16, 200),
                  Platform::ToolUi::PictureArea::ToPacked(colours[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(window->Frame1->geometry(), QRect(0, 264, 225, 81));
    EXPECT_EQ(window->Frame1->title(), "Info");
    const std::vector<std::tuple<QLabel*, QString, QString, QPoint>> labels = {
        {window->lblX, "X=", "X Coordinate", {8, 16}},
        {window->lblY, "Y=", "Y Coordinate", {8, 32}},
        {window->lblH, "H=", "Height of the land", {8, 48}},
        {window->lblT, "T=", "Current Texture [Texture Slot]", {8, 64}}};
    for (const auto& [label, caption, tip, pos] : labels) {
        EXPECT_EQ(label->text(), caption);
        EXPECT_EQ(label->toolTip(), tip);
        EXPECT_EQ(label->pos(), pos);
    }
    // The view is 320 pixels square, which is 10 x 10 cells at 32 pixels each. It lies 2 pixels
    // inside its parent on each side, hence 234 and 2 here against 232 and 0 for the parent.
    EXPECT_EQ(QRect(InClient(*window, window->picTexture), window->picTexture->size()),
              QRect(234, 2, 320, 320));
    EXPECT_EQ(window->picTexture->parentWidget()->geometry(), QRect(232, 0, 324, 324));
    EXPECT_EQ(window->picTexture->Point(100, 100), 0);  // black until the first redraw
    EXPECT_EQ(window->scrlVert->geometry(), QRect(560, 0, 17, 321));
    EXPECT_EQ(window->scrlHoriz->geometry(), QRect(232, 328, 321, 17));
    for (QScrollBar* bar : {window->scrlVert, window->scrlHoriz}) {
        EXPECT_EQ(bar->minimum(), 0);
        // The highest scroll position is the 200 cells of the map less the 10 in view, so at 190
        // the last column or row in sight is 199.
        EXPECT_EQ(bar->maximum(), 190);
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_EQ(bar->pageStep(), 10);
    }
}

TEST_F(WindowTest, MenusHoldEveryEntryWithItsShortcut) {
    QStringList menus;
    for (QAction* menu : window->menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&View", "&Options", "&Renderer", "&Help"}));
    // Texts are compared with their ampersands, so the mnemonic letters are pinned too. An empty
    // key sequence states that the entry must have no shortcut.
    const std::vector<std::tuple<QAction*, QString, QKeySequence>> entries = {
        {window->mnuFileNew, "&Create New Texture Map", {}},
        {window->mnuFileImportTMap, "&Import Existing Texture Map", {}},
        {window->mnuFileExportTMap, "&Export Texture Map", {}},
        {window->mnuFileImportHMap, "Import &Height Map", {}},
        {window->mnuFileQuit, "&Quit", {}},
        {window->mnuEditUndo, "&Undo", QKeySequence("Ctrl+Z")},
        {window->mnuEditRedo, "&Redo", QKeySequence("Ctrl+Y")},
        {window->mnuEditBrush, "&Brush", QKeySequence("B")},
        {window->mnuEditFill, "&Fill", QKeySequence("F")},
        {window->mnuEditRectangle, "R&ectangle", QKeySequence("R")},
        {window->mnuViewZoomIn, "Zoom &In", QKeySequence("Ctrl++")},
        {window->mnuViewZoomOut, "Zoom &Out", QKeySequence("Ctrl+-")},
        {window->mnuViewWholeMap, "&Whole Map", QKeySequence("Ctrl+0")},
        {window->mnuOptionsRedraw, "&Redraw", QKeySequence("Ctrl+R")},
        {window->mnuOptionsClear, "&Clear", QKeySequence("Ctrl+K")},
        {window->mnuRendererApprox, "&Approximate Textures", QKeySequence("F12")},
        {window->mnuHelpAbout, "&About", QKeySequence("Ctrl+A")}};
    for (const auto& [action, text, keys] : entries) {
        EXPECT_EQ(action->text(), text);
        EXPECT_EQ(action->shortcut(), keys) << text.toStdString();
    }
    for (int i = 0; i < 7; ++i) {
        QAction* set = window->mnuOptionsLoadSet[static_cast<std::size_t>(i)];
        // Menu texts and function keys count from 1 while the array counts from 0: index 2 is "Set
        // 3" on F3.
        EXPECT_EQ(set->text(), QStringLiteral("Set &%1").arg(i + 1));
        EXPECT_EQ(set->shortcut(), QKeySequence(QStringLiteral("F%1").arg(i + 1)));
    }
    const QStringList levels = {"1/8x", "1/4x", "1/2x", "1x", "2x"};
    for (int i = 0; i < 5; ++i) {
        QAction* level = window->mnuViewLevel[static_cast<std::size_t>(i)];
        EXPECT_EQ(level->text(), levels[i]);
        EXPECT_TRUE(level->isCheckable());
        EXPECT_EQ(level->isChecked(), levels[i] == "1x");  // the 10 x 10 view to start with
    }
    EXPECT_TRUE(window->mnuEditBrush->isChecked());
    const QList<QAction*> file = window->menuBar()->actions().first()->menu()->actions();
    // Five commands and two separators. The separators sit at indices 3 and 5, which puts the
    // height map import in a group of its own and Quit last.
    ASSERT_EQ(file.size(), 7);
    EXPECT_TRUE(file[3]->isSeparator());
    EXPECT_TRUE(file[5]->isSeparator());
}

TEST_F(WindowTest, PressOnAStripPicksItsTile) {
    // The tile row is the pixel's y divided by 32, so y = 100 gives row 3. The state is checked
    // before the release because the press alone must make the choice.
    QTest::mousePress(window->picBlox[4], Qt::LeftButton, {}, QPoint(10, 100));
    EXPECT_EQ(State().CurTSet, 4);
    EXPECT_EQ(State().CurTexY, 3);
    QTest::mouseRelease(window->picBlox[4], Qt::LeftButton, {}, QPoint(10, 100));
    // The right button chooses as well, and y = 255 is the strip's last pixel row, still row 7.
    QTest::mousePress(window->picBlox[6], Qt::RightButton, {}, QPoint(31, 255));
    EXPECT_EQ(State().CurTSet, 6);
    EXPECT_EQ(State().CurTexY, 7);
    QTest::mouseRelease(window->picBlox[6], Qt::RightButton, {}, QPoint(31, 255));
    // The middle button works too; y = 31 is the last pixel row of tile 0, just short of the step
    // to row 1.
    QTest::mouseClick(window->picBlox[0], Qt::MiddleButton, {}, QPoint(1, 31));
    EXPECT_EQ(State().CurTSet, 0);
    EXPECT_EQ(State().CurTexY, 0);
}

// A scroll position, a pixel within the view and the map cell that pixel must hit. The cell is the
// view's origin plus the pixel divided by 32: 190 + 319 / 32 = 199.
struct ClickCase {
    int viewX, viewY;
    QPoint pixel;
    int cellX, cellY;
};

TEST_F(WindowTest, ClickPaintsTheCellUnderThePointer) {
    LoadSet(2, "set3.bmp");
    // Row 6 of slot 2 becomes the brush, as y = 197 lies between 192 and 223.
    QTest::mouseClick(window->picBlox[2], Qt::LeftButton, {}, QPoint(5, 32 * 6 + 5));
    for (const ClickCase& c :
         {ClickCase{190, 190, {319, 319}, 199, 199}, ClickCase{0, 0, {319, 319}, 9, 9},
          ClickCase{40, 100, {0, 33}, 40, 101}}) {
        ScrollTo(c.viewX, c.viewY);
        QTest::mouseClick(window->picTexture, Qt::LeftButton, {}, c.pixel);
        EXPECT_EQ(State().TMap(c.cellX, c.cellY), (TextureCell{2, 6})) << c.cellX << "," << c.cellY;
        EXPECT_EQ(window->picTexture->Point(c.pixel.x(), c.pixel.y()), Packed(TileColor(2, 6)));
    }
    // The cells next to two of the painted ones are still untouched, so a click paints no more
    // than its own cell there.
    EXPECT_EQ(State().TMap(198, 199), (TextureCell{0, 0}));
    EXPECT_EQ(State().TMap(9, 8), (TextureCell{0, 0}));
    // Only the left button alone paints.
    QTest::mouseClick(window->picTexture, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseClick(window->picTexture, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // The view still stands at (40, 100) from the last case, so pixel (100, 100) is 3 cells
    // further on each axis: cell (43, 103).
    EXPECT_EQ(State().TMap(43, 103), (TextureCell{2, 6}));
}

TEST_F(WindowTest, StrokePastTheEdgeSetsCellsOutOfViewAndUndoesAsOneStep) {
    QTest::mouseClick(window->picBlox[5], Qt::LeftButton, {}, QPoint(5, 32 * 2));
    // The grid holds 40000 cells, so the snapshot is put on the heap rather than the stack.
    const auto before = std::make_unique<TextureGrid>(State().TMap);
    QTest::mousePress(window->picTexture, Qt::LeftButton, {}, QPoint(16, 16));
    // Events far apart, as a fast drag gives them: every cell between them is painted too.
    for (const int x : {48, 330, 370, 650, 6500}) DragTo(window->picTexture, QPoint(x, 16));
    DragTo(window->picTexture, QPoint(6500, -40));  // above the grid: skipped
    // The release comes at the same point above the grid and ends the stroke, which is what makes
    // it one undo step.
    QTest::mouseRelease(window->picTexture, Qt::LeftButton, {}, QPoint(6500, -40));
    // x = 6500 lies about 203 cells to the right, past the last column, yet the cells up to column
    // 199 must be painted. Row 1 shows that the stroke did not spill downwards.
    for (int x = 0; x < 200; ++x) {
        ASSERT_EQ(State().TMap(x, 0), (TextureCell{5, 2})) << x;
        ASSERT_EQ(State().TMap(x, 1), (TextureCell{0, 0})) << x;
    }
    const auto painted = std::make_unique<TextureGrid>(State().TMap);

    // A move without the button paints nothing.
    QMouseEvent hover(QEvent::MouseMove, QPointF(200, 200), QPointF(200, 200), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the grid can be compared right away.
    QApplication::sendEvent(window->picTexture, &hover);
    EXPECT_EQ(State().TMap, *painted);

    ASSERT_TRUE(window->mnuEditUndo->isEnabled());
    window->mnuEditUndo->trigger();
    EXPECT_EQ(State().TMap, *before);
    // Pixel (40, 10) is in cell (1, 0), which is back to slot 0. That slot has no set loaded, so
    // the view shows the slot's flat colour.
    EXPECT_EQ(window->picTexture->Point(40, 10),
              Platform::ToolUi::PictureArea::ToPacked(QColor(255, 224, 192)));
    // One undo used up the whole history: the drag of several move events was recorded as a single
    // step.
    EXPECT_FALSE(window->mnuEditUndo->isEnabled());
    window->mnuEditRedo->trigger();
    EXPECT_EQ(State().TMap, *painted);
}

TEST_F(WindowTest, UndoMidStrokeEndsTheStrokeFirst) {
    QTest::mouseClick(window->picBlox[1], Qt::LeftButton, {}, QPoint(5, 5));
    // Paints cell (5, 5), since 170 / 32 = 5. This earlier step must survive the undo below, which
    // may take back only the stroke in progress.
    QTest::mouseClick(window->picTexture, Qt::LeftButton, {}, QPoint(170, 170));  // one step
    QTest::mousePress(window->picTexture, Qt::LeftButton, {}, QPoint(16, 16));
    DragTo(window->picTexture, QPoint(48, 16));
    // The unfinished stroke has to be closed and recorded before the undo runs. Otherwise the undo
    // would take back the click at (5, 5) and leave the half-drawn stroke on the map.
    window->mnuEditUndo->trigger();  // Ctrl+Z with the button still held
    EXPECT_EQ(State().TMap(0, 0), (TextureCell{0, 0}));
    EXPECT_EQ(State().TMap(1, 0), (TextureCell{0, 0}));
    DragTo(window->picTexture, QPoint(80, 16));  // the stroke is over: nothing more is painted
    QTest::mouseRelease(window->picTexture, Qt::LeftButton, {}, QPoint(80, 16));
    EXPECT_EQ(State().TMap(2, 0), (TextureCell{0, 0}));
    EXPECT_EQ(State().TMap(5, 5), (TextureCell{1, 0}));  // the stroke before stays
    // Redo brings back the stroke as far as it had come when undo ended it: cell (1, 0) returns,
    // while cell (2, 0), dragged over afterwards, stays empty.
    window->mnuEditRedo->trigger();
    EXPECT_EQ(State().TMap(1, 0), (TextureCell{1, 0}));
    EXPECT_EQ(State().TMap(2, 0), (TextureCell{0, 0}));
}

TEST_F(WindowTest, ReadoutShowsTheCellUnderThePointer) {
    // One letter for each of the 200 x 200 cells, with 'A' as level 0.
    std::string heights(40000, 'A');
    // Heights are stored column by column, so the index is x * 200 + y, here 11067. 'M' is 12
    // letters after 'A'. Unequal coordinates make a swap of x and y show up.
    heights[200 * 55 + 67] = 'M';  // cell (55, 67): level 12
    WriteBytes(dir / "h.hmp", heights);
    Answer(Path("h.hmp"));
    window->mnuFileImportHMap->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Height Map Loaded successfully");
    EXPECT_EQ(shown[0].title, "tilewright");
    EXPECT_EQ(asked[0].title, "Select a height map to load...");
    EXPECT_EQ(asked[0].fileMode, QFileDialog::ExistingFile);
    State().TMap(55, 67) = TextureCell{1, 3};
    ScrollTo(50, 60);
    // The pixel is (163, 255), which is 5 cells right and 7 down from the view's origin (50, 60),
    // so the cell is (55, 67).
    QTest::mouseMove(window->picTexture, QPoint(5 * 32 + 3, 7 * 32 + 31));
    EXPECT_EQ(window->lblX->text(), "X=55");
    EXPECT_EQ(window->lblY->text(), "Y=67");
    EXPECT_EQ(window->lblH->text(), "H=12");
    // The label gives the tile row first and then the slot counted from 1, so TextureCell{1, 3}
    // reads "3 [2]".
    EXPECT_EQ(window->lblT->text(), "T=3 [2]");
    // Beyond the grid the height and texture labels keep their text.
    ScrollTo(190, 190);
    QTest::mousePress(window->picTexture, Qt::RightButton, {}, QPoint(5, 5));
    // 362 / 32 = 11, so the pointer is over column 190 + 11 = 201, outside both grids. The right
    // button is held so that the drag moves the readout without painting.
    DragTo(window->picTexture, QPoint(362, 5), Qt::RightButton);
    EXPECT_EQ(window->lblX->text(), "X=201");
    EXPECT_EQ(window->lblH->text(), "H=12");
    EXPECT_EQ(window->lblT->text(), "T=3 [2]");
    // 330 / 32 = 10 puts the pointer on column 200, one past the last texture column but still
    // within the heights.
    DragTo(window->picTexture, QPoint(330, 5), Qt::RightButton);
    QTest::mouseRelease(window->picTexture, Qt::RightButton, {}, QPoint(330, 5));
    EXPECT_EQ(window->lblX->text(), "X=200");
    EXPECT_EQ(window->lblH->text(), "H=0");      // row and column 200 have heights
    EXPECT_EQ(window->lblT->text(), "T=3 [2]");  // but no texture
    // The right press landed on cell (190, 190), which must stay unpainted.
    EXPECT_EQ(State().TMap(190, 190), (TextureCell{0, 0}));
}

TEST_F(WindowTest, LoadedSetNameIsExportedWithoutItsFolder) {
    std::filesystem::create_directories(dir / "elsewhere");
    WriteTextureSet(dir / "elsewhere" / "three.bmp", 2);
    Answer(Path("elsewhere/three.bmp"));
    window->mnuOptionsLoadSet[2]->trigger();
    ASSERT_EQ(asked.size(), 1u);
    // The dialog title counts slots from 0, unlike the menu entry "Set 3" that opened it.
    EXPECT_EQ(asked[0].title, "Select a texture set for Slot 2");
    EXPECT_EQ(asked[0].mode, QFileDialog::AcceptOpen);
    EXPECT_TRUE(asked[0].filters.first().startsWith("Windows Bitmaps"))
        << asked[0].filters.first().toStdString();
    // Both sides are compared as QDir, so a difference in spelling such as a trailing separator
    // does not matter.
    EXPECT_EQ(QDir(asked[0].directory), QDir(Path("")));
    EXPECT_EQ(window->picBlox[2]->Point(0, 32 * 7), Packed(TileColor(2, 7)));
    EXPECT_EQ(window->picTexture->Point(5, 5), 0);  // the view is not redrawn

    // A set outside textures/ is loaded after the question (answered Yes here).
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, QMessageBox::Question);
    EXPECT_TRUE(shown[0].text.contains("not in the textures folder"))
        << shown[0].text.toStdString();

    Answer(Path("out.tmp"));
    window->mnuFileExportTMap->trigger();
    EXPECT_EQ(asked[1].title, "Select a location for the texture map");
    EXPECT_EQ(asked[1].mode, QFileDialog::AcceptSave);
    const std::string bytes = ReadBytes(dir / "out.tmp");
    // The file starts with the seven set names, each closed by a bar. Slots 0 and 1 are empty and
    // give two bars, then comes slot 2's name with its bar, then four more bars: 2 + 9 + 1 + 4 =
    // 16 characters. The folder "elsewhere" must not appear.
    EXPECT_EQ(bytes.substr(0, 16), "||three.bmp|||||");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "Texture Map Successfully Saved as '" + Path("out.tmp") + "'");
    EXPECT_EQ(shown[1].title, "Result");
    EXPECT_EQ(shown[1].icon, QMessageBox::Information);
}

TEST_F(WindowTest, SetWhoseNameCannotBeStoredIsRefused) {
    // The file holds a proper texture set, so the comma in its name is the reason for the refusal.
    // The slot must keep its empty name.
    WriteTextureSet(dir / "a,b.bmp", 1);
    Answer(Path("a,b.bmp"));
    window->mnuOptionsLoadSet[1]->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(State().TSetName[1], "");
    // Here the name would do but the content is no picture. The message has to name the file, and
    // the slot again stays as it was.
    WriteBytes(dir / "junk.bmp", "not a picture");
    Answer(Path("junk.bmp"));
    window->mnuOptionsLoadSet[1]->trigger();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.contains("junk.bmp"));
    EXPECT_EQ(State().TSetName[1], "");
}

TEST_F(WindowTest, NewMapAsksThenExportsAnEmptyMap) {
    LoadSet(0, "s.bmp");
    // y = 70 falls in row 2, so the brush is tile 2 of slot 0 and the next click puts it on cell
    // (0, 0).
    QTest::mouseClick(window->picBlox[0], Qt::LeftButton, {}, QPoint(3, 70));
    QTest::mouseClick(window->picTexture, Qt::LeftButton, {}, QPoint(3, 3));
    reply = QMessageBox::No;
    // Answering No must leave the painted cell alone; only the Yes further down resets the brush
    // row, the set names and the strips.
    window->mnuFileNew->trigger();
    EXPECT_EQ(shown.back().text,
              "This action cannot be undone; are you sure you wish to start a new map?");
    EXPECT_EQ(shown.back().title, "Confirm");
    EXPECT_EQ(State().TMap(0, 0), (TextureCell{0, 2}));
    reply = QMessageBox::Yes;
    window->mnuFileNew->trigger();
    EXPECT_EQ(State().CurTexY, 0);
    EXPECT_EQ(State().TSetName[0], "");
    EXPECT_EQ(window->picBlox[0]->Point(3, 3),
              Platform::ToolUi::PictureArea::ToPacked(QColor(255, 224, 192)));
    Answer(Path("new.tmp"));
    window->mnuFileExportTMap->trigger();
    // An empty map is seven bars for seven empty names, followed by two letters for each of the
    // 40000 cells, with 'A' standing for zero.
    EXPECT_EQ(ReadBytes(dir / "new.tmp"), "|||||||" + std::string(80000, 'A'));

    window->mnuEditUndo->trigger();  // the new map is undone, sets and all
    EXPECT_EQ(State().TMap(0, 0), (TextureCell{0, 2}));
    EXPECT_EQ(State().TSetName[0], "s.bmp");
    // The undo restores the strip's picture along with the set's name: y = 70 shows tile 2 again
    // rather than the empty slot's colour.
    EXPECT_EQ(window->picBlox[0]->Point(3, 70), Packed(TileColor(0, 2)));
}

TEST_F(WindowTest, ClearAsksAndFillsWithTheBrush) {
    // y = 40 is row 1, so the brush is tile 1 of slot 3.
    QTest::mouseClick(window->picBlox[3], Qt::LeftButton, {}, QPoint(3, 40));
    reply = QMessageBox::No;
    window->mnuOptionsClear->trigger();
    EXPECT_EQ(shown.back().text,
              "Are you sure you want to clear all of the texture map with the selected texture?");
    EXPECT_EQ(State().TMap(7, 7), (TextureCell{0, 0}));
    reply = QMessageBox::Yes;
    window->mnuOptionsClear->trigger();
    EXPECT_EQ(State().TMap(7, 7), (TextureCell{3, 1}));
    EXPECT_EQ(State().TMap(199, 0), (TextureCell{3, 1}));
    // Slot 3 has no set loaded, so the cleared view shows that slot's flat colour.
    EXPECT_EQ(window->picTexture->Point(300, 300),
              Platform::ToolUi::PictureArea::ToPacked(QColor(192, 192, 255)));
    // The 40000 changed cells go back with a single undo.
    window->mnuEditUndo->trigger();
    EXPECT_EQ(State().TMap(199, 0), (TextureCell{0, 0}));
}

TEST_F(WindowTest, ImportWhileScrolledShowsTheTilesAndLoadsTheSets) {
    // The set is placed in the textures folder because an imported map names its sets without a
    // folder and they are looked up there.
    WriteTextureSet(dir / "textures" / "tw-one.bmp", 1);
    auto source = std::make_unique<EditorState>();
    // Three cases in one map: slot 1 names a set that exists, slot 3 one that is missing, and slot
    // 4 a path instead of a bare file name.
    source->TSetName = {"", "tw-one.bmp", "", "tw-none.bmp", "../tw-one.bmp", "", ""};
    source->TMap(55, 65) = TextureCell{1, 4};
    const Base::Status saved = ExportTextureMap(*source, dir / "in.tmp");
    ASSERT_TRUE(saved) << saved.text;

    ScrollTo(50, 60);
    QTest::mouseClick(window->picBlox[6], Qt::LeftButton, {}, QPoint(3, 250));
    Answer(Path("in.tmp"));
    window->mnuFileImportTMap->trigger();
    EXPECT_EQ(asked[0].title, "Select a texture map to load...");
    EXPECT_TRUE(asked[0].filters.first().startsWith("Compiled Texture maps"));
    // The names are taken over from the file even where the set itself could not be loaded, so
    // slots 3 and 4 keep theirs.
    EXPECT_EQ(State().TSetName, source->TSetName);
    EXPECT_EQ(State().TMap, source->TMap);
    EXPECT_EQ(State().ViewX, 50);
    EXPECT_EQ(State().CurTSet, 6);  // the brush stays
    // Cell (55, 65) seen from the origin (50, 60) is 5 cells right and 5 down, so pixel 161 on
    // both axes lies just inside it. The import has to redraw at the current scroll position.
    EXPECT_EQ(window->picTexture->Point(5 * 32 + 1, 5 * 32 + 1), Packed(TileColor(1, 4)));
    EXPECT_EQ(window->picBlox[3]->Point(1, 1),
              Platform::ToolUi::PictureArea::ToPacked(QColor(192, 192, 255)));
    // Both failed sets are reported together in one box, and the message that the map was loaded
    // follows it. Sets that cannot be loaded do not stop the import.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(shown[0].text.contains("tw-none.bmp")) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains("../tw-one.bmp: not a file name alone"))
        << shown[0].text.toStdString();
    EXPECT_EQ(window->picBlox[4]->Point(1, 1),
              Platform::ToolUi::PictureArea::ToPacked(QColor(255, 192, 255)));
    EXPECT_EQ(shown[1].text, "Level Loaded Successfully");
    EXPECT_EQ(shown[1].title, "tilewright");
    EXPECT_EQ(shown[1].icon, QMessageBox::NoIcon);
}

TEST_F(WindowTest, RefusedImportLeavesTheMapAsItWas) {
    LoadSet(0, "mine.bmp");
    QTest::mouseClick(window->picTexture, Qt::LeftButton, {}, QPoint(40, 40));
    const auto before = std::make_unique<TextureGrid>(State().TMap);
    std::string bad = "x.bmp|||||||" + std::string(80000, 'A');
    // The header "x.bmp" with seven bars takes 12 bytes. Cells follow column by column at two
    // letters each, so cell (4, 2) is number 802 and starts at byte 12 + 1604 = 1616. The 'Z'
    // there is a value the import does not accept.
    bad[12 + 2 * (200 * 4 + 2)] = 'Z';
    WriteBytes(dir / "bad.tmp", bad);
    Answer(Path("bad.tmp"));
    window->mnuFileImportTMap->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(shown[0].text.contains("cell (4, 2)")) << shown[0].text.toStdString();
    // The map, the set name and the strip's picture are all checked, because a file refused
    // partway through must not have replaced some of them already.
    EXPECT_EQ(State().TMap, *before);
    EXPECT_EQ(State().TSetName[0], "mine.bmp");
    EXPECT_EQ(window->picBlox[0]->Point(1, 1), Packed(TileColor(0, 0)));
}

TEST_F(WindowTest, CancelledDialogsChangeNothing) {
    State().TMap(1, 1) = TextureCell{2, 2};
    // No path has been given through Answer, so each command's file dialog ends as cancelled.
    for (QAction* command : {window->mnuFileImportTMap, window->mnuFileExportTMap,
                             window->mnuFileImportHMap, window->mnuOptionsLoadSet[0]}) {
        command->trigger();
    }
    EXPECT_EQ(asked.size(), 4u);
    // Cancelling is not an error: no message box may follow it.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(State().TMap(1, 1), (TextureCell{2, 2}));
    EXPECT_EQ(State().TSetName[0], "");
}

TEST_F(WindowTest, AboutAndQuit) {
    window->mnuHelpAbout->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "About");
    EXPECT_EQ(shown[0].icon, QMessageBox::Information);
    // Lines are separated by a lone carriage return, without line feeds, so the text is split at
    // '\r'.
    const QStringList lines = shown[0].text.split('\r');
    EXPECT_FALSE(shown[0].text.contains('\n'));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "Brassvolt: Texture Map designed");
    EXPECT_EQ(lines[1], "Version: 1.2.7");
    // The box shows exactly what the static AboutText returns. The version test at the end relies
    // on that, as it reads the text without opening a window.
    EXPECT_EQ(shown[0].text, frmTMap::AboutText());
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[8], "");
}

// The window keeps a saved state: the title says when there are unsaved changes, and Quit
// and the close box ask only then.
TEST_F(WindowTest, QuitAndCloseAskOnlyWhenChangesAreUnsaved) {
    const QString clean = "Brassvolt Texture Map Editor";
    const QString changed = "Brassvolt Texture Map Editor - unsaved changes";
    const QString question =
        "The texture map has changes that are not exported.\n\nAre you sure you want to Quit?";
    EXPECT_EQ(window->windowTitle(), clean);
    EXPECT_FALSE(window->HasUnsavedChanges());

    // The brush and the cell are both tile 0 of slot 0, so the click alters nothing and the title
    // must stay clean.
    QTest::mouseClick(window->picTexture, Qt::LeftButton, {}, QPoint(40, 40));  // same tile
    EXPECT_EQ(window->windowTitle(), clean);
    LoadSet(1, "tw-a.bmp");  // the set's name is part of the map
    EXPECT_EQ(window->windowTitle(), changed);
    QTest::mouseClick(window->picBlox[1], Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(window->picTexture, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_TRUE(window->HasUnsavedChanges());
    // The Quit entry and the window's own close have to ask the same question, so both run through
    // the same checks.
    for (const auto& close : std::vector<std::function<void()>>{
             [this] { window->mnuFileQuit->trigger(); }, [this] { window->close(); }}) {
        // Emptied on each pass so that exactly one box is counted for each way of closing.
        shown.clear();
        reply = QMessageBox::No;
        close();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, question);
        EXPECT_EQ(shown[0].title, "Quit?");
        EXPECT_TRUE(window->isVisible());
    }
    // Exported: nothing is lost by quitting, so nothing is asked; an undo brings changes back.
    shown.clear();
    Answer(Path("saved.tmp"));
    window->mnuFileExportTMap->trigger();
    EXPECT_EQ(window->windowTitle(), clean);
    // Undoing past the exported state counts as a change, and the redo below returns to that state
    // and makes the title clean again. The mark therefore follows the map's state and not merely
    // whether an edit was made since the export.
    window->mnuEditUndo->trigger();
    EXPECT_EQ(window->windowTitle(), changed);
    window->mnuEditRedo->trigger();
    EXPECT_EQ(window->windowTitle(), clean);
    shown.clear();
    window->mnuFileQuit->trigger();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(window->isVisible());

    // Yes on the question closes the window with its changes.
    window->show();
    // Closing only hid the window, so it can be shown and closed again. The cell is written
    // straight into the state, without a command or an undo step, and the close must still notice
    // the change.
    State().TMap(3, 3) = TextureCell{2, 2};
    reply = QMessageBox::Yes;
    window->close();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(window->isVisible());
}

// A plain TEST, since no window is needed. The expected version is taken from the About text
// itself, so the two cannot drift apart unnoticed and no second copy of the number has to be kept
// here.
TEST(TilewrightVersion, VersionOptionPrintsTheAboutBoxVersion) {
    Testing::ExpectVersionLines(
        BRASSVOLT_PROGRAM_DIR,
        {{"tilewright", Testing::AboutVersion(frmTMap::AboutText().toStdString())}});
}

}  // namespace
