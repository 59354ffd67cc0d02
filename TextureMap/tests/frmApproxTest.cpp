/*
 * Drives the dialog of gradient entries through its widgets and checks what reaches the editor's
 * state, the map, the undo command and the rules files. The helpers type, pick and click as a user
 * would, then read the table's editors back to compare them with State().entries. Those entries
 * belong to the editor window and not to the dialog, so tests can add some before opening it and
 * find them after it is gone. They count from 1 while table rows count from 0, and element 0 keeps
 * its default value. A file dialog takes its reply from a queue, so Answer has to come before the
 * click that opens it.
 */
#include "TextureMap/tests/WindowFixture.h"

#include "TextureMap/Window/frmApprox.h"

#include "TextureMap/Engine/TextureRules.h"

#include "testing/HostileInputs.h"

#include <QTest>
#include <QTimer>

#include <set>
#include <utility>

namespace {

using namespace TextureMap;
using namespace TextureMap::Tests;
using Testing::WriteBytes;

// Picks item index of a drop-down list with the keyboard, as a user would.
void Pick(QComboBox* box, int index) {
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
}

// Opens the dialog with show(), which returns at once, so the test body can work the widgets
// itself. The tests that need the real modal loop go through the menu or F12 instead. The caller
// owns the dialog, and as a local of the test it is destroyed before TearDown destroys the window.
class ApproxTest : public WindowTest {
protected:
    std::unique_ptr<frmApprox> Open() {
        auto dialog = window->MakeApproxDialog();
        dialog->show();
        return dialog;
    }
};

// The entry counts from 1. The cast gives null for the set and enabled columns, whose editors are
// a drop-down list and a check box, so this serves the four number columns.
QSpinBox* Spin(const frmApprox& dialog, int entry, frmApprox::Column column) {
    return qobject_cast<QSpinBox*>(dialog.CellEditor(entry, column));
}

// Types text into a number box as a user does: the old text selected, then the keys.
void Type(QAbstractSpinBox* box, const QString& text) {
    // The selection makes the first key replace the old number. Without it the digits would be
    // added to those already there, and "1" typed over "10" could not give 1.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The boxes of the next entry set with the keyboard, then "New".
void MakeEntry(frmApprox& dialog, const GradientEntry& entry) {
    // All six boxes are set each time, so nothing left over from the previous entry slips into
    // this one. The band is typed as it stands, even upside down, because the boxes accept that
    // and the check comes with "New".
    Type(dialog.spnGradient, QString::number(entry.Gradient));
    Type(dialog.spnMinHeight, QString::number(entry.MinHeight));
    // No upper bound is the box's lowest value, -1, which it shows as "any". The word is typed
    // here because kNoMaxHeight is the entry's own marker and not a number for the box.
    Type(dialog.spnMaxHeight, entry.MaxHeight == kNoMaxHeight ? QStringLiteral("any")
                                                              : QString::number(entry.MaxHeight));
    Pick(dialog.cmbTSet, entry.TSet);
    Type(dialog.spnTexY, QString::number(entry.TexY));
    dialog.chkEnable->setChecked(entry.Enabled);
    QTest::mouseClick(dialog.cmdNew, Qt::LeftButton);
}

// What row entry shows, read back from its editors.
GradientEntry RowEntry(const frmApprox& dialog, int entry) {
    // Reads the widgets and not the state, so a comparison with the stored entry catches a row
    // that was not refreshed as well as an edit that was not stored.
    GradientEntry shown;
    shown.Gradient = static_cast<std::int16_t>(Spin(dialog, entry, frmApprox::kGradient)->value());
    shown.MinHeight =
        static_cast<std::int16_t>(Spin(dialog, entry, frmApprox::kMinHeight)->value());
    const int max = Spin(dialog, entry, frmApprox::kMaxHeight)->value();
    // Turns the box's -1 back into the entry's marker, the reverse of what MakeEntry types.
    shown.MaxHeight = max < 0 ? kNoMaxHeight : static_cast<std::int16_t>(max);
    shown.TSet = static_cast<std::int16_t>(
        qobject_cast<QComboBox*>(dialog.CellEditor(entry, frmApprox::kSet))->currentIndex());
    shown.TexY = static_cast<std::int16_t>(Spin(dialog, entry, frmApprox::kRow)->value());
    shown.Enabled =
        qobject_cast<QCheckBox*>(dialog.CellEditor(entry, frmApprox::kEnabled))->isChecked();
    return shown;
}

// The table shows every entry, in order, as the entries hold them.
void ExpectTableShowsEntries(const frmApprox& dialog, const GradientEntries& entries) {
    // A wrong row count ends this helper before it asks for rows that do not exist, but the
    // calling test goes on.
    ASSERT_EQ(dialog.tblEntries->rowCount(), entries.EntryCount);
    for (int k = 1; k <= entries.EntryCount; ++k) {
        EXPECT_EQ(dialog.tblEntries->item(k - 1, frmApprox::kOrder)->text(), QString::number(k));
        EXPECT_EQ(RowEntry(dialog, k), entries.Entries[static_cast<std::size_t>(k)])
            << "entry " << k;
    }
}

// The short form {gradient, set, row, enabled} leaves the height band at its defaults. This fills
// the band in: Banded({2, 1, 7, false}, 3, 8) is gradient 2, set 1, row 7, disabled, for heights 3
// to 8.
GradientEntry Banded(GradientEntry entry, int minHeight, int maxHeight) {
    entry.MinHeight = static_cast<std::int16_t>(minHeight);
    entry.MaxHeight = static_cast<std::int16_t>(maxHeight);
    return entry;
}

TEST_F(ApproxTest, TableOfEntriesAndBoxesOfNumbersTyped) {
    LoadSet(2, "tw-rock.bmp");
    // Gradient 3, set 2, row 4. It is added before the dialog opens, so the table has to pick it
    // up from the editor's state.
    State().entries.AddEntry({3, 2, 4, true});
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Approximate Textures Setup");
    // The mask drops the hint bits, such as those for title and buttons, and leaves the kind of
    // window to compare.
    EXPECT_EQ(dialog->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QStringList headers;
    for (int c = 0; c < frmApprox::kColumnCount; ++c)
        headers << dialog->tblEntries->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, QStringList({"Order", "Gradient >=", "Min height", "Max height",
                                    "Texture Set", "Row", "Enabled"}));
    // Numbers are typed in spin boxes with the entry's ranges; "any" is no upper bound.
    const struct {
        QSpinBox* box;
        int low, high, start;
    } boxes[] = {{dialog->spnGradient, 0, 27, 0},
                 {dialog->spnMinHeight, 0, 26, 0},
                 {dialog->spnMaxHeight, -1, 26, -1},
                 {dialog->spnTexY, 0, 7, 0}};
    for (const auto& b : boxes) {
        EXPECT_EQ(b.box->minimum(), b.low);
        EXPECT_EQ(b.box->maximum(), b.high);
        EXPECT_EQ(b.box->value(), b.start);
    }
    EXPECT_EQ(dialog->spnMaxHeight->text(), "any");
    EXPECT_TRUE(dialog->chkEnable->isChecked());
    // One item for each of the seven slots. The label counts from 1 and the index from 0, so slot
    // 2 reads "3: tw-rock.bmp", and a slot without a set still has its item, which keeps index and
    // slot equal.
    EXPECT_EQ(dialog->cmbTSet->count(), 7);
    EXPECT_EQ(dialog->cmbTSet->itemText(0), "1: (no set)");
    EXPECT_EQ(dialog->cmbTSet->itemText(2), "3: tw-rock.bmp");
    EXPECT_TRUE(dialog->cmdNew->isDefault());
    // Typing "1" over "10" gives 1, not 11 as a list's search did.
    Type(dialog->spnGradient, "10");
    EXPECT_EQ(dialog->spnGradient->value(), 10);
    Type(dialog->spnGradient, "1");
    EXPECT_EQ(dialog->spnGradient->value(), 1);

    // The row of entry 1: its set by file name with a picture of its chosen tile.
    ExpectTableShowsEntries(*dialog, State().entries);
    auto* set = qobject_cast<QComboBox*>(dialog->CellEditor(1, frmApprox::kSet));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->currentText(), "3: tw-rock.bmp");
    // The middle pixel lies well inside the plain tile, and the mask drops the alpha byte. Slot 2
    // and row 4 give the colour (80, 120, 90); row 6 below changes the green to 170.
    const QImage tile = set->itemIcon(2).pixmap(24, 24).toImage();
    EXPECT_EQ(tile.pixel(12, 12) & 0xFFFFFFu, TileColor(2, 4) & 0xFFFFFFu);
    // A new row picks its tile's picture up at once.
    Type(Spin(*dialog, 1, frmApprox::kRow), "6");
    EXPECT_EQ(set->itemIcon(2).pixmap(24, 24).toImage().pixel(12, 12) & 0xFFFFFFu,
              TileColor(2, 6) & 0xFFFFFFu);
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{3, 2, 6, true}));
    // The two centres are whole pixels, so an odd width or height can put them one pixel apart.
    const QPoint offset = dialog->frameGeometry().center() - window->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 1);  // centred on the main window
}

