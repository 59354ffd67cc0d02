// The light map generator's windows: layout, lights, files and the two compiles.

#include "LightMap/tests/LMapGenWindowFixture.h"

#include "Formats/LightMapFile.h"
#include "Formats/PackedRgb.h"

#include "testing/VersionLine.h"

#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QTest>

#include <set>
#include <string>

namespace LightMap::Tests {

namespace {

// Drives the generator's window the way a user does, through its menus, lists, buttons and
// swatches, and checks the lights, height map, preview and files that result. The dialogs are
// answered from queues: a test first calls Pick, Choose or Cancel, or sets the answer, and only
// then triggers the action that opens the dialog. Message boxes are collected in messages, so a
// test that counts them clears the list between steps. The preview shows the 200 by 200 cells as 2
// by 2 pixels each, which is why pixel coordinates are twice the cell's.
TEST_F(LMapGenWindow, IsLaidOutAsTheToolAlwaysWas) {
    EXPECT_EQ(window.windowTitle(), "Brassvolt: Light Map Generator");
    EXPECT_EQ(window.font().family(), "Verdana");
    EXPECT_DOUBLE_EQ(window.font().pointSizeF(), 8.25);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());  // fixed size
    EXPECT_FALSE(window.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.picLMap->Image().size(), QSize(400, 400));
    EXPECT_EQ(window.picLMap->Point(200, 200), 0);

    const struct {
        QComboBox* list;
        int count;
    } lists[] = {{window.cmbSrcX, 200},
                 {window.cmbSrcY, 200},
                 {window.cmbSrcZ, 200},
                 {window.cmbRange, 1000}};
    for (const auto& l : lists) {
        EXPECT_EQ(l.list->count(), l.count);
        EXPECT_EQ(l.list->currentText(), "0");
        EXPECT_TRUE(l.list->isEditable());  // a number can be typed as well as picked
        EXPECT_EQ(l.list->itemText(l.count - 1), QString::number(l.count - 1));
    }
    EXPECT_EQ(window.cmbLight->count(), 0);
    EXPECT_FALSE(window.cmbLight->isEditable());
    EXPECT_EQ(window.cmdNew->text(), "&New");
    EXPECT_EQ(window.cmdDelete->text(), "&Delete");
    EXPECT_EQ(window.picSource->Value(), kButtonFaceColourCode);
    EXPECT_EQ(window.PicDest->Value(), kButtonFaceColourCode);
    EXPECT_EQ(window.picSource->BackColor(), window.palette().color(QPalette::Button));

