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

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// Picks item index of a drop-down list with the keyboard, as a user would.
void Pick(QComboBox* box, int index) {
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
}

class ApproxTest : public WindowTest {
protected:
    std::unique_ptr<frmApprox> Open() {
        auto dialog = window->MakeApproxDialog();
        dialog->show();
        return dialog;
    }
};

TEST_F(ApproxTest, LayoutMatchesTheForm) {
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Approximate Textures Setup");
    EXPECT_EQ(dialog->size(), QSize(210, 216));  // the form's 188 and the rules-file row
    EXPECT_EQ(dialog->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(dialog->Frame1->geometry(), QRect(0, -5, 209, 161));
    EXPECT_EQ(dialog->Frame1->title(), "");
    const std::vector<std::tuple<QLabel*, QString, QPoint>> labels = {
        {dialog->lblMisc[0], "Element:", {8, 16}},
        {dialog->lblMisc[1], "If Gradient of Tile >=", {8, 64}},
        {dialog->lblMisc[2], "Texture Set =", {8, 88}},
        {dialog->lblTSetY, "Texture = ", {8, 112}},
        {dialog->lblMisc[3], "Enabled = ", {8, 136}}};
    for (const auto& [label, text, pos] : labels) {
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->pos(), pos);
        EXPECT_LE(label->geometry().right(), 111) << text.toStdString();  // clear of its box
    }
    EXPECT_EQ(dialog->cmbElement->geometry(), QRect(8, 32, 121, 21));
    EXPECT_EQ(dialog->cmdNew->geometry(), QRect(136, 32, 65, 21));
    EXPECT_EQ(dialog->cmbGradient->geometry(), QRect(112, 64, 89, 21));
    EXPECT_EQ(dialog->cmbTSet->geometry(), QRect(112, 88, 89, 21));
    EXPECT_EQ(dialog->cmbTexY->geometry(), QRect(112, 112, 89, 21));
    EXPECT_EQ(dialog->cmbEnable->geometry(), QRect(112, 136, 89, 21));
    EXPECT_EQ(dialog->cmdGenerate->geometry(), QRect(32, 160, 89, 25));
    EXPECT_EQ(dialog->cmdCancel->geometry(), QRect(120, 160, 89, 25));
    EXPECT_EQ(dialog->cmdOpenRules->geometry(), QRect(32, 188, 89, 25));
    EXPECT_EQ(dialog->cmdSaveRules->geometry(), QRect(120, 188, 89, 25));
    EXPECT_EQ(dialog->cmdOpenRules->text(), "&Open Rules...");
    EXPECT_EQ(dialog->cmdSaveRules->text(), "&Save Rules...");
    for (QPushButton* button : {dialog->cmdOpenRules, dialog->cmdSaveRules}) {
        EXPECT_FALSE(button->isDefault());
        // The label fits its button in the condensed face.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text().remove('&')), 89 - 6);
    }
    EXPECT_EQ(dialog->cmdNew->text(), "&New");
    EXPECT_TRUE(dialog->cmdNew->isDefault());
    EXPECT_EQ(dialog->cmdGenerate->text(), "&Generate");
    EXPECT_EQ(dialog->cmdCancel->text(), "&Cancel");
    for (QComboBox* box : {dialog->cmbElement, dialog->cmbGradient, dialog->cmbTSet,
                           dialog->cmbTexY, dialog->cmbEnable}) {
        EXPECT_FALSE(box->isEditable());
    }
    EXPECT_EQ(dialog->cmbElement->count(), 0);
    EXPECT_EQ(dialog->cmbGradient->count(), 28);
    EXPECT_EQ(dialog->cmbGradient->itemText(27), "27");
    EXPECT_EQ(Items(dialog->cmbTSet), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(Items(dialog->cmbTexY), QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(Items(dialog->cmbEnable), QStringList({"True", "False"}));
    EXPECT_EQ(dialog->cmbGradient->currentText(), "0");
    EXPECT_EQ(dialog->cmbTSet->currentText(), "1");
    EXPECT_EQ(dialog->cmbTexY->currentText(), "0");
    EXPECT_EQ(dialog->cmbEnable->currentText(), "True");
    EXPECT_EQ(dialog->CurrentEntry(), 0);
    const QPoint offset = dialog->frameGeometry().center() - window->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 1);  // centred on the main window
}

// "New" used to show entry 1 again, so that the next pick silently rewrote it; the boxes now
// show the entry just made.
TEST_F(ApproxTest, NewAddsAnEntryAndShowsIt) {
    auto dialog = Open();
    Pick(dialog->cmbGradient, 2);  // nothing to edit yet: ignored
    Pick(dialog->cmbTSet, 3);
    EXPECT_TRUE(State().entries.Entries.empty());
    QTest::keyClick(dialog.get(), Qt::Key_Return);  // "&New" is the default button
    ASSERT_EQ(State().entries.EntryCount, 1);
    EXPECT_EQ(State().entries.Entries[0], GradientEntry{});
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{2, 3, 0, true}));
    // The boxes now show entry 1, so a pick edits it at once.
    EXPECT_EQ(dialog->CurrentEntry(), 1);
    Pick(dialog->cmbGradient, 7);
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{7, 3, 0, true}));

    QTest::mouseClick(dialog->cmdNew, Qt::LeftButton);
    ASSERT_EQ(State().entries.EntryCount, 2);
    EXPECT_EQ(State().entries.Entries[2], (GradientEntry{7, 3, 0, true}));
    EXPECT_EQ(Items(dialog->cmbElement), QStringList({"Element 1", "Element 2"}));
    EXPECT_EQ(dialog->cmbElement->currentIndex(), 1);
    EXPECT_EQ(dialog->CurrentEntry(), 2);

    // The next pick edits entry 2, the one just made; entry 1 stays as it was.
    Pick(dialog->cmbGradient, 9);
    EXPECT_EQ(State().entries.Entries[2], (GradientEntry{9, 3, 0, true}));
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{7, 3, 0, true}));
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    ASSERT_EQ(State().entries.EntryCount, 3);
    EXPECT_EQ(dialog->CurrentEntry(), 3);
    EXPECT_EQ(dialog->cmbElement->currentText(), "Element 3");
    Pick(dialog->cmbEnable, 1);
    EXPECT_EQ(State().entries.Entries[3], (GradientEntry{9, 3, 0, false}));
    EXPECT_EQ(State().entries.Entries[2], (GradientEntry{9, 3, 0, true}));
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{7, 3, 0, true}));

    // Picking "3" in the set box while entry 2 is shown stores slot 2 into entry 2.
    Pick(dialog->cmbElement, 1);
    EXPECT_EQ(dialog->CurrentEntry(), 2);
    Pick(dialog->cmbGradient, 7);
    Pick(dialog->cmbTexY, 6);
    Pick(dialog->cmbEnable, 1);
    Pick(dialog->cmbTSet, 2);
    EXPECT_EQ(State().entries.Entries[2], (GradientEntry{7, 2, 6, false}));
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{7, 3, 0, true}));
    Pick(dialog->cmbElement, 0);
    EXPECT_EQ(dialog->cmbTSet->currentText(), "4");
    EXPECT_EQ(dialog->cmbTexY->currentText(), "0");
    EXPECT_EQ(dialog->cmbEnable->currentText(), "True");

    // The entries outlive the dialog; a new one shows them again from entry 1.
    dialog.reset();
    auto again = Open();
    EXPECT_EQ(again->cmbElement->count(), 3);
    EXPECT_EQ(again->CurrentEntry(), 1);
    EXPECT_EQ(again->cmbGradient->currentText(), "7");
}