// The trap the dialog had: the boxes stored into the entry shown, so setting them for the
// next entry rewrote the one just made. They now only feed "New".
TEST_F(ApproxTest, NewAddsTheBoxesEntryAndNeverRewritesAnother) {
    auto dialog = Open();
    // 0 stands for no current entry, which is also why "Delete" is off.
    EXPECT_EQ(dialog->CurrentEntry(), 0);
    EXPECT_FALSE(dialog->cmdDelete->isEnabled());
    MakeEntry(*dialog, {0, 0, 0, true});
    ASSERT_EQ(State().entries.EntryCount, 1);
    // The first entry goes into element 1, and element 0 is left at its default.
    EXPECT_EQ(State().entries.Entries[0], GradientEntry{});
    EXPECT_EQ(dialog->CurrentEntry(), 1);
    // Set the boxes for a second entry: the first stays as it was.
    Type(dialog->spnGradient, "4");
    Pick(dialog->cmbTSet, 3);
    Type(dialog->spnMinHeight, "12");
    // Three boxes have changed by now but "New" has not been pressed, so entry 1 must be as it was
    // made.
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{0, 0, 0, true}));
    QTest::keyClick(dialog->spnTexY, Qt::Key_Return);  // "&New" is the default button
    ASSERT_EQ(State().entries.EntryCount, 2);
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{0, 0, 0, true}));
    // The boxes not touched since the first entry still read "any", row 0 and enabled, so the
    // second entry takes those along with gradient 4, set 3 and minimum 12.
    EXPECT_EQ(State().entries.Entries[2], Banded({4, 3, 0, true}, 12, kNoMaxHeight));
    EXPECT_EQ(dialog->CurrentEntry(), 2);  // the new entry is shown selected
    MakeEntry(*dialog, Banded({2, 1, 7, false}, 3, 8));
    ExpectTableShowsEntries(*dialog, State().entries);
    EXPECT_EQ(State().entries.Entries[3], Banded({2, 1, 7, false}, 3, 8));

    // An upside-down band in the boxes makes no entry, and says why.
    Type(dialog->spnMinHeight, "9");
    Type(dialog->spnMaxHeight, "2");
    // The minimum of 9 lies above the maximum of 2. The one message counted below also shows that
    // the three good entries raised none.
    QTest::mouseClick(dialog->cmdNew, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "User Error");
    EXPECT_EQ(State().entries.EntryCount, 3);

    // The entries outlive the dialog; a new one shows them all again.
    dialog.reset();
    auto again = Open();
    ExpectTableShowsEntries(*again, State().entries);
}