    QStringList menus;
    for (QAction* menu : window.menuBar()->actions()) {
        QStringList entries;
        for (QAction* entry : menu->menu()->actions()) {
            entries << (entry->isSeparator() ? QStringLiteral("-") : entry->text()) +
                           (entry->shortcut().isEmpty() ? QString()
                                                        : "[" + entry->shortcut().toString() + "]");
        }
        menus << menu->text() + ": " + entries.join(", ");
    }
    EXPECT_EQ(menus,
              (QStringList{"&File: Import &Height Map, Import &Light Map, -, &Open Lights..., "
                           "&Save Lights..., Open &Texture Map..., -, &Quit[Ctrl+Q]",
                           "&Edit: &Undo[Ctrl+Z], &Redo[Ctrl+Y]",
                           "&Compiler: &Compile Light Map[F5], Compile &Light Map v2[F6], "
                           "&Set Ambient Lighting Value[F7]",
                           "&Help: &About[Ctrl+A]"}));
}

TEST_F(LMapGenWindow, DeletingLightTwoOfThreeLeavesOneAndThreeWithThreeSelected) {
    for (int i = 0; i < 3; ++i) window.cmdNew->click();
    ASSERT_EQ(window.cmbLight->count(), 3);
    // Each new light is selected as soon as it is made, so after three clicks the third one is
    // current.
    EXPECT_EQ(window.cmbLight->currentText(), "Light 3");
    window.cmbLight->setCurrentIndex(1);
    window.cmdDelete->click();

    ASSERT_EQ(window.cmbLight->count(), 2);
    EXPECT_EQ(window.cmbLight->itemText(0), "Light 1");
    EXPECT_EQ(window.cmbLight->itemText(1), "Light 3");
    EXPECT_EQ(window.cmbLight->currentText(), "Light 3");
    // The third light is now entry 1 of the list but still index 2 of Lights(): a deleted light
    // keeps its slot and is only disabled. An edit that used the list position as the index would
    // land on the deleted light.
    window.cmbSrcX->setCurrentIndex(42);
    window.cmbRange->setCurrentIndex(500);
    EXPECT_EQ(window.Lights()[2].X, 42);
    EXPECT_EQ(window.Lights()[2].Range, 500);
    EXPECT_EQ(window.Lights()[0].X, 0);
    EXPECT_FALSE(window.Lights()[1].Enabled);

    // Numbers are never reused.
    window.cmdNew->click();
    EXPECT_EQ(window.cmbLight->currentText(), "Light 4");
    // The count includes the deleted light, which is what keeps the next number free of clashes:
    // three slots, so the new one is 4.
    EXPECT_EQ(window.LightCount(), 4);
    // Selecting an entry shows that light's values.
    window.cmbLight->setCurrentIndex(1);
    EXPECT_EQ(window.cmbSrcX->currentIndex(), 42);
    EXPECT_EQ(window.cmbRange->currentIndex(), 500);
}

TEST_F(LMapGenWindow, TheNumberListsTakeATypedNumberAndStayListsOfTheirValues) {
    window.show();
    // Key presses and the focus change on Tab need a window that is really on screen, so the test
    // waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.cmdNew->click();
    // The order must match both arrays below, lists and fields, which are indexed with these
    // values.
    enum Field { X, Y, Z, Range };
    // The rows run in order on one light and build on each other: "abc" must leave 12 selected
    // because the row before it typed 12.
    const struct {
        Field field;
        const char* typed;
        Qt::Key end;
        int selected;
    } cases[] = {
        {Range, "80", Qt::Key_Return, 80},  // not 801, the first entry starting with 80
        {Range, "8", Qt::Key_Enter, 8},
        {Range, "801", Qt::Key_Return, 801},
        {Range, "080", Qt::Key_Return, 80},
        {Range, "1000", Qt::Key_Return, 999},  // past the end: the last value
        {Range, "12", Qt::Key_Return, 12},
        {Range, "abc", Qt::Key_Return, 12},  // letters are not taken: the selection stays
        {X, "199", Qt::Key_Return, 199},
        {Y, "250", Qt::Key_Return, 199},
        {Z, "7", Qt::Key_Tab, 7},  // leaving the field takes the number too
        {X, "0", Qt::Key_Return, 0},
    };
    QComboBox* const lists[] = {window.cmbSrcX, window.cmbSrcY, window.cmbSrcZ, window.cmbRange};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QComboBox* list = lists[c.field];
        list->setFocus();
        // Selects the text already in the field, so what is typed next replaces it instead of
        // being added to it.
        QTest::keyClick(list->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(list->lineEdit(), c.typed);
        QTest::keyClick(list->lineEdit(), c.end);
        // Index and text are both checked, since an editable list can show a text that is not the
        // selected entry. For "1000" they must be 999 and "999".
        EXPECT_EQ(list->currentIndex(), c.selected);
        EXPECT_EQ(list->currentText(), QString::number(c.selected));
        const LightSource& light = window.Lights()[0];
        // Read again from the window for each row, to show that the typed number reached the light
        // and not only the list.
        const int fields[] = {light.X, light.Y, light.Z, light.Range};
        EXPECT_EQ(fields[c.field], c.selected);
        // An editable QComboBox by default adds a text entered with Return as a new entry. That
        // would break the rule that an entry's index is its number.
        EXPECT_EQ(list->count(), c.field == Range ? 1000 : 200);  // no entry was added
    }
    EXPECT_EQ(window.cmbRange->itemText(80), "80");
    EXPECT_EQ(window.cmbRange->itemText(999), "999");
}

// Without a mouse: Tab reaches each swatch, and Space or Enter opens its colour dialog.
TEST_F(LMapGenWindow, SwatchesTakeTheFocusAndOpenTheColourDialogOnSpaceOrEnter) {
    // The swatches set the colours of the selected light, so there has to be one for the checks on
    // Lights()[0].
    window.cmdNew->click();
    const struct {
        ColourSwatch* swatch;
        Qt::Key key;
        QColor colour;
    } rows[] = {{window.picSource, Qt::Key_Space, QColor(10, 20, 30)},
                {window.PicDest, Qt::Key_Return, QColor(200, 100, 50)},
                {window.picSource, Qt::Key_Enter, QColor(7, 8, 9)}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.swatch->focusPolicy(), Qt::StrongFocus);
        row.swatch->setFocus();
        // The colour has to be waiting before the key is pressed, because the dialog is opened and
        // answered within keyClick.
        Pick(row.colour);
        QTest::keyClick(row.swatch, row.key);
        EXPECT_EQ(row.swatch->Value(),
                  Formats::PackRGB(row.colour.red(), row.colour.green(), row.colour.blue()));
    }
    // The first swatch was used twice, so the start colour is that of the third row, 7, and not
    // the 10 of the first.
    EXPECT_EQ(window.Lights()[0].StartR, 7);
    EXPECT_EQ(window.Lights()[0].EndR, 200);
    // Another key opens nothing: the colour waiting for a dialog is still waiting.
    Pick(QColor(1, 1, 1));
    QTest::keyClick(window.picSource, Qt::Key_A);
    EXPECT_EQ(colours.size(), 1U);
    EXPECT_EQ(window.picSource->Value(), Formats::PackRGB(7, 8, 9));
}

