// The window under the offscreen platform: its look, its two dialogs, the conversion it runs
// as it opens and its staying responsive during a large one.
#include "testing/ExporterAse.h"
#include "Base/ProgramDirectory.h"
#include "Platform/ToolUi/PathText.h"
#include "Compiler/Window/frmTest.h"

#include "testing/TempDir.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace Compiler;

namespace {

using Platform::ToolUi::CommonDialog;
using Platform::ToolUi::ToQString;
using Testing::TempDir;

// A copy of the settings a dialog was opened with, so that a test can check them after the dialog
// is gone. Answer fills it by position, so the order of the fields must match the list there.
struct SeenDialog {
    QString title, defaultSuffix, directory;
    QStringList filters;
    QFileDialog::FileMode fileMode{};
    QFileDialog::AcceptMode acceptMode{};
    bool confirmsOverwrite = false;
};

class WindowTest : public ::testing::Test {
protected:
    // The responder is shared by all dialogs and captures the fixture, so it must be removed
    // before the fixture is destroyed.
    void TearDown() override { CommonDialog::SetResponderForTests({}); }

    // Answers the dialogs in turn with answers (nullopt cancels) and records each.
    void Answer(std::vector<std::optional<QString>> answers) {
        CommonDialog::SetResponderForTests(
            [this, answers](const QFileDialog& dialog) -> std::optional<QString> {
                seen.push_back({dialog.windowTitle(), dialog.defaultSuffix(),
                                dialog.directory().absolutePath(), dialog.nameFilters(),
                                dialog.fileMode(), dialog.acceptMode(),
                                !dialog.testOption(QFileDialog::DontConfirmOverwrite)});
                // The dialog was recorded just above, so its own answer is at seen.size() - 1.
                // With two answers the second dialog gets answers[1], and a third would be
                // cancelled.
                return seen.size() <= answers.size() ? answers[seen.size() - 1] : std::nullopt;
            });
    }

    // Also the count by which Answer picks the next reply, so a test that sets new answers must
    // clear it first.
    std::vector<SeenDialog> seen;
};

Testing::ExporterAse::Object Grid(int size) { return Testing::ExporterAse::Grid(size, size); }

TEST_F(WindowTest, LooksLikeTheCompilerWindow) {
    frmTest window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "ASE File Compiler...");
    EXPECT_EQ(window.frameGeometry().size(), QSize(722, 362));
    // Equal smallest and largest sizes leave no room for resizing.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());  // fixed border
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QPlainTextEdit* text1 = window.Text1();
    EXPECT_EQ(text1->objectName(), "Text1");
    EXPECT_EQ(text1->geometry(), window.rect());
    EXPECT_TRUE(text1->isReadOnly());
    EXPECT_EQ(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text1->font().family(), "Verdana");
    EXPECT_EQ(text1->font().pointSize(), 9);
    EXPECT_TRUE(text1->toPlainText().isEmpty());
}

TEST_F(WindowTest, AsksForBothFilesThenConvertsAndShowsTheLog) {
    TempDir dir;
    Testing::WriteBytes(dir / "ship.ASE",
                        Testing::ExporterAse::Write({{"C:\\maps\\hull.bmp"}}, {Grid(2)}));
    const QString ase = ToQString(dir / "ship.ASE");
    const QString model = ToQString(dir / "ship.dat");
    Answer({ase, model});

    frmTest window;
    window.show();
    // FormLoad asks for both files and finishes the conversion before it returns, so the log and
    // the written files can be checked straight away.
    window.FormLoad();

    // The checks below index both records, so a wrong count has to end the test here.
    ASSERT_EQ(seen.size(), 2u);
    const QString programDir = ToQString(Base::ProgramDirectory());
    EXPECT_EQ(seen[0].title, "Please Select an ASE file to convert");
    EXPECT_EQ(seen[0].defaultSuffix, "ASE");
    EXPECT_EQ(seen[0].filters.size(), 1);
    EXPECT_TRUE(seen[0].filters[0].startsWith("Ascii Scene Exports (*.ASE)"));
    EXPECT_EQ(seen[0].fileMode, QFileDialog::ExistingFile);
    EXPECT_EQ(seen[0].acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen[0].directory, QDir(programDir).absolutePath());
    EXPECT_EQ(seen[1].title, "Please Select a location for the converted Model");
    EXPECT_EQ(seen[1].defaultSuffix, "Dat");
    EXPECT_TRUE(seen[1].filters[0].startsWith("Data File (*.Dat)"));
    EXPECT_EQ(seen[1].acceptMode, QFileDialog::AcceptSave);
    EXPECT_TRUE(seen[1].confirmsOverwrite);

    const QStringList log = window.Text1()->toPlainText().split('\n');
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log.first(), "Retrieving ASE data from File {" + ase + "}");
    // The log ends with a line break, which leaves an empty last item after the split; the last
    // line written is therefore the one before it.
    EXPECT_TRUE(log[log.size() - 2].startsWith("Model Compiled Successfully in  "));
    EXPECT_TRUE(log.contains("     hull.bmp"));
    const std::string written = Testing::ReadBytes(dir / "ship.dat");
    // The two lines take 37 and 15 bytes with their line ends, 52 in all. The texture has lost its
    // folders: C:\maps\hull.bmp is stored as hull.bmp.
    EXPECT_EQ(written.substr(0, 52), "HEADER: Brassvolt 3D MODEL {STATIC}\r\nTEX: hull.bmp\r\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "ship.ASE_Intermediate.txt"));
}

