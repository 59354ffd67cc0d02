/*
 * Drives the set-up dialog through real widgets and key presses, with a fake enumeration in place
 * of the graphics hardware. Make builds the dialog with callbacks that record game starts in runs_
 * and quits in quits_, so a test can see what the dialog asked for without starting a game. Tests
 * that lead to a message box arm AnswerNextMessageBox first, because the box blocks the call that
 * opens it. The stored choice is checked through the settings store, which the dialog reads when
 * it comes up and writes when the game starts.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "Game/Shell/tests/GameTestSupport.h"
#include "Platform/Settings/SettingsStore.h"
#include "Game/Shell/frmSetup.h"

namespace {

// The machine as the dialog sees it.
class FakeEnumeration : public Game::Graphics::SetupEnumeration {
public:
    // Devices holds the renderer kinds that are present: 1 is the software rasterizer, 2 hardware
    // acceleration, 3 TnL. Each mode is width, height and depth in bits.
    FakeEnumeration(std::vector<int> devices, std::vector<std::array<int, 3>> modes)
        : devices_(std::move(devices)), modes_(std::move(modes)) {}
    bool EnumerateD3DDrivers(std::int32_t kind) override {
        return std::find(devices_.begin(), devices_.end(), kind) != devices_.end();
    }
    std::string GetHardwareAdapterName() override { return "Fake GPU 9000"; }
    bool EnumerateDisplayModes(std::int32_t w, std::int32_t h, std::int32_t d) override {
        return std::find(modes_.begin(), modes_.end(), std::array<int, 3>{w, h, d}) != modes_.end();
    }

private:
    std::vector<int> devices_;
    std::vector<std::array<int, 3>> modes_;
};

// The fake only looks modes up in this list, so its order has no effect; the order seen in List2
// comes from the dialog.
const std::vector<std::array<int, 3>> kAllModes = {{1024, 768, 32}, {1024, 768, 16},
                                                   {800, 600, 32},  {800, 600, 16},
                                                   {640, 480, 32},  {640, 480, 16}};

// Answers the next message box with `button` and remembers what it said.
struct MessageBoxAnswer {
    QString title;
    QString text;
    bool seen = false;
};

// Call this before the action that opens the box, and only when a box will follow, since the timer
// polls until it finds one. The answer is written from the timer's callback, so it must still
// exist then.
void AnswerNextMessageBox(QMessageBox::StandardButton button, MessageBoxAnswer* answer) {
    auto* timer = new QTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, button, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No message box is up yet; the next tick, 10 ms later, looks again.
        if (box == nullptr) return;
        answer->title = box->windowTitle();
        answer->text = box->text();
        answer->seen = true;
        timer->stop();
        // The timer is still delivering its signal to this lambda, so deleting it directly would
        // destroy the running code; deleteLater waits for the event loop. The click comes last
        // because it closes the box the texts were read from.
        timer->deleteLater();
        box->button(button)->click();
    });
    timer->start(10);
}

class SetupDialogTest : public Game::Shell::Tests::GameTest {
protected:
    // The factory keeps its own copies of both lists, so it stays usable after Make has returned.
    // The other two callbacks hold the fixture's address, so the dialog must not outlive the test.
    std::unique_ptr<Game::Shell::frmSetup> Make(std::vector<int> devices,
                                                std::vector<std::array<int, 3>> modes) {
        auto dialog = std::make_unique<Game::Shell::frmSetup>(
            [=] { return std::make_unique<FakeEnumeration>(devices, modes); },
            [this](std::int32_t w, std::int32_t h, std::int32_t d, std::int16_t r) {
                runs_.push_back({w, h, d, r});
            },
            [this] { ++quits_; });
        dialog->show();
        return dialog;
    }
    static QStringList Items(QComboBox* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        return items;
    }
    // One entry per game start, as width, height, depth and renderer kind: {800, 600, 16, 1} is
    // 800x600 at 16 bit in software.
    std::vector<std::array<int, 4>> runs_;
    int quits_ = 0;
};

TEST_F(SetupDialogTest, LayoutFromTwipsAndListsFromTheEnumeration) {
    auto dialog = Make({1, 2, 3}, kAllModes);
    EXPECT_EQ(dialog->windowTitle(), "Display Device Setup");
    EXPECT_EQ(dialog->size(), QSize(315, 157));
    EXPECT_EQ(dialog->List1->geometry(), QRect(0, 16, 313, 22));
    EXPECT_EQ(dialog->cmdOkay->geometry(), QRect(240, 96, 73, 25));
    EXPECT_EQ(dialog->cmdCancel->geometry(), QRect(240, 128, 73, 25));
    EXPECT_EQ(dialog->Check1->text(), "Do &Not display this again");
    EXPECT_EQ(dialog->lblmisc[0]->buddy(), dialog->List1);
    EXPECT_EQ(dialog->lblmisc[1]->buddy(), dialog->List2);
    EXPECT_EQ(dialog->font().family(), "Verdana");
    EXPECT_EQ(dialog->font().pointSize(), 9);
    // Kinds are listed from 3 down to 1, so the list index is not the kind. Only the two hardware
    // entries carry the adapter's name.
    EXPECT_EQ(Items(dialog->List1),
              QStringList({"TnL Acceleration [Fake GPU 9000]",
                           "Hardware Acceleration [Fake GPU 9000]", "Software Rasterizer"}));
    EXPECT_EQ(dialog->List1->currentIndex(), 0);
    EXPECT_EQ(Items(dialog->List2),
              QStringList({"1024x768 32 bit", "1024x768 16 bit", "800x600 32 bit", "800x600 16 bit",
                           "640x480 32 bit", "640x480 16 bit"}));
    EXPECT_EQ(dialog->List2->currentIndex(), 0);
}

// When the dialog comes back the stored choice is selected, where the lists still offer it.
TEST_F(SetupDialogTest, TheStoredRendererAndModeArePreselected) {
    struct Row {
        const char *rasterizer, *width, *height, *depth;
        QString renderer, mode;
    };
    const Row rows[] = {
        {"2", "800", "600", "16", "Hardware Acceleration [Fake GPU 9000]", "800x600 16 bit"},
        {"1", "640", "480", "32", "Software Rasterizer", "640x480 32 bit"},
        {"3", "1024", "768", "16", "TnL Acceleration [Fake GPU 9000]", "1024x768 16 bit"},
        // A stored mode the lists do not offer leaves their first entries.
        {"7", "99999", "768", "24", "TnL Acceleration [Fake GPU 9000]", "1024x768 32 bit"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode.toStdString());
        // All four settings are written for each row, so nothing carries over from the row before,
        // and they are in place before Make because the new dialog selects from them.
        ASSERT_TRUE(Platform::Settings::SaveSetting("Rasterizer", row.rasterizer));
        ASSERT_TRUE(Platform::Settings::SaveSetting("RenderWidth", row.width));
        ASSERT_TRUE(Platform::Settings::SaveSetting("RenderHeight", row.height));
        ASSERT_TRUE(Platform::Settings::SaveSetting("RenderDepth", row.depth));
        auto dialog = Make({1, 2, 3}, kAllModes);
        EXPECT_EQ(dialog->List1->currentText(), row.renderer);
        EXPECT_EQ(dialog->List2->currentText(), row.mode);
    }
}

// The line saying why the dialog is back sits above the lists, whole, and moves nothing off
// the dialog.
TEST_F(SetupDialogTest, ANoticeLineGoesAboveTheListsAndTheDialogGrows) {
    auto dialog = Make({1, 2, 3}, kAllModes);
    const QSize before = dialog->size();
    // Taken before ShowNotice, which shifts the controls.
    const QRect list = dialog->List1->geometry();
    const QString line = "The display 99999x768 32 bit could not be opened (Window is too large).";
    dialog->ShowNotice(line);
    ASSERT_NE(dialog->lblNotice, nullptr);
    EXPECT_EQ(dialog->lblNotice->text(), line);
    EXPECT_GT(dialog->lblNotice->height(), 0);
    EXPECT_LE(dialog->lblNotice->geometry().bottom(), dialog->lblmisc[0]->geometry().top());
    const int grown = dialog->height() - before.height();
    EXPECT_GT(grown, 0);
    EXPECT_EQ(dialog->width(), before.width());
    // The list moves down by exactly the height the dialog gained: had it grown by 20, the list's
    // top would go from 16 to 36.
    EXPECT_EQ(dialog->List1->geometry(), list.translated(0, grown));
    // Only direct children are checked, because geometry() is relative to the parent and deeper
    // widgets would be measured in other coordinates.
    for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(dialog->rect().contains(control->geometry()))
            << control->objectName().toStdString();
    }
}

TEST_F(SetupDialogTest, OnlySoftwareAndOnly800x600) {
    // A kind or mode the enumeration denies gets no entry, and the selection falls on the first
    // one that remains.
    auto dialog = Make({1}, {{800, 600, 32}, {800, 600, 16}});
    EXPECT_EQ(Items(dialog->List1), QStringList({"Software Rasterizer"}));
    EXPECT_EQ(Items(dialog->List2), QStringList({"800x600 32 bit", "800x600 16 bit"}));
    EXPECT_EQ(dialog->List2->currentText(), "800x600 32 bit");
}

TEST_F(SetupDialogTest, SoftwareWarningNoStoresNothingAndLeavesTheDialogOpen) {
    auto dialog = Make({1}, kAllModes);
    MessageBoxAnswer answer;
    AnswerNextMessageBox(QMessageBox::No, &answer);
    // Return acts as the okay button. The call comes back only after the timer has answered the
    // warning.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(answer.seen);
    EXPECT_EQ(answer.title, "Warning");
    EXPECT_EQ(answer.text, Game::Shell::frmSetup::SoftwareWarningText());
    EXPECT_TRUE(answer.text.contains("software rasterizer\nit is not advised"));
    EXPECT_TRUE(answer.text.contains("computer.\n\nAre you sure"));
    EXPECT_TRUE(runs_.empty());
    EXPECT_TRUE(dialog->isVisible());
    // "none" is the default handed in, so getting it back shows that the key was never written.
    EXPECT_EQ(Platform::Settings::GetSetting("RenderWidth", "none"), "none");
    EXPECT_EQ(Platform::Settings::GetSetting("ShowRendererWindow", "none"), "none");
}

TEST_F(SetupDialogTest, EnterWithYesStoresTheChoiceAndStartsTheGame) {
    struct Case {
        bool checked;
        const char* show;
    };
    // The box says not to show the dialog again, so the stored value is its opposite: checked
    // stores "False".
    for (const Case& c : {Case{false, "True"}, Case{true, "False"}}) {
        // The fixture lives through both cases; without this the second would count two starts.
        runs_.clear();
        auto dialog = Make({1}, kAllModes);
        dialog->List2->setCurrentIndex(3);  // 800x600 16 bit
        dialog->Check1->setChecked(c.checked);
        MessageBoxAnswer answer;
        AnswerNextMessageBox(QMessageBox::Yes, &answer);
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        ASSERT_EQ(runs_.size(), 1u);
        EXPECT_EQ(runs_[0], (std::array<int, 4>{800, 600, 16, 1}));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(Platform::Settings::GetSetting("RenderWidth", ""), "800");
        EXPECT_EQ(Platform::Settings::GetSetting("RenderHeight", ""), "600");
        EXPECT_EQ(Platform::Settings::GetSetting("RenderDepth", ""), "16");
        EXPECT_EQ(Platform::Settings::GetSetting("Rasterizer", ""), "1");
        EXPECT_EQ(Platform::Settings::GetSetting("ShowRendererWindow", ""), c.show);
    }
}

// No answer is armed here, so a warning would leave the test waiting in its box. The unique_ptr
// keeps the dialog alive after the first start, which allows a second with another renderer.
TEST_F(SetupDialogTest, HardwareEntriesStartWithoutAWarning) {
    auto dialog = Make({1, 2, 3}, kAllModes);
    dialog->cmdOkay_Click();
    dialog->List1->setCurrentIndex(1);
    dialog->cmdOkay_Click();
    ASSERT_EQ(runs_.size(), 2u);
    EXPECT_EQ(runs_[0], (std::array<int, 4>{1024, 768, 32, 3}));
    // Index 1 in List1 is hardware acceleration, kind 2.
    EXPECT_EQ(runs_[1], (std::array<int, 4>{1024, 768, 32, 2}));
}

TEST_F(SetupDialogTest, EscapeAsksToQuitAndNoKeepsTheDialog) {
    auto dialog = Make({1}, kAllModes);
    MessageBoxAnswer answer;
    AnswerNextMessageBox(QMessageBox::No, &answer);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(answer.seen);
    EXPECT_EQ(answer.title, "Confirm");
    EXPECT_EQ(answer.text, "Are you sure that you want to quit?");
    EXPECT_EQ(quits_, 0);
    EXPECT_TRUE(dialog->isVisible());

    // The same answer is used again and its seen flag is already true, so it is quits_ that proves
    // the second box was answered.
    AnswerNextMessageBox(QMessageBox::Yes, &answer);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(quits_, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(runs_.empty());
}

TEST_F(SetupDialogTest, EmptyListsSayWhatIsMissingAndGoIsDisabled) {
    auto dialog = Make({}, {});
    EXPECT_EQ(dialog->List1->count(), 0);
    EXPECT_FALSE(dialog->List1->placeholderText().isEmpty());
    EXPECT_FALSE(dialog->List2->placeholderText().isEmpty());
    EXPECT_FALSE(dialog->cmdOkay->isEnabled());
    // Calling the handler directly passes by the disabled button, so this shows that the handler
    // itself starts nothing when the lists are empty.
    dialog->cmdOkay_Click();
    EXPECT_TRUE(runs_.empty());
}

}  // namespace