TEST_F(LMapGenWindow, ALightMadeBeforeAnyColourPickTakes15And1And1) {
    window.cmdNew->click();
    const LightSource& light = window.Lights()[0];
    EXPECT_EQ((std::array<int, 6>{light.StartR, light.StartG, light.StartB, light.EndR, light.EndG,
                                  light.EndB}),
              (std::array<int, 6>{15, 1, 1, 15, 1, 1}));
}

TEST_F(LMapGenWindow, SwatchesAndAmbientTakeThePickedColourAndKeepTheirsOnCancel) {
    window.cmdNew->click();
    // One colour is queued for each click. The first goes to the start colour through picSource,
    // the second to the end colour through PicDest.
    Pick(QColor(10, 20, 30));
    Click(window.picSource);
    Pick(QColor(200, 100, 50));
    Click(window.PicDest);
    const LightSource& light = window.Lights()[0];
    EXPECT_EQ((std::array<int, 6>{light.StartR, light.StartG, light.StartB, light.EndR, light.EndG,
                                  light.EndB}),
              (std::array<int, 6>{10, 20, 30, 200, 100, 50}));
    EXPECT_EQ(window.picSource->Value(), Formats::PackRGB(10, 20, 30));

    // An empty entry stands for a dialog the user cancelled: both the light and the swatch must
    // keep 10, 20, 30.
    colours.push_back(std::nullopt);
    Click(window.picSource);
    EXPECT_EQ(window.Lights()[0].StartR, 10);
    EXPECT_EQ(window.picSource->Value(), Formats::PackRGB(10, 20, 30));

    Pick(QColor(1, 2, 3));
    window.mnuCompilerAmbient->trigger();
    EXPECT_EQ(window.AmbientColour(), Formats::PackRGB(1, 2, 3));
    colours.push_back(std::nullopt);
    window.mnuCompilerAmbient->trigger();
    EXPECT_EQ(window.AmbientColour(), Formats::PackRGB(1, 2, 3));
}