TEST_F(WindowTest, CancellingEitherDialogLeavesAnEmptyWindow) {
    TempDir dir;
    Testing::WriteBytes(dir / "ship.ASE", Testing::ExporterAse::Write({}, {Grid(1)}));
    const QString ase = ToQString(dir / "ship.ASE");
    // The first round cancels the first dialog; the second round answers the first dialog and
    // cancels the second.
    for (std::size_t answered = 0; answered < 2; ++answered) {
        // Records left from the round before would make Answer skip the new answers.
        seen.clear();
        std::vector<std::optional<QString>> answers;
        if (answered == 1) answers.push_back(ase);
        answers.push_back(std::nullopt);
        Answer(answers);
        frmTest window;
        window.show();
        window.FormLoad();
        EXPECT_EQ(seen.size(), answered + 1);
        EXPECT_TRUE(window.Text1()->toPlainText().isEmpty());
        // No converter and no intermediate file show that the conversion never began, rather than
        // began and stopped.
        EXPECT_EQ(window.Converter(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(dir / "ship.ASE_Intermediate.txt"));
        window.close();
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(WindowTest, StaysResponsiveDuringALargeConversion) {
    TempDir dir;
    Testing::WriteBytes(dir / "big.ASE", Testing::ExporterAse::Write({{"big.bmp"}}, {Grid(120)}));
    Answer({ToQString(dir / "big.ASE"), ToQString(dir / "big.dat")});
    frmTest window;
    window.show();
    bool timerFired = false;
    bool converterRunning = false;
    // A timer of zero delay fires as soon as events are processed, and it notes whether a
    // converter exists at that moment.
    QTimer::singleShot(0, &window, [&] {
        timerFired = true;
        converterRunning = window.Converter() != nullptr;
    });
    window.FormLoad();
    // The timer could only fire from inside the conversion: nothing else ran the events.
    EXPECT_TRUE(timerFired);
    EXPECT_TRUE(converterRunning);
    ASSERT_NE(window.Converter(), nullptr);
    // The first object sits at index 1. Each square of the grid makes two triangles, so 120 x 120
    // squares give 28800 faces.
    EXPECT_EQ(window.Converter()->Objects[1].NumFaces, 2 * 120 * 120);
    // Lets pending events run before the caret and the scroll bar are looked at.
    QApplication::processEvents();
    // The caret sits at the end of the log, and the end is in view.
    QPlainTextEdit* text1 = window.Text1();
    EXPECT_TRUE(text1->textCursor().atEnd());
    EXPECT_TRUE(text1->viewport()->rect().contains(text1->cursorRect()));
    EXPECT_GT(text1->verticalScrollBar()->value(), 0);
}

TEST(TextBoxLogTest, ProcessesEventsOnlyOnceTheIntervalHasPassed) {
    QPlainTextEdit box;
    std::int64_t now = 0;
    // The clock is passed in, so the test moves time on by itself and does not depend on the
    // machine's speed.
    TextBoxLog log(box, [&] { return now; });
    for (int call = 0; call < 300; ++call) {
        log.ProcessEvents();
        ++now;  // one millisecond between calls
    }
    // The calls come at 0 to 299 ms. The one at 0 runs no events, and the next pass after 285
    // would be due at 300, just past the last call.
    EXPECT_EQ(log.EventPasses(), 19);  // at 15, 30, ..., 285 ms
    log.AppendLine("first");
    log.AppendLine("second");
    EXPECT_EQ(box.toPlainText(), "first\nsecond\n");
}

}  // namespace