// Each field is edited in its row and lands in that entry alone, at once.
TEST_F(ApproxTest, RowsAreEditedInPlace) {
    // Three entries with different values in each number field, so an edit that lands in the wrong
    // row shows up in one of the neighbours.
    for (const GradientEntry& e : {GradientEntry{0, 0, 0, true}, GradientEntry{3, 1, 2, true},
                                   GradientEntry{5, 2, 4, false}}) {
        State().entries.AddEntry(e);
    }
    auto dialog = Open();
    Type(Spin(*dialog, 2, frmApprox::kGradient), "12");
    EXPECT_EQ(dialog->CurrentEntry(), 2);
    // With a maximum of 20 and then a minimum of 6 neither bound crosses the other, so both stay
    // as typed. The crossing cases follow further down.
    Type(Spin(*dialog, 2, frmApprox::kMaxHeight), "20");
    Type(Spin(*dialog, 2, frmApprox::kMinHeight), "6");
    Pick(qobject_cast<QComboBox*>(dialog->CellEditor(2, frmApprox::kSet)), 6);
    Type(Spin(*dialog, 2, frmApprox::kRow), "7");
    qobject_cast<QCheckBox*>(dialog->CellEditor(3, frmApprox::kEnabled))->click();
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{0, 0, 0, true}));
    EXPECT_EQ(State().entries.Entries[2], Banded({12, 6, 7, true}, 6, 20));
    EXPECT_EQ(State().entries.Entries[3], (GradientEntry{5, 2, 4, true}));
    // A min above the max takes the max along, and back: the band stays one a file holds.
    Type(Spin(*dialog, 2, frmApprox::kMinHeight), "25");
    // The band was 6 to 20, and the minimum of 25 pulls the maximum up to 25. The maximum of 4
    // then pulls the minimum down to 4. The bound pushed aside is not remembered: neither 20 nor 6
    // comes back.
    EXPECT_EQ(State().entries.Entries[2], Banded({12, 6, 7, true}, 25, 25));
    Type(Spin(*dialog, 2, frmApprox::kMaxHeight), "4");
    EXPECT_EQ(State().entries.Entries[2], Banded({12, 6, 7, true}, 4, 4));
    Type(Spin(*dialog, 2, frmApprox::kMaxHeight), "any");
    EXPECT_EQ(State().entries.Entries[2], Banded({12, 6, 7, true}, 4, kNoMaxHeight));
    // Enter in a cell finishes the number and makes no entry.
    Type(Spin(*dialog, 1, frmApprox::kGradient), "2");
    // "New" is the dialog's default button, so a Return that the cell let through would add a
    // fourth entry.
    QTest::keyClick(Spin(*dialog, 1, frmApprox::kGradient), Qt::Key_Return);
    EXPECT_EQ(State().entries.EntryCount, 3);
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{2, 0, 0, true}));
    ExpectTableShowsEntries(*dialog, State().entries);
}