TEST_F(LMapGenWindow, ImportsAWholeHeightMapAndRefusesAShortOne) {
    // One byte for each of the 200 by 200 cells, with no header. A byte's level is its distance
    // from 'A', so 'A' is level 0 and 'M', twelve letters on, is level 12.
    std::string full(40000, 'A');
    full[Formats::CellIndex(10, 4)] = 'M';  // level 12
    Testing::WriteBytes(dir / "full.hmp", full);
    Choose(dir / "full.hmp");
    window.mnuFileImportHMap->trigger();
    ASSERT_EQ(fileDialogs.size(), 1U);
    EXPECT_EQ(fileDialogs[0].title, "Import Existing Height Map");
    ASSERT_EQ(fileDialogs[0].filters.size(), 1);
    EXPECT_TRUE(fileDialogs[0].filters[0].startsWith("Compiled Height Maps (*.hmp) (*.hmp"));
    EXPECT_EQ(fileDialogs[0].fileMode, QFileDialog::ExistingFile);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].text, "Import Successful");
    EXPECT_EQ(window.Engine().HMap.At(10, 4), 12.0f);

    // Two pixels make one cell, rounded down: pixel 21, 9 lies in cell 10, 4, and the last pixel
    // 399 in cell 199.
    MoveMouse(window.picLMap, 21, 9);
    EXPECT_EQ(window.StatBar->currentMessage(), "Coordinates: 10,4   Height: 12");
    MoveMouse(window.picLMap, 399, 399);
    EXPECT_EQ(window.StatBar->currentMessage(), "Coordinates: 199,199   Height: 0");

    // A short file and a whole one with a code below "A" are refused by name, as tilewright and
    // the command line refuse them, and no height changes.
    std::string belowA(40000, 'C');
    // A whole file with a single bad byte. The message has to name its cell, which is the reason
    // text of the second row.
    belowA[Formats::CellIndex(0, 7)] = '!';
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } refused[] = {{"short.hmp", std::string(100, 'C'), "short"}, {"belowA.hmp", belowA, "(0, 7)"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        messages.clear();
        Testing::WriteBytes(dir / r.name, r.bytes);
        Choose(dir / r.name);
        window.mnuFileImportHMap->trigger();
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_EQ(messages[0].title, "Import Error");
        EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(messages[0].text.contains(r.name)) << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(r.reason)) << messages[0].text.toStdString();
        // Both refused files are filled with 'C', level 2. A loader that stored heights before it
        // had checked the whole file could leave a 2 here, or overwrite the 12 at cell 10, 4.
        EXPECT_EQ(window.Engine().HMap.At(0, 6), 0.0f);
        EXPECT_EQ(window.Engine().HMap.At(10, 4), 12.0f);
    }
    messages.clear();

    // Cancelling shows nothing and changes nothing.
    Cancel();
    window.mnuFileImportHMap->trigger();
    EXPECT_EQ(messages.size(), 0U);
    EXPECT_EQ(window.Engine().HMap.At(10, 4), 12.0f);
}

TEST_F(LMapGenWindow, ShowsAnImportedHeightMapInGreyByHeightUntilSomethingIsLit) {
    // Level and the grey its cell shows: contourist's level * 10, at most 255.
    const struct {
        // 12 gives 120, while 26 would give 260 and is held at 255. Level 190 makes the byte 255,
        // the highest there is, so the loader must not treat bytes as signed: as a negative number
        // it would fall below 'A'.
        int x, y, level, grey;
    } cells[] = {{0, 0, 0, 0},    {10, 4, 12, 120},    {199, 0, 26, 255},
                 {0, 199, 7, 70}, {199, 199, 30, 255}, {100, 100, 190, 255}};
    std::string bytes(40000, 'A' + 3);  // level 3 elsewhere
    for (const auto& c : cells)
        bytes[Formats::CellIndex(c.x, c.y)] = static_cast<char>('A' + c.level);
    Testing::WriteBytes(dir / "hills.hmp", bytes);
    Choose(dir / "hills.hmp");
    window.mnuFileImportHMap->trigger();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].text, "Import Successful");
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y);
        // Visits the four pixels of the cell: k % 2 steps across and k / 2 steps down, so all of
        // them must carry the same grey.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(window.picLMap->Point(2 * c.x + k % 2, 2 * c.y + k / 2),
                      Formats::PackRGB(c.grey, c.grey, c.grey));
        }
    }
    // Pixel 50, 50 is in cell 25, 25, which the table does not set, so it shows the background's
    // level 3 as 30.
    EXPECT_EQ(window.picLMap->Point(50, 50), Formats::PackRGB(30, 30, 30));

    // A short file is refused, and the picture keeps showing the heights it showed.
    Testing::WriteBytes(dir / "short.hmp", std::string(200, 'A' + 20));
    Choose(dir / "short.hmp");
    window.mnuFileImportHMap->trigger();
    EXPECT_EQ(window.picLMap->Point(0, 2 * 199), Formats::PackRGB(70, 70, 70));
    EXPECT_EQ(window.picLMap->Point(2, 0), Formats::PackRGB(30, 30, 30));
    EXPECT_EQ(window.picLMap->Point(2 * 10, 2 * 4 + 1), Formats::PackRGB(120, 120, 120));
}

