/*
 * Checks the file dialog's set-up and results without a user. A responder installed on
 * CommonDialog receives the configured QFileDialog and answers with a path, or with nullopt for a
 * cancel; the tests inspect the dialog inside it and the CommonDialog object afterwards. The
 * responder is shared by all dialogs, so it has to be installed before ShowOpen or ShowSave and
 * removed when the test ends.
 */
#include "Platform/ToolUi/CommonDialog.h"
#include "Base/ProgramDirectory.h"
#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Platform::ToolUi::CommonDialog;

class CommonDialogTest : public ::testing::Test {
protected:
    // The responders capture locals of the test by reference; one left installed would refer to
    // dead variables in the next test.
    void TearDown() override { CommonDialog::SetResponderForTests({}); }
};

// Each pattern is kept as written, followed by its lower and upper case forms where these differ:
// "*.bmp" gives two patterns, "*.Gif" three. An empty filter string still yields one name filter.
TEST_F(CommonDialogTest, FilterPairsBecomeCaseInsensitiveNameFilters) {
    const QStringList filters =
        CommonDialog::NameFilters("Windows Bitmaps|*.bmp|Compuserve Gif|*.Gif");
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0], "Windows Bitmaps (*.bmp *.BMP)");
    EXPECT_EQ(filters[1], "Compuserve Gif (*.Gif *.gif *.GIF)");
    EXPECT_EQ(CommonDialog::NameFilters("").size(), 1);
}

TEST_F(CommonDialogTest, SaveDialogIsConfiguredFromTheProperties) {
    CommonDialog dialog;
    dialog.dialogTitle = "Export Height Map";
    dialog.filter = "Compiled Height Maps (*.hmp)|*.hmp";
    dialog.defaultExt = "*.hmp";
    dialog.flags = CommonDialog::kOverwritePrompt;
    dialog.initDir = "/tmp/";
    // Shows that the responder ran at all; without it the expectations inside could be skipped
    // unnoticed.
    bool asked = false;
    CommonDialog::SetResponderForTests([&](const QFileDialog& d) -> std::optional<QString> {
        asked = true;
        EXPECT_EQ(d.windowTitle(), "Export Height Map");
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        // The "*." of defaultExt is gone, as Qt wants the bare suffix.
        EXPECT_EQ(d.defaultSuffix(), "hmp");
        EXPECT_FALSE(d.testOption(QFileDialog::DontConfirmOverwrite));
        // The pattern appears twice because the description already contains one in brackets, and
        // the generated patterns are added after it.
        EXPECT_EQ(d.nameFilters().constFirst(), "Compiled Height Maps (*.hmp) (*.hmp *.HMP)");
        EXPECT_EQ(d.directory().absolutePath(), "/tmp");
        return QString("/tmp/out.hmp");
    });
    EXPECT_TRUE(dialog.ShowSave(nullptr));
    EXPECT_TRUE(asked);
    EXPECT_EQ(dialog.fileName, "/tmp/out.hmp");
}

TEST_F(CommonDialogTest, OpenFlagsAndCancelKeepsTheLastName) {
    CommonDialog dialog;
    dialog.flags = CommonDialog::kFileMustExist;
    dialog.fileName = "/tmp/before.bmp";
    CommonDialog::SetResponderForTests([&](const QFileDialog& d) -> std::optional<QString> {
        EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
        // nullopt stands for the user cancelling: ShowOpen returns false and fileName keeps the
        // value set above.
        return std::nullopt;
    });
    EXPECT_FALSE(dialog.ShowOpen(nullptr));
    EXPECT_EQ(dialog.fileName, "/tmp/before.bmp");
}

TEST_F(CommonDialogTest, StartsInTheProgramDirectoryWhateverFolderItEndedIn) {
    Testing::TempDir dir;
    // The program directory outlives this test, so the old one is remembered here and put back at
    // the end.
    const std::filesystem::path before = Base::ProgramDirectory();
    for (const char* folder : {"bin", "Höhe programs"}) {
        SCOPED_TRACE(folder);
        // The folder name goes through QString and ToPath because one of the two is not ASCII.
        const std::filesystem::path program =
            dir.Path() / Platform::ToolUi::ToPath(QString::fromUtf8(folder));
        std::filesystem::create_directories(program);
        Base::SetProgramDirectory(program);
        CommonDialog dialog;
        // Starts out as a different folder, so the check below proves that StartInProgramDirectory
        // replaces it.
        dialog.initDir = Platform::ToolUi::ToQString(dir.Path());
        dialog.StartInProgramDirectory();
        EXPECT_EQ(dialog.initDir, Platform::ToolUi::ToQString(program) + "/");
        QString seen;
        CommonDialog::SetResponderForTests([&](const QFileDialog& d) -> std::optional<QString> {
            seen = d.directory().absolutePath();
            return std::nullopt;
        });
        EXPECT_FALSE(dialog.ShowOpen(nullptr));
        // The dialog reports its folder without the trailing slash that initDir carries.
        EXPECT_EQ(seen, Platform::ToolUi::ToQString(program));
    }
    Base::SetProgramDirectory(before);
}

// A name the dialog can only show with U+FFFD for its bytes names no file it could open or
// save: refused in an error box that says why, and the last name is kept.
TEST_F(CommonDialogTest, ANameWithBytesThatAreNotUtf8IsRefusedNotReplaced) {
    QString shown;
    Platform::ToolUi::SetMessageResponderForTests([&](const QMessageBox& box) {
        shown = box.text();
        return QMessageBox::Ok;
    });
    // Two ways to such a name: valid UTF-8 that already holds U+FFFD, and a lone Latin-1 byte E9
    // that DecodeNativeName turned into text.
    for (const QString& chosen :
         {QString::fromUtf8("/tmp/caf\xEF\xBF\xBD.hmp"),
          Platform::ToolUi::DecodeNativeName(QByteArray("/tmp/caf\xE9.hmp"))}) {
        // Emptied in each round, so the text checked below must come from this round's box.
        shown.clear();
        CommonDialog dialog;
        dialog.fileName = "/tmp/before.hmp";
        CommonDialog::SetResponderForTests(
            [&](const QFileDialog&) -> std::optional<QString> { return chosen; });
        EXPECT_FALSE(dialog.ShowSave(nullptr));
        EXPECT_EQ(dialog.fileName, "/tmp/before.hmp");
        EXPECT_EQ(shown, CommonDialog::UnusableNameText(chosen));
        EXPECT_TRUE(shown.contains("not UTF-8")) << shown.toStdString();
    }
    // The fixture's TearDown clears only the file dialog's responder, so this one, which captures
    // a local, is removed here.
    Platform::ToolUi::SetMessageResponderForTests({});
}

}  // namespace