// The gradients 1 to 4 serve as name tags here: listing them in entry order shows at once which
// entry was moved, edited or deleted.
TEST_F(ApproxTest, DeleteAndMoveChangeOrderAndPrecedence) {
    for (int g = 1; g <= 4; ++g)
        State().entries.AddEntry({static_cast<std::int16_t>(g), 0, 0, true});
    auto dialog = Open();
    // Reads the editor's state afresh at each call, so the list shows what the buttons did to the
    // entries and not just to the table.
    const auto gradients = [this] {
        std::vector<int> list;
        for (int k = 1; k <= State().entries.EntryCount; ++k)
            list.push_back(State().entries.Entries[static_cast<std::size_t>(k)].Gradient);
        return list;
    };
    dialog->SelectEntry(1);
    EXPECT_FALSE(dialog->cmdMoveUp->isEnabled());
    QTest::mouseClick(dialog->cmdMoveDown, Qt::LeftButton);
    EXPECT_EQ(gradients(), (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(dialog->CurrentEntry(), 2);  // the moved entry stays selected
    // The clicks work on the selected entry, so they rely on the selection following the move: 2 1
    // 3 4 becomes 2 3 1 4 and then 2 3 4 1. If the selection stayed behind, the second click would
    // move another entry.
    QTest::mouseClick(dialog->cmdMoveDown, Qt::LeftButton);
    QTest::mouseClick(dialog->cmdMoveDown, Qt::LeftButton);
    EXPECT_EQ(gradients(), (std::vector<int>{2, 3, 4, 1}));
    EXPECT_FALSE(dialog->cmdMoveDown->isEnabled());
    QTest::mouseClick(dialog->cmdMoveUp, Qt::LeftButton);
    EXPECT_EQ(gradients(), (std::vector<int>{2, 3, 1, 4}));
    ExpectTableShowsEntries(*dialog, State().entries);
    // An edit after a move reaches the entry in the row edited.
    Type(Spin(*dialog, 4, frmApprox::kGradient), "9");
    EXPECT_EQ(gradients(), (std::vector<int>{2, 3, 1, 9}));

    // Entry 2 is the one with gradient 3. Once it is gone the selection stays at place 2, which
    // now holds gradient 1.
    dialog->SelectEntry(2);
    QTest::mouseClick(dialog->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(gradients(), (std::vector<int>{2, 1, 9}));
    EXPECT_EQ(dialog->CurrentEntry(), 2);
    ExpectTableShowsEntries(*dialog, State().entries);
    // The last row stood at place 4 before the deletion. Its editor must now write to entry 3, not
    // to the place it was made for.
    Type(Spin(*dialog, 3, frmApprox::kGradient), "7");
    EXPECT_EQ(gradients(), (std::vector<int>{2, 1, 7}));
    // Nothing is selected by hand between the clicks, so each deletion has to leave one of the
    // remaining entries selected, or the count would stop above 0.
    for (int k = 0; k < 3; ++k) QTest::mouseClick(dialog->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(State().entries.EntryCount, 0);
    EXPECT_EQ(dialog->tblEntries->rowCount(), 0);
    EXPECT_FALSE(dialog->cmdDelete->isEnabled());
    // With every entry deleted, "&Generate" says there are none, as before the first.
    QTest::mouseClick(dialog->cmdGenerate, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "User Error");
}

TEST_F(ApproxTest, GenerateWithoutEntriesSaysSoAndCloses) {
    // A cell with a value of its own, so a generation that ran in spite of the message would show
    // in the map.
    State().TMap(3, 3) = TextureCell{4, 4};
    auto dialog = Open();
    QTest::mouseClick(dialog->cmdGenerate, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "There are no gradient-texture lookup entries; cannot continue");
    EXPECT_EQ(shown[0].title, "User Error");
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(dialog->isVisible());
    // The dialog closes as accepted even though nothing was generated, so the result alone does
    // not tell a caller that the map has changed. The disabled undo shows that no step was
    // recorded.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(State().TMap(3, 3), (TextureCell{4, 4}));
    EXPECT_FALSE(window->mnuEditUndo->isEnabled());
}

TEST_F(ApproxTest, EscapeCancelsAndKeepsTheEdits) {
    auto dialog = Open();
    // "New" with the boxes untouched is enough to make an entry.
    QTest::mouseClick(dialog->cmdNew, Qt::LeftButton);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // The entry went into the editor's state when it was made, so Escape has nothing to take back:
    // rejecting the dialog skips the generation and keeps the edits.
    EXPECT_EQ(State().entries.EntryCount, 1);
    EXPECT_TRUE(shown.empty());
}

// F12 opens the dialog modally; the generation fills the map from the heights, redraws the
// view and can be undone.
TEST_F(ApproxTest, GenerationFromTheMenuPaintsAndUndoes) {
    // One byte for each of the 200 x 200 points, where the point (x, y) is byte 200 * x + y. The
    // 'D' is at (5, 6), three steps above the 'A' all around, and touches the four cells that have
    // it as a corner.
    std::string heights(40000, 'A');
    heights[200 * 5 + 6] = 'D';  // cells (4..5, 5..6) have gradient 3
    WriteBytes(dir / "h.hmp", heights);
    Answer(Path("h.hmp"));
    window->mnuFileImportHMap->trigger();
    LoadSet(1, "steep.bmp");
    // A gradient of 3 meets both entries, as each asks for at least its own value. The steep cells
    // are expected to take set 1, row 5 from the second entry, the flat ones row 0 of set 0 from
    // the first.
    State().entries.AddEntry({0, 0, 0, true});
    State().entries.AddEntry({3, 1, 5, true});
    bool opened = false;
    // The menu command does not return while the modal dialog is open, so the click has to be
    // queued first and runs inside the dialog's own event loop. If another modal window came up,
    // it is closed so that the test fails and does not hang.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmApprox*>(QApplication::activeModalWidget());
        opened = dialog != nullptr;
        if (dialog)
            QTest::mouseClick(dialog->cmdGenerate, Qt::LeftButton);
        else
            QApplication::activeModalWidget()->close();
    });
    window->mnuRendererApprox->trigger();
    ASSERT_TRUE(opened);
    EXPECT_EQ(shown.back().text, "TextureMap Generated");
    EXPECT_EQ(shown.back().title, "tilewright");
    EXPECT_EQ(State().TMap(5, 5), (TextureCell{1, 5}));
    EXPECT_EQ(State().TMap(4, 6), (TextureCell{1, 5}));
    EXPECT_EQ(State().TMap(3, 5), (TextureCell{0, 0}));
    // Cells are 32 pixels wide in this view, so pixel 161 is one pixel inside cell 5 in both
    // directions.
    EXPECT_EQ(window->picTexture->Point(5 * 32 + 1, 5 * 32 + 1), Packed(TileColor(1, 5)));
    window->mnuEditUndo->trigger();
    EXPECT_EQ(State().TMap(5, 5), (TextureCell{0, 0}));
    // No set was loaded into slot 0, so the cell put back to {0, 0} is painted in a plain colour
    // and not with a tile.
    EXPECT_EQ(window->picTexture->Point(5 * 32 + 1, 5 * 32 + 1),
              Platform::ToolUi::PictureArea::ToPacked(QColor(255, 224, 192)));
}

// Repaints run while an import loads its strips, but a command or a stroke waiting in the
// queue does not start until the import is over.
TEST_F(ApproxTest, NothingStartsHalfWayThroughAnImport) {
    // Seven set names, each ended by a bar, then two bytes for each of the 40000 cells. 'B' counts
    // as 1, so both the set and the row of each cell become 1.
    std::string bytes = "a.bmp|b.bmp|c.bmp|d.bmp|e.bmp|f.bmp|g.bmp|" + std::string(80000, 'B');
    WriteBytes(dir / "in.tmp", bytes);
    Answer(Path("in.tmp"));
    // The press is queued and not sent, so it is waiting when the import begins. Its position (5,
    // 5) lies in cell (0, 0), the first one checked afterwards. Qt owns a posted event and deletes
    // it.
    QCoreApplication::postEvent(
        window->picTexture, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QTimer::singleShot(0, window.get(), [this] { window->ClearCommand(); });
    window->mnuFileImportTMap->trigger();
    EXPECT_EQ(State().TMap(0, 0), (TextureCell{1, 1}));
    EXPECT_EQ(State().TMap(199, 199), (TextureCell{1, 1}));
    // A clear command that started during the import would have put its question among the
    // messages.
    for (const Shown& s : shown) EXPECT_NE(s.title, "Confirm");
}

// ---------------------------------------------------------------------------------------
// Rules files

// Heights that give gradients 0 to 9 across the map.
std::string VariedHeights() {
    std::string bytes(40000, 'A');
    // The whole-number division i / 200 changes once every 200 bytes and shifts the pattern from
    // one run to the next: byte 0 is 'A', byte 1 is 'H' (7), byte 200 is 'D' (3), and byte 201 is
    // 'A' again (1410 % 10).
    for (int i = 0; i < 40000; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>('A' + (i * 7 + i / 200 * 3) % 10);
    return bytes;
}

TEST_F(ApproxTest, RulesSavedFromTheDialogGiveTheCommandLineTheSameTextureMap) {
    WriteBytes(dir / "h.hmp", VariedHeights());
    Answer(Path("h.hmp"));
    window->mnuFileImportHMap->trigger();
    LoadSet(0, "tw-flat.bmp");
    LoadSet(2, "tw-steep.bmp");
    auto dialog = Open();
    // These use just sets 0 and 2, the two loaded above. The third is disabled, so its tile, set 2
    // row 7, must be saved with the rules but stay out of the map.
    const std::vector<GradientEntry> made = {
        {0, 0, 2, true}, {3, 2, 5, true}, {6, 2, 7, false}, {5, 0, 4, true}, {8, 2, 1, true}};
    for (const GradientEntry& entry : made) MakeEntry(*dialog, entry);
    ASSERT_EQ(State().entries.EntryCount, 5);
    for (std::size_t k = 0; k < made.size(); ++k)
        EXPECT_EQ(State().entries.Entries[k + 1], made[k]) << k;

    Answer(Path("saved.json"));
    QTest::mouseClick(dialog->cmdSaveRules, Qt::LeftButton);
    EXPECT_EQ(asked.back().title, "Select a location for the rules");
    EXPECT_EQ(asked.back().mode, QFileDialog::AcceptSave);
    EXPECT_EQ(asked.back().directory, Platform::ToolUi::ToQString(dir.Path()));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "Rules Successfully Saved as '" + Path("saved.json") + "'");
    const Base::Result<TextureRules> saved = ReadTextureRules(dir / "saved.json");
    ASSERT_TRUE(saved) << saved.status().text;
    // Empty slots are saved as empty names and not left out, so "tw-steep.bmp" keeps its place at
    // index 2 and the entries' set numbers still fit.
    EXPECT_EQ(saved->sets, (std::array<std::string, kSlotCount>{"tw-flat.bmp", "", "tw-steep.bmp",
                                                                "", "", "", ""}));
    EXPECT_EQ(saved->entries.Entries, State().entries.Entries);

    QTest::mouseClick(dialog->cmdGenerate, Qt::LeftButton);
    EXPECT_EQ(shown.back().text, "TextureMap Generated");
    Answer(Path("dialog.tmp"));
    window->mnuFileExportTMap->trigger();
    ASSERT_TRUE(std::filesystem::exists(dir / "dialog.tmp"));

    // The program gets the same heights and the rules just saved, but none of the editor's state.
    // Anything the dialog used and did not save would make the two exports differ.
    const Testing::ProgramResult run =
        Testing::RunProgram(std::filesystem::path(BRASSVOLT_PROGRAM_DIR) / "tilewright",
                            {"--heightmap", (dir / "h.hmp").string(), "--rules",
                             (dir / "saved.json").string(), "--export", (dir / "cli.tmp").string()},
                            dir.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Testing::ReadBytes(dir / "cli.tmp"), Testing::ReadBytes(dir / "dialog.tmp"));
    // Not a map of one tile, which many rules would give: the entries each had their say.
    std::set<std::pair<int, int>> tiles;
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 200; ++y)
            tiles.insert({State().TMap(x, y).TSet, State().TMap(x, y).TexY});
    }
    // The four enabled entries appear with one tile each, and {2, 7} of the disabled one is
    // missing.
    EXPECT_EQ(tiles, (std::set<std::pair<int, int>>{{0, 2}, {2, 5}, {0, 4}, {2, 1}}));
}

TEST_F(ApproxTest, OpenRulesShowsTheFilesEntriesAndLoadsItsSets) {
    WriteTextureSet(dir / "textures" / "tw-a.bmp", 0);
    WriteTextureSet(dir / "textures" / "tw-b.bmp", 3);
    WriteBytes(dir / "rules.json", R"({"sets": ["tw-a.bmp", "", "", "tw-b.bmp"],
        "entries": [{"gradient": 4, "slot": 3, "row": 6, "enabled": true},
                    {"gradient": 2, "slot": 0, "row": 1, "enabled": false}]})");
    // The old set sits in slot 1, which the rules file leaves empty, so opening the file has to
    // clear a slot as well as fill others.
    LoadSet(1, "tw-old.bmp");
    State().entries.AddEntry({9, 1, 1, true});
    State().entries.AddEntry({8, 1, 1, true});
    // Three old entries against two in the file show that the list is replaced and not added to.
    // Entry 3 is selected below, a place that no longer exists afterwards, so the selection has to
    // go back to 1.
    State().entries.AddEntry({7, 1, 1, true});
    const auto before = State().TSetName;
    auto dialog = Open();
    dialog->SelectEntry(3);

    Answer(Path("rules.json"));
    QTest::mouseClick(dialog->cmdOpenRules, Qt::LeftButton);
    EXPECT_EQ(asked.back().title, "Select a rules file to open...");
    EXPECT_EQ(asked.back().fileMode, QFileDialog::ExistingFile);
    EXPECT_EQ(asked.back().filters,
              Platform::ToolUi::CommonDialog::NameFilters("Texture Rules (*.json)|*.json"));
    EXPECT_TRUE(shown.empty()) << shown.back().text.toStdString();
    ASSERT_EQ(State().entries.EntryCount, 2);
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{4, 3, 6, true}));
    EXPECT_EQ(State().entries.Entries[2], (GradientEntry{2, 0, 1, false}));
    ExpectTableShowsEntries(*dialog, State().entries);
    EXPECT_EQ(dialog->CurrentEntry(), 1);
    // The set lists name the sets just opened.
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog->CellEditor(1, frmApprox::kSet))->currentText(),
              "4: tw-b.bmp");
    EXPECT_EQ(dialog->cmbTSet->itemText(0), "1: tw-a.bmp");
    // The file names four sets, and the three slots it does not mention end up empty too.
    EXPECT_EQ(State().TSetName,
              (std::array<std::string, kSlotCount>{"tw-a.bmp", "", "", "tw-b.bmp", "", "", ""}));
    // The tiles lie below one another in steps of 32 pixels, so y = 6 * 32 + 5 = 197 is inside row
    // 6.
    EXPECT_EQ(window->picBlox[3]->Point(5, 6 * 32 + 5), Packed(TileColor(3, 6)));
    EXPECT_NE(window->picBlox[1]->Point(5, 2 * 32 + 5), Packed(TileColor(1, 2)));  // emptied

    // The sets came in as one undo step; the entries are the dialog's and stay.
    ASSERT_TRUE(window->mnuEditUndo->isEnabled());
    window->mnuEditUndo->trigger();
    // A single undo brings back all slots together: the two new sets go and the old one returns to
    // slot 1, picture included.
    EXPECT_EQ(State().TSetName, before);
    EXPECT_EQ(window->picBlox[1]->Point(5, 2 * 32 + 5), Packed(TileColor(1, 2)));
    EXPECT_EQ(State().entries.EntryCount, 2);
}