TEST_F(LMapGenWindow, VersionOneDrawsItsPreviewRepaintsItsProgressAndStaysOpen) {
    AddLight(30, 40, 20, 60, Qt::red, Qt::red);
    AddLight(120, 60, 25, 80, Qt::green, Qt::black);
    AddLight(80, 160, 15, 50, Qt::blue, Qt::blue);

    // Every paint of a progress bar during the compile, with the value it showed.
    struct BarPaints : QObject {
        // A set, so repainting the same value twice counts once.
        std::set<int> values;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                if (auto* bar = qobject_cast<QProgressBar*>(watched)) values.insert(bar->value());
            }
            // Returning false passes the event on. With true the bars, and everything else in the
            // program, would stop handling their events.
            return false;
        }
    } paints;
    // Installed on the application and not on a bar, so it also sees the bars of a progress window
    // that does not exist until the compile opens it.
    qApp->installEventFilter(&paints);
    window.show();

    const auto out = dir / "v1.lmp";
    // A name left over from an earlier dialog. The responder below checks that it is gone by the
    // time the save dialog opens.
    window.CDialog.fileName = QStringLiteral("old-name.lmp");
    files.push_back(ToQString(out));
    // The dialog is inspected from inside its responder, because its title, filters and options
    // can be read only while it is open.
    Platform::ToolUi::CommonDialog::SetResponderForTests(
        [&](const QFileDialog& dialog) -> std::optional<QString> {
            EXPECT_EQ(dialog.windowTitle(), "Save LightMap");
            EXPECT_EQ(dialog.nameFilters(), QStringList{"LightMap Bitmaps, *.lmp (*.LMP *.lmp)"});
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_TRUE(window.CDialog.fileName.isEmpty());  // cleared first
            return ToQString(out);
        });
    window.mnuCompilerCompile->trigger();
    qApp->removeEventFilter(&paints);

    ASSERT_NE(window.LightLog(), nullptr);
    EXPECT_TRUE(window.LightLog()->isVisible());
    EXPECT_EQ(window.LightLog()->windowTitle(), "Compiling...");
    EXPECT_TRUE(window.LightLog()->lblTask->text().startsWith("Complete, Time Elapsed : "));
    EXPECT_EQ(window.LightLog()->ProgressBar2->value(), 100);
    // The set holds different values only, so this asks for more than 20 separate steps. A bar
    // that was painted just at the start and the end would give two.
    EXPECT_GT(paints.values.size(), 20U);  // the bars were repainted while they moved
    EXPECT_TRUE(messages.empty());

    std::vector<std::int32_t> colours;
    const Base::Status read =
        Formats::ReadLightMap(out, Formats::LightMapLayout::FourCorner, colours);
    ASSERT_TRUE(read) << read.text;
    // Looks up corner 0 of a cell, which the preview draws as the cell's upper left pixel. That is
    // why the loop below reads pixel 2x, 2y.
    const auto at = [&](int x, int y) {
        return colours[Formats::LightMapLineIndex(Formats::LightMapLayout::FourCorner, x, y, 0)];
    };
    // Each light shows in its own colour where it was put, on the file and on the preview.
    EXPECT_EQ(at(30, 40), Formats::PackRGB(255, 0, 0));
    // The ground is at height 0 and the light 25 above it, so the distance is 25 of a range of 80.
    // Green fades by that share: 255 * (1 - 25 / 80) = 175.3, stored as 175.
    EXPECT_EQ(at(120, 60), Formats::PackRGB(0, 175, 0));  // 25 of its 80 toward black
    EXPECT_EQ(at(80, 160), Formats::PackRGB(0, 0, 255));
    EXPECT_EQ(at(2, 2), 0);
    for (auto [x, y] : {std::pair{30, 40}, {120, 60}, {80, 160}, {2, 2}}) {
        EXPECT_EQ(window.picLMap->Point(2 * x, 2 * y), at(x, y));
    }
}