TEST_F(ApproxTest, GenerateWithoutEntriesSaysSoAndCloses) {
    State().TMap(3, 3) = TextureCell{4, 4};
    auto dialog = Open();
    QTest::mouseClick(dialog->cmdGenerate, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "There are no gradient-texture lookup entries; cannot continue");
    EXPECT_EQ(shown[0].title, "User Error");
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(State().TMap(3, 3), (TextureCell{4, 4}));
    EXPECT_FALSE(window->mnuEditUndo->isEnabled());
}

TEST_F(ApproxTest, EscapeCancelsAndKeepsTheEdits) {
    auto dialog = Open();
    QTest::mouseClick(dialog->cmdNew, Qt::LeftButton);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(State().entries.EntryCount, 1);
    EXPECT_TRUE(shown.empty());
}

// F12 opens the dialog modally; the generation fills the map from the heights, redraws the
// view and can be undone.
TEST_F(ApproxTest, GenerationFromTheMenuPaintsAndUndoes) {
    std::string heights(40000, 'A');
    heights[200 * 5 + 6] = 'D';  // cells (4..5, 5..6) have gradient 3
    WriteBytes(dir / "h.hmp", heights);
    Answer(Path("h.hmp"));
    window->mnuFileImportHMap->trigger();
    LoadSet(1, "steep.bmp");
    State().entries.AddEntry({0, 0, 0, true});
    State().entries.AddEntry({3, 1, 5, true});
    bool opened = false;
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
    EXPECT_EQ(window->picTexture->Point(5 * 32 + 1, 5 * 32 + 1), Packed(TileColor(1, 5)));
    window->mnuEditUndo->trigger();
    EXPECT_EQ(State().TMap(5, 5), (TextureCell{0, 0}));
    EXPECT_EQ(window->picTexture->Point(5 * 32 + 1, 5 * 32 + 1),
              Platform::ToolUi::PictureArea::ToPacked(QColor(255, 224, 192)));
}