// The files fail at different stages: one cannot be parsed, two parse but hold a value outside the
// rules, one does not exist and one is a folder. Each must be turned down before the first entry
// or set is replaced.
TEST_F(ApproxTest, BadRulesFilesAreNamedAndChangeNothing) {
    std::filesystem::create_directory(dir / "folder.json");
    WriteBytes(dir / "broken.json", R"({"sets": [)");
    WriteBytes(
        dir / "slot.json",
        R"({"sets": [], "entries": [{"gradient": 0, "slot": 7, "row": 0, "enabled": true}]})");
    WriteBytes(dir / "name.json", R"({"sets": ["../up.bmp"], "entries": []})");
    LoadSet(2, "tw-mine.bmp");
    State().entries.AddEntry({5, 2, 3, true});
    State().entries.AddEntry({6, 2, 4, false});
    // Copies of the entries and the sets, taken before the dialog opens, for comparison after each
    // file.
    const GradientEntries entries = State().entries;
    const auto sets = State().TSetName;
    auto dialog = Open();
    // Entry 2 is selected because a successful opening selects entry 1, so a table rebuilt by
    // mistake would show here.
    dialog->SelectEntry(2);
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {{"broken.json", "not valid JSON"},
                 {"slot.json", ": entry 1: \"slot\" is 7, outside 0 to 6"},
                 {"name.json", ": set 1: \"../up.bmp\" is not a file name alone"},
                 {"missing.json", "No such file or directory"},
                 {"folder.json", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        shown.clear();
        Answer(Path(c.file));
        QTest::mouseClick(dialog->cmdOpenRules, Qt::LeftButton);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
        EXPECT_EQ(shown[0].title, "tilewright");
        EXPECT_TRUE(shown[0].text.startsWith("The rules were not opened; nothing has changed.\n" +
                                             Path(c.file) + ": "))
            << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].text.contains(c.reason)) << shown[0].text.toStdString();
        EXPECT_EQ(State().entries.Entries, entries.Entries);
        EXPECT_EQ(State().TSetName, sets);
        EXPECT_EQ(dialog->CurrentEntry(), 2);
        EXPECT_EQ(dialog->tblEntries->rowCount(), 2);
        // Undo is still off after LoadSet, so an enabled command would mean that the refused file
        // had recorded a step.
        EXPECT_FALSE(window->mnuEditUndo->isEnabled());
    }
    // A rules file that cannot be written is named too, and an earlier one stays.
    shown.clear();
    Answer(Path("nowhere/rules.json"));
    QTest::mouseClick(dialog->cmdSaveRules, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(
        shown[0].text.startsWith("The rules were not saved.\n" + Path("nowhere/rules.json") + ": "))
        << shown[0].text.toStdString();
    // Saving reports the missing folder and does not create it.
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
}