TEST_F(LMapGenWindow, VersionTwoSaysCompilationSuccessfulAndClosesItsProgress) {
    // With no lights made, the ambient colour alone decides every vertex, so the whole file can be
    // predicted.
    Pick(QColor(255, 0, 0));
    window.mnuCompilerAmbient->trigger();
    const auto out = dir / "v2.lmp";
    Choose(out);
    window.mnuCompilerCompileV2->trigger();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].text, "Compilation successful");
    EXPECT_EQ(window.LightLog(), nullptr);
    std::string expected;
    // Six vertices for each of 200 * 200 cells give 240000 lines. Red is the low byte of a packed
    // colour, so pure red is written as FF with no leading zeros.
    for (int i = 0; i < 240000; ++i) expected += "FF\r\n";
    // Compared inside EXPECT_TRUE so that a mismatch does not print two texts of 960000 bytes, as
    // EXPECT_EQ would try to.
    EXPECT_TRUE(Testing::ReadBytes(out) == expected);
    // It draws its preview too: the ambient red everywhere.
    for (auto [px, py] : {std::pair{10, 10}, {0, 0}, {399, 399}, {201, 37}}) {
        EXPECT_EQ(window.picLMap->Point(px, py), Formats::PackRGB(255, 0, 0));
    }
}

TEST_F(LMapGenWindow, ACompileThatCannotWriteItsFileSaysWhichFile) {
    const auto out = dir / "no-such-folder" / "x.lmp";
    Choose(out);
    window.mnuCompilerCompile->trigger();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].title, "Compile Error");
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(messages[0].text.contains(ToQString(out)));
    ASSERT_NE(window.LightLog(), nullptr);
    // The progress window stays open on the step that failed, which shows the compile got as far
    // as writing.
    EXPECT_EQ(window.LightLog()->lblTask->text(), "Saving File...");
}

// The files the window read stay the user's: a compile or a save of the lights onto one of
// them (by its name or through a link) is refused in a message box and the file is kept.
TEST_F(LMapGenWindow, ACompileOrSaveOntoAFileTheWindowReadIsRefusedAndKeepsIt) {
    const std::string heights(40000, 'C');
    Testing::WriteBytes(dir / "in.hmp", heights);
    Choose(dir / "in.hmp");
    window.mnuFileImportHMap->trigger();
    ASSERT_EQ(messages.size(), 1U);
    // The target is relative and so is looked up in the link's own folder, which makes it lead to
    // the height map beside it.
    std::filesystem::create_symlink("in.hmp", dir / "link.hmp");
    for (const auto& target : {dir / "in.hmp", dir / "link.hmp"}) {
        SCOPED_TRACE(target.string());
        messages.clear();
        Choose(target);
        window.mnuCompilerCompile->trigger();
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_EQ(messages[0].title, "Compile Error");
        EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(messages[0].text.contains("is the same file as the height map"))
            << messages[0].text.toStdString();
        // The refusal must come before the output is opened for writing, since opening it would
        // already have emptied the height map.
        EXPECT_EQ(Testing::ReadBytes(dir / "in.hmp"), heights);
    }
    messages.clear();
    // Saving the lights takes another path than compiling, so the same check is tried from that
    // menu as well.
    Choose(dir / "in.hmp");
    window.mnuFileSaveLights->trigger();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(messages[0].text.contains("is the same file as the height map"));
    EXPECT_EQ(Testing::ReadBytes(dir / "in.hmp"), heights);
}