// Repaints run while an import loads its strips, but a command or a stroke waiting in the
// queue does not start until the import is over.
TEST_F(ApproxTest, NothingStartsHalfWayThroughAnImport) {
    std::string bytes = "a.bmp|b.bmp|c.bmp|d.bmp|e.bmp|f.bmp|g.bmp|" + std::string(80000, 'B');
    WriteBytes(dir / "in.tmp", bytes);
    Answer(Path("in.tmp"));
    QCoreApplication::postEvent(
        window->picTexture, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QTimer::singleShot(0, window.get(), [this] { window->ClearCommand(); });
    window->mnuFileImportTMap->trigger();
    EXPECT_EQ(State().TMap(0, 0), (TextureCell{1, 1}));
    EXPECT_EQ(State().TMap(199, 199), (TextureCell{1, 1}));
    for (const Shown& s : shown) EXPECT_NE(s.title, "Confirm");
}

// ---------------------------------------------------------------------------------------
// Rules files

// Heights that give gradients 0 to 9 across the map.
std::string VariedHeights() {
    std::string bytes(40000, 'A');
    for (int i = 0; i < 40000; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>('A' + (i * 7 + i / 200 * 3) % 10);
    return bytes;
}

// "New", then the new entry's values picked in its boxes.
void MakeEntry(frmApprox& dialog, const GradientEntry& entry) {
    QTest::mouseClick(dialog.cmdNew, Qt::LeftButton);
    Pick(dialog.cmbGradient, entry.Gradient);
    Pick(dialog.cmbTSet, entry.TSet);
    Pick(dialog.cmbTexY, entry.TexY);
    Pick(dialog.cmbEnable, entry.Enabled ? 0 : 1);
}

TEST_F(ApproxTest, RulesSavedFromTheDialogGiveTheCommandLineTheSameTextureMap) {
    WriteBytes(dir / "h.hmp", VariedHeights());
    Answer(Path("h.hmp"));
    window->mnuFileImportHMap->trigger();
    LoadSet(0, "tw-flat.bmp");
    LoadSet(2, "tw-steep.bmp");
    auto dialog = Open();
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
    EXPECT_EQ(saved->sets, (std::array<std::string, kSlotCount>{"tw-flat.bmp", "", "tw-steep.bmp",
                                                                "", "", "", ""}));
    EXPECT_EQ(saved->entries.Entries, State().entries.Entries);

    QTest::mouseClick(dialog->cmdGenerate, Qt::LeftButton);
    EXPECT_EQ(shown.back().text, "TextureMap Generated");
    Answer(Path("dialog.tmp"));
    window->mnuFileExportTMap->trigger();
    ASSERT_TRUE(std::filesystem::exists(dir / "dialog.tmp"));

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
    EXPECT_EQ(tiles, (std::set<std::pair<int, int>>{{0, 2}, {2, 5}, {0, 4}, {2, 1}}));
}

TEST_F(ApproxTest, OpenRulesShowsTheFilesEntriesAndLoadsItsSets) {
    WriteTextureSet(dir / "textures" / "tw-a.bmp", 0);
    WriteTextureSet(dir / "textures" / "tw-b.bmp", 3);
    WriteBytes(dir / "rules.json", R"({"sets": ["tw-a.bmp", "", "", "tw-b.bmp"],
        "entries": [{"gradient": 4, "slot": 3, "row": 6, "enabled": true},
                    {"gradient": 2, "slot": 0, "row": 1, "enabled": false}]})");
    LoadSet(1, "tw-old.bmp");
    State().entries.AddEntry({9, 1, 1, true});
    State().entries.AddEntry({8, 1, 1, true});
    State().entries.AddEntry({7, 1, 1, true});
    const auto before = State().TSetName;
    auto dialog = Open();
    Pick(dialog->cmbElement, 2);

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
    EXPECT_EQ(Items(dialog->cmbElement), QStringList({"Element 1", "Element 2"}));
    EXPECT_EQ(dialog->CurrentEntry(), 1);
    EXPECT_EQ(dialog->cmbGradient->currentText(), "4");
    EXPECT_EQ(dialog->cmbTSet->currentText(), "4");
    EXPECT_EQ(dialog->cmbTexY->currentText(), "6");
    EXPECT_EQ(State().TSetName,
              (std::array<std::string, kSlotCount>{"tw-a.bmp", "", "", "tw-b.bmp", "", "", ""}));
    EXPECT_EQ(window->picBlox[3]->Point(5, 6 * 32 + 5), Packed(TileColor(3, 6)));
    EXPECT_NE(window->picBlox[1]->Point(5, 2 * 32 + 5), Packed(TileColor(1, 2)));  // emptied

    // The sets came in as one undo step; the entries are the dialog's and stay.
    ASSERT_TRUE(window->mnuEditUndo->isEnabled());
    window->mnuEditUndo->trigger();
    EXPECT_EQ(State().TSetName, before);
    EXPECT_EQ(window->picBlox[1]->Point(5, 2 * 32 + 5), Packed(TileColor(1, 2)));
    EXPECT_EQ(State().entries.EntryCount, 2);
}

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
    const GradientEntries entries = State().entries;
    const auto sets = State().TSetName;
    auto dialog = Open();
    Pick(dialog->cmbElement, 1);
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
        EXPECT_EQ(dialog->cmbElement->count(), 2);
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
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
}

// The editor holds the entries for as long as it runs: F12 after F12 shows the ones made.
TEST_F(ApproxTest, ReopeningFromTheMenuShowsTheEntriesMadeBefore) {
    // F12 on the editor; act runs in the dialog it opens, and Escape then closes it.
    const auto whileOpen = [this](const std::function<void(frmApprox&)>& act) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmApprox*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            opened = true;
            act(*dialog);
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
    whileOpen([&](frmApprox& dialog) {
        items = Items(dialog.cmbElement);
        Pick(dialog.cmbElement, 1);
        secondGradient = dialog.cmbGradient->currentText();
    });
    EXPECT_EQ(items, QStringList({"Element 1", "Element 2"}));
    EXPECT_EQ(secondGradient, "4");
    EXPECT_EQ(State().entries.Entries[1], (GradientEntry{2, 1, 3, true}));
    EXPECT_EQ(State().entries.Entries[2], (GradientEntry{4, 5, 6, false}));
}

}  // namespace