// The editor holds the entries for as long as it runs: F12 after F12 shows the ones made.
TEST_F(ApproxTest, ReopeningFromTheMenuShowsTheEntriesMadeBefore) {
    // F12 on the editor; act runs in the dialog it opens, and Escape then closes it.
    const auto whileOpen = [this](const std::function<void(frmApprox&)>& act) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        bool opened = false;
        // Queued before the key press, which does not return until the dialog closes. The function
        // refers to opened and act on this stack frame, so it must have run before whileOpen
        // returns.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmApprox*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            opened = true;
            act(*dialog);
            // Without this the modal loop would go on and the key press would not come back.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::keyClick(window.get(), Qt::Key_F12);
        QCoreApplication::processEvents();  // the timer fires now if no dialog ran it
        EXPECT_TRUE(opened);
    };
    whileOpen([](frmApprox& dialog) {
        MakeEntry(dialog, {2, 1, 3, true});
        MakeEntry(dialog, {4, 5, 6, false});
    });
    ASSERT_EQ(State().entries.EntryCount, 2);
    QStringList items;
    QString secondGradient;
    // The dialog is gone once this call returns, so the texts are copied out while it is open and
    // compared afterwards.
    whileOpen([&](frmApprox& dialog) {
        for (int row = 0; row < dialog.tblEntries->rowCount(); ++row)
            items << dialog.tblEntries->item(row, frmApprox::kOrder)->text();
        secondGradient = Spin(dialog, 2, frmApprox::kGradient)->text();
    });
    EXPECT_EQ(items, QStringList({"1", "2"}));
    EXPECT_EQ(secondGradient, "4");
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{2, 1, 3, true}));
    EXPECT_EQ(State().entries.Entries[2], (GradientEntry{4, 5, 6, false}));
}

}  // namespace