TEST_F(LMapGenWindow, ImportsAFourCornerLightMapIntoThePreview) {
    std::vector<std::int32_t> values(160000);
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 200; ++y) {
            for (int k = 0; k < 4; ++k) {
                // Every corner gets a value of its own: x in red, y in green and the corner in
                // blue as 0, 60, 120 or 180. A swap of axes or corners therefore changes the
                // colour that is found.
                values[Formats::LightMapLineIndex(Formats::LightMapLayout::FourCorner, x, y, k)] =
                    Formats::PackRGB(x, y, 60 * k);
            }
        }
    }
    Testing::WriteBytes(dir / "in.lmp", Formats::EncodeLightMap(values));
    Choose(dir / "in.lmp");
    window.mnuFileImportLMap->trigger();
    EXPECT_EQ(fileDialogs.back().title, "Load LightMap");
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].title, "Warning");
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(
        messages[0].text,
        "Light map loaded Successfully.\nRestrictions:\n   • You will not be able to edit\n"
        "   • If you re-render the map data will be lost\n   • Height Data has not been loaded\n");
    // Pixel 15, 19 is odd both ways, so it is corner 3 of cell 7, 9 and has blue 180. The next
    // check has an even x and an odd y, corner 2, hence 120.
    EXPECT_EQ(window.picLMap->Point(2 * 7 + 1, 2 * 9 + 1), Formats::PackRGB(7, 9, 180));
    EXPECT_EQ(window.picLMap->Point(398, 399), Formats::PackRGB(199, 199, 120));

    Testing::WriteBytes(dir / "short.lmp", "FF\r\n0\r\n");
    Choose(dir / "short.lmp");
    window.mnuFileImportLMap->trigger();
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[1].title, "Data Error");
    EXPECT_EQ(messages[1].icon, QMessageBox::Critical);
    EXPECT_TRUE(
        messages[1].text.startsWith("Light map not loaded successfully\nError:\n   • 62\n   • "))
        << messages[1].text.toStdString();
    EXPECT_TRUE(messages[1].text.contains("short.lmp"));
    // Unlike a height map, a light map is stored as it is read: the first line, FF, has already
    // replaced the first corner with red 255 when the file runs out.
    EXPECT_EQ(window.Engine().QuadCells()[0].Colour[0], (std::array<std::uint8_t, 3>{255, 0, 0}));

    // A six-vertex file is taken four lines at a time without complaint: scrambled colours.
    std::vector<std::int32_t> six(240000);
    // Each value is its own vertex number within a group of six, so a value on the preview tells
    // which line it came from.
    for (std::size_t i = 0; i < six.size(); ++i) six[i] = static_cast<std::int32_t>(i % 6);
    Testing::WriteBytes(dir / "six.lmp", Formats::EncodeLightMap(six));
    Choose(dir / "six.lmp");
    window.mnuFileImportLMap->trigger();
    ASSERT_EQ(messages.size(), 3U);
    EXPECT_EQ(messages[2].title, "Warning");
    EXPECT_EQ(window.picLMap->Point(0, 2), 4);  // cell (0, 1) corner 0 takes line 5, a vertex 4

    // Compiling version 1 draws the whole preview again from the lights.
    Pick(QColor(0, 0, 40));
    window.mnuCompilerAmbient->trigger();
    Choose(dir / "after.lmp");
    window.mnuCompilerCompile->trigger();
    for (auto [px, py] : {std::pair{2, 0}, {15, 19}, {399, 399}}) {
        EXPECT_EQ(window.picLMap->Point(px, py), Formats::PackRGB(0, 0, 40));
    }
}

TEST_F(LMapGenWindow, ALightMapImportErrorNumberFollowsTheFailureNotTheWordsOfThePath) {
    // Each file sits in a folder named after some other failure's wording, which the message
    // repeats with the path; the number must still be the one of what actually went wrong.
    enum class Content { Missing, Folder, Bytes };
    struct Case {
        const char* folder;
        Content content;
        const char* bytes;
        int number;
    };
    // The folder names borrow the wording of failures other than the row's own. Expected are 53
    // for a missing file, 57 for a folder, 62 for a file that ends too soon and 6 for a value of
    // nine hex digits, which does not fit in 32 bits.
    const Case cases[] = {
        {"ends after", Content::Missing, "", 53},
        {"cannot be read", Content::Missing, "", 53},
        {"cannot be opened", Content::Bytes, "FF\r\n0\r\n", 62},
        {"cannot be read", Content::Bytes, "FF\r\n", 62},
        {"ends after", Content::Folder, "", 57},
        {"cannot be opened", Content::Folder, "", 57},
        {"ends after", Content::Bytes, "1FFFFFFFF\r\n", 6},
        {"cannot be opened", Content::Bytes, "0\r\n123456789\r\n", 6},
    };
    int n = 0;
    for (const auto& c : cases) {
        const auto folder = dir / c.folder;
        std::filesystem::create_directories(folder);
        // The counter keeps the names apart. Several rows share a folder, and without it a row
        // could meet the file or folder an earlier one left there.
        const auto file = folder / ("map" + std::to_string(++n) + ".lmp");
        if (c.content == Content::Folder) std::filesystem::create_directory(file);
        if (c.content == Content::Bytes) Testing::WriteBytes(file, c.bytes);
        SCOPED_TRACE(file.string());
        messages.clear();
        Choose(file);
        window.mnuFileImportLMap->trigger();
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_EQ(messages[0].title, "Data Error");
        // The line break and bullet after the number are part of the match, so an expected 6 is
        // not satisfied by 62.
        EXPECT_TRUE(messages[0].text.startsWith(
            QStringLiteral("Light map not loaded successfully\nError:\n   • %1\n   • ")
                .arg(c.number)))
            << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(QString::fromStdString(file.string())));
    }
}

