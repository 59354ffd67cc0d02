#include "TextureMap/tests/WindowFixture.h"

#include "TextureMap/Window/frmApprox.h"

#include <QTest>
#include <QTimer>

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
        auto dialog = std::make_unique<frmApprox>(
            State().entries, [this] { window->GenerateTextureMapCommand(); }, window.get());
        dialog->show();
        return dialog;
    }
};

TEST_F(ApproxTest, LayoutMatchesTheForm) {
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Approximate Textures Setup");
    EXPECT_EQ(dialog->size(), QSize(210, 188));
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

TEST_F(ApproxTest, NewAddsAnEntryAndShowsEntryOne) {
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
    EXPECT_EQ(dialog->cmbElement->currentIndex(), 0);
    EXPECT_EQ(dialog->CurrentEntry(), 1);

    // Picking "3" in the set box while entry 2 is shown stores slot 2 into entry 2.
    Pick(dialog->cmbElement, 1);
    EXPECT_EQ(dialog->CurrentEntry(), 2);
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
    EXPECT_EQ(again->cmbElement->count(), 2);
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
        if (dialog) QTest::mouseClick(dialog->cmdGenerate, Qt::LeftButton);
        else QApplication::activeModalWidget()->close();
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
    QCoreApplication::postEvent(window->picTexture,
                                new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5),
                                                QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                                                Qt::NoModifier));
    QTimer::singleShot(0, window.get(), [this] { window->ClearCommand(); });
    window->mnuFileImportTMap->trigger();
    EXPECT_EQ(State().TMap(0, 0), (TextureCell{1, 1}));
    EXPECT_EQ(State().TMap(199, 199), (TextureCell{1, 1}));
    for (const Shown& s : shown) EXPECT_NE(s.title, "Confirm");
}

}  // namespace