TEST_F(LMapGenWindow, SavesAndOpensTheLightsRenumberingFromOne) {
    Pick(QColor(9, 8, 7));
    window.mnuCompilerAmbient->trigger();
    AddLight(1, 2, 3, 4, QColor(255, 0, 0), QColor(0, 0, 255));
    AddLight(5, 6, 7, 8, Qt::white, Qt::black);
    AddLight(9, 10, 11, 12, Qt::green, Qt::green);
    // Deletes the first light, so the file must hold the second and third only, and the numbering
    // on opening has to close the gap.
    window.cmbLight->setCurrentIndex(0);
    window.cmdDelete->click();
    Choose(dir / "lights.json");
    window.mnuFileSaveLights->trigger();
    EXPECT_TRUE(messages.empty());

    // A second window, so what it shows can come only from the file and not from lights still held
    // by the first.
    frmLMapGen other;
    Choose(dir / "lights.json");
    other.mnuFileOpenLights->trigger();
    EXPECT_EQ(other.AmbientColour(), Formats::PackRGB(9, 8, 7));
    ASSERT_EQ(other.cmbLight->count(), 2);
    EXPECT_EQ(other.cmbLight->itemText(0), "Light 1");
    EXPECT_EQ(other.cmbLight->currentText(), "Light 2");
    // The deleted light leaves no empty slot behind in the file: index 0 is the light made second,
    // with X 5.
    EXPECT_EQ(other.Lights()[0].X, 5);
    EXPECT_EQ(other.Lights()[1].Range, 12);
    // The last light is selected after opening, and the lists show its values: 9 is the X of the
    // third light made.
    EXPECT_EQ(other.cmbSrcX->currentIndex(), 9);

    // A bad file says what is wrong and keeps the lights there were.
    Testing::WriteBytes(dir / "bad.json", "{");
    Choose(dir / "bad.json");
    other.mnuFileOpenLights->trigger();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages[0].text.contains("bad.json"));
    // The file is refused as a whole before anything is replaced, so the two lights opened earlier
    // are still there.
    EXPECT_EQ(other.LightCount(), 2);
}

TEST_F(LMapGenWindow, QuitAsksFirstAndAboutShowsTheVersion) {
    window.show();
    // Set before the trigger, since the question is asked and answered while the action runs. No
    // must leave the window open.
    answer = QMessageBox::No;
    window.mnuFileQuit->trigger();
    EXPECT_EQ(messages.back().text, "Are you sure you want to quit?");
    EXPECT_EQ(messages.back().title, "Quit");
    EXPECT_TRUE(window.isVisible());
    answer = QMessageBox::Yes;
    window.mnuFileQuit->trigger();
    EXPECT_FALSE(window.isVisible());

    answer = QMessageBox::Ok;
    window.mnuHelpAbout->trigger();
    EXPECT_EQ(messages.back().title, "About this program");
    EXPECT_EQ(messages.back().icon, QMessageBox::Information);
    // The line breaks on both sides pin the whole line, so a longer version number that merely
    // starts the same would not match.
    EXPECT_TRUE(messages.back().text.contains("\n   Version: 4.1.8\n"));
}

TEST_F(LMapGenWindow, VersionOptionPrintsTheAboutBoxVersion) {
    answer = QMessageBox::Ok;
    window.mnuHelpAbout->trigger();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, frmLMapGen::AboutText());
    // The expected number is taken from the about text itself, so the program's version line and
    // the about box cannot drift apart unnoticed.
    Testing::ExpectVersionLines(
        BRASSVOLT_PROGRAM_DIR,
        {{"glowsmith", Testing::AboutVersion(frmLMapGen::AboutText().toStdString())}});
}

}  // namespace
}  // namespace LightMap::Tests
