/*
 * Drives the real window through its public controls and checks what it shows and what it writes.
 * Dialogs would wait for a person, so most tests install a responder: MessageBoxes answers and
 * records message boxes, and CommonDialog's own hook answers the file dialogs. Both hooks are
 * global, so they are cleared again when their user goes away. The fixture gives each test a new
 * window and a temporary folder that also serves as the program directory. The last test leaves
 * the message box real, to check what the Enter key does.
 */
#include "Archiver/Window/Form1.h"
#include "Base/ProgramDirectory.h"
#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"
#include "testing/SampleLevel.h"
#include "testing/TempDir.h"
#include "testing/ZipFixtures.h"

#include <QSignalSpy>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Archiver::Form1;
using Platform::ToolUi::CommonDialog;
using Platform::ToolUi::ToQString;
using Testing::TempDir;

// What a message box showed, copied out because the box itself need not outlive the responder's
// call.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

// Answers every message box with answer and keeps what each one showed.
class MessageBoxes {
public:
    // Must exist before the click that opens a box. The responder holds this, so the object has to
    // stay where it is while it is installed. A newer MessageBoxes replaces the responder of an
    // older one, which then records nothing more.
    explicit MessageBoxes(QMessageBox::StandardButton answer = QMessageBox::Ok) {
        Platform::ToolUi::SetMessageResponderForTests([this, answer](const QMessageBox& box) {
            // defaultButton() gives a pointer to the button; standardButton() turns it into the
            // enum value that tests can compare.
            seen.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons(),
                            box.standardButton(box.defaultButton())});
            return answer;
        });
    }
    // Clears the responder whichever object installed it, so two of them must end in the reverse
    // order of their making; scopes in the tests see to that.
    ~MessageBoxes() { Platform::ToolUi::SetMessageResponderForTests({}); }
    std::vector<SeenBox> seen;
};

// Members are made in order, dir before form, and destroyed in reverse, so the window is gone
// before its folder is removed.
class Form1Test : public ::testing::Test {
protected:
    // Runs after form has been built, which is early enough because Browse asks for its start
    // folder at the click.
    Form1Test() { Base::SetProgramDirectory(dir.Path()); }
    // Some responders refer to locals of a test, so none may stay installed after it.
    ~Form1Test() override { CommonDialog::SetResponderForTests({}); }
    TempDir dir;
    Form1 form;
};

// Checks order and alignment, not exact pixels, so that fonts and styles may differ between
// machines.
TEST_F(Form1Test, LaysOutTheFormFromTopToBottom) {
    // Showing the window makes the layout place the controls; before that their positions mean
    // nothing.
    form.show();
    EXPECT_EQ(form.windowTitle(), "Brassvolt:  File Archiver");
    // Equal minimum and maximum sizes are how the layout's fixed-size constraint shows from
    // outside.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());  // fixed: cannot be resized
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Each label's mnemonic (Alt+letter) moves to its field.
    EXPECT_EQ(form.lblOutput->text(), "Archive &Destination:");
    EXPECT_EQ(form.lblOutput->buddy(), form.txtOutput);
    EXPECT_EQ(form.fraLevelFiles->title(), "Level Files");
    for (QPushButton* browse :
         {form.cmdArchive, form.cmdLMap, form.cmdHmap, form.cmdTMap, form.cmbOMap})
        EXPECT_EQ(browse->text(), "Browse");
    EXPECT_EQ(form.cmdCompile->text(), "&Compile");
    EXPECT_EQ(form.cmdQuit->text(), "&Quit");

    // Each row's label, field and button, top to bottom; labels sit left of their fields.
    const auto top = [&](QWidget* w) { return w->mapTo(&form, QPoint(0, 0)).y(); };
    // Entry 0 is the archive field, which lies outside the frame; entries 1 to 4 are the level
    // files, so field i belongs to label i - 1.
    const std::vector<QLineEdit*> fields = {form.txtOutput, form.txtLightMap, form.txtHeightMap,
                                            form.txtTexMap, form.txtObjMap};
    const QStringList labels = {"&LightMap:", "&HeightMap:", "&TextureMap:", "&Object Map:"};
    EXPECT_LT(top(form.lblOutput), top(form.txtOutput));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_TRUE(fields[i]->text().isEmpty());
        // The last field has no successor to be compared with.
        if (i + 1 < fields.size()) {
            EXPECT_LT(top(fields[i]), top(fields[i + 1]));
        }
        if (i > 0) {
            // findChildren gives the labels in the order they were made, so this relies on the
            // constructor making them row by row.
            auto* label = qobject_cast<QLabel*>(
                form.fraLevelFiles->findChildren<QLabel*>().at(static_cast<qsizetype>(i - 1)));
            EXPECT_EQ(label->text(), labels[static_cast<qsizetype>(i - 1)]);
            EXPECT_EQ(label->buddy(), fields[i]);
            EXPECT_TRUE(form.fraLevelFiles->isAncestorOf(fields[i]));
        }
    }
    // "&Compile" and "&Quit" at the bottom right, below the frame.
    EXPECT_GT(top(form.cmdCompile), top(form.fraLevelFiles) + form.fraLevelFiles->height() - 1);
    EXPECT_LT(form.cmdCompile->x(), form.cmdQuit->x());
    // The right edge of the button must lie within 30 pixels of the window's edge, which leaves
    // room for the layout's margin.
    EXPECT_GT(form.cmdQuit->x() + form.cmdQuit->width(), form.width() - 30);
}

// Each row is tried twice: once with a chosen file, which must reach the row's own field, and once
// with a cancelled dialog.
TEST_F(Form1Test, EachBrowseButtonSetsUpItsDialogAndFillsItsField) {
    // defaultSuffix is what the dialog ends up with: the form sets "*.dat" and the dialog must
    // hold "dat".
    struct Case {
        QPushButton* button;
        QLineEdit* field;
        bool save;
        QString title, filter, defaultSuffix;
    };
    const std::vector<Case> cases = {
        {form.cmdArchive, form.txtOutput, true, "Select a destination for the Archive...",
         "Game Archives (*.dat)|*.Dat", "dat"},
        {form.cmdLMap, form.txtLightMap, false, "Select a light map for the Archive...",
         "Light Maps (*.lmp)|*.lmp", "lmp"},
        {form.cmdHmap, form.txtHeightMap, false, "Select a height map for the Archive...",
         "Height Maps (*.hmp)|*.hmp", "hmp"},
        {form.cmdTMap, form.txtTexMap, false, "Select a texture map for the Archive...",
         "Texture Maps (*.tmp)|*.tmp", "tmp"},
        {form.cmbOMap, form.txtObjMap, false, "Select an object map for the Archive...",
         "Object Maps (*.omp)|*.omp", "omp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // The file is not created: the responder's answer stands in for the dialog, so a name is
        // enough.
        const QString chosen = ToQString(dir / ("chosen." + c.defaultSuffix.toStdString()));
        // The checks run while the button's click is being handled, when the dialog is set up but
        // not shown to anyone. The lambda refers to locals of this pass, and is replaced below
        // before they go.
        CommonDialog::SetResponderForTests(
            [&](const QFileDialog& dialog) -> std::optional<QString> {
                EXPECT_EQ(dialog.windowTitle(), c.title);
                EXPECT_EQ(dialog.nameFilters(), CommonDialog::NameFilters(c.filter));
                EXPECT_EQ(dialog.defaultSuffix(), c.defaultSuffix);
                EXPECT_EQ(dialog.acceptMode(),
                          c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
                if (c.save) {
                    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));  // flags 2
                } else {
                    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);  // flags 4096
                }
                // Archive and maps start in the same folder here, the program directory that the
                // fixture has set.
                EXPECT_EQ(dialog.directory().absolutePath(), ToQString(dir.Path()));
                return chosen;
            });
        c.button->click();
        EXPECT_EQ(c.field->text(), chosen);

        // A cancelled browse keeps the field's text, typed or chosen.
        c.field->setText("typed by hand");
        // An empty optional plays the part of a cancelled dialog.
        CommonDialog::SetResponderForTests([](const QFileDialog&) { return std::nullopt; });
        c.button->click();
        EXPECT_EQ(c.field->text(), "typed by hand");
    }
}

// The object map stays empty, so the test also shows that an empty field is skipped without
// complaint.
TEST_F(Form1Test, CompileWithThreeFieldsAddsLightTextureHeightAndAnnouncesTheArchive) {
    const auto level = Testing::WriteSampleLevel(dir.Path(), "hill");
    const QString output = ToQString(dir / "hill.dat");
    form.txtOutput->setText(output);
    form.txtLightMap->setText(ToQString(level.light));
    form.txtHeightMap->setText(ToQString(level.height));
    form.txtTexMap->setText(ToQString(level.texture));
    MessageBoxes boxes;
    // click() returns after the handler has finished, so archive and boxes can be checked at once.
    form.cmdCompile->click();

    EXPECT_EQ(Testing::StoredNames(dir / "hill.dat"),
              (std::vector<std::string>{"hill.lmp", "hill.tmp", "hill.hmp"}));
    // A single box means that no question came first: all the files are named hill, like the
    // archive.
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].title, "Complete");
    EXPECT_EQ(boxes.seen[0].text, "Game archive create successfully: \n" + output);
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Information);
    // The fields keep their text for the next archive.
    EXPECT_EQ(form.txtOutput->text(), output);
}

// What makes no level is refused in a box before the packer is made, and an archive already
// of that name keeps its bytes.
TEST_F(Form1Test, CompileRefusesWhatMakesNoLevelAndKeepsTheArchive) {
    form.show();
    Testing::WriteBytes(dir / "hill.hmp", "heights");
    std::filesystem::create_directory(dir / "levels");
    // output is relative to the temporary folder; refusal is only the end of the message, since
    // the path in front of it differs with each run.
    struct Case {
        std::string output;
        QString height;
        QString refusal;  // after the output path
    };
    // The first row names a good archive but gives no file; the other two give a file but an
    // archive name without a base name.
    for (const Case& c : {
             Case{"hill.dat", "",
                  ": no level file to pack: give at least one of the light, height, texture "
                  "and object maps"},
             Case{".dat", ToQString(dir / "hill.hmp"),
                  ": the archive's name has no base name before its extension; the game names a "
                  "level "
                  "after it (hill.dat holds the level hill)"},
             Case{"levels/.dat", ToQString(dir / "hill.hmp"),
                  ": the archive's name has no base name before its extension; the game names a "
                  "level "
                  "after it (hill.dat holds the level hill)"},
         }) {
        SCOPED_TRACE(c.output);
        // Any bytes will do for the old archive, since a refused request must not even open it.
        Testing::WriteBytes(dir / c.output, "an earlier archive");
        // Taken anew for each row, because the files of the earlier rows are still in the folder.
        const auto tree = Testing::ListTree(dir.Path());
        form.txtOutput->setText(ToQString(dir / c.output));
        form.txtHeightMap->setText(c.height);
        // Lives for one row, so the count of boxes starts at zero each time.
        MessageBoxes boxes;
        QTest::mouseClick(form.cmdCompile, Qt::LeftButton);
        // With ".dat" the level name is empty and hill.hmp would bring up the question as well;
        // one box shows that the refusal ended the matter.
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].text, ToQString(dir / c.output) + c.refusal);
        EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Ok);
        EXPECT_EQ(Testing::ReadBytes(dir / c.output), "an earlier archive");
        EXPECT_EQ(Testing::ListTree(dir.Path()), tree);
        EXPECT_EQ(form.txtHeightMap->text(), c.height);
    }
}

// Files named unlike the archive bring the command line's warnings up in a question: Yes packs
// them as they are, No leaves the archive already there and the fields as they were.
TEST_F(Form1Test, CompileAsksBeforePackingFilesNamedUnlikeTheArchive) {
    form.show();
    const auto level = Testing::WriteSampleLevel(dir.Path(), "valley");
    const QString output = ToQString(dir / "hill.dat");
    form.txtOutput->setText(output);
    form.txtHeightMap->setText(ToQString(level.height));
    form.txtTexMap->setText(ToQString(level.texture));
    // The texture line comes first although the height field stands above it in the window,
    // because warnings follow the packing order.
    const QString question =
        "valley.tmp does not carry the archive's name \"hill\": the game will not find it in "
        "hill.dat\n"
        "valley.hmp does not carry the archive's name \"hill\": the game will not find it in "
        "hill.dat\n\n"
        "Pack the archive anyway?";
    // An old archive in place makes it visible whether No really stopped the packing.
    Testing::WriteBytes(dir / "hill.dat", "an earlier archive");
    {
        // The block ends this responder before the next one is installed; if it ended later, its
        // destructor would clear the new one.
        MessageBoxes boxes(QMessageBox::No);
        QTest::mouseClick(form.cmdCompile, Qt::LeftButton);
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].text, question);
        EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Question);
        EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
        // Together with the Enter test below, this guards the choice of No as the safe default.
        EXPECT_EQ(boxes.seen[0].defaultButton, QMessageBox::No);
        EXPECT_EQ(Testing::ReadBytes(dir / "hill.dat"), "an earlier archive");
        EXPECT_EQ(form.txtOutput->text(), output);
        EXPECT_EQ(form.txtHeightMap->text(), ToQString(level.height));
    }
    MessageBoxes boxes(QMessageBox::Yes);
    QTest::mouseClick(form.cmdCompile, Qt::LeftButton);
    // Two boxes this time: the question, then the announcement, which gets the same Yes.
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.seen[0].text, question);
    EXPECT_EQ(boxes.seen[1].title, "Complete");
    // The old bytes have been replaced, and the files keep their own names instead of taking the
    // archive's.
    EXPECT_EQ(Testing::StoredNames(dir / "hill.dat"),
              (std::vector<std::string>{"valley.tmp", "valley.hmp"}));

    // Files that carry the archive's name are packed without a question.
    const auto hill = Testing::WriteSampleLevel(dir.Path(), "hill");
    // The archive field still says hill.dat, so this third run replaces the valley archive.
    form.txtHeightMap->setText(ToQString(hill.height));
    form.txtTexMap->setText(ToQString(hill.texture));
    // Answers No, so an unexpected question would stop the packing and the checks below would
    // fail. The announcement does not depend on the answer.
    MessageBoxes named(QMessageBox::No);
    QTest::mouseClick(form.cmdCompile, Qt::LeftButton);
    ASSERT_EQ(named.seen.size(), 1u);
    EXPECT_EQ(named.seen[0].title, "Complete");
    EXPECT_EQ(Testing::StoredNames(dir / "hill.dat"),
              (std::vector<std::string>{"hill.tmp", "hill.hmp"}));
}

// (The missing file carries the archive's name, so that no question comes first.)
TEST_F(Form1Test, ThePackersErrorTextIsShownAndNoArchiveAnnounced) {
    form.txtOutput->setText(ToQString(dir / "hill.dat"));
    // This file is deliberately never written.
    form.txtHeightMap->setText(ToQString(dir / "hill.hmp"));
    MessageBoxes boxes;
    form.cmdCompile->click();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text.toStdString(),
              (dir / "hill.hmp").string() + ": cannot be read: No such file or directory");
    // One OK button shows that this is a report and not the question about names.
    EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Ok);
    EXPECT_NE(boxes.seen[0].title, "Complete");
    EXPECT_FALSE(std::filesystem::exists(dir / "hill.dat"));
}

TEST_F(Form1Test, EscapeAsksTheQuitQuestionAndOnlyNoKeepsTheWindow) {
    form.show();
    // A shortcut works only in the active window, so the test has to wait for activation before it
    // sends a key.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    {
        MessageBoxes boxes(QMessageBox::No);
        // The key goes to the window and reaches the Quit button through the shortcut.
        QTest::keyClick(&form, Qt::Key_Escape);
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].text, "Are you sure you want to quit?");
        EXPECT_EQ(boxes.seen[0].title, "Quit");
        EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_TRUE(form.isVisible());
    }
    MessageBoxes boxes(QMessageBox::Yes);
    // The shortcut covers the whole window, so a text field with the focus does not swallow the
    // key.
    QTest::keyClick(form.txtLightMap, Qt::Key_Escape);  // from inside a field, too
    EXPECT_EQ(boxes.seen.size(), 1u);
    // Closing hides the window; the object itself remains, as it is a member of the fixture.
    EXPECT_FALSE(form.isVisible());
}

// The question belongs to the Quit button's handler, so closing the window directly must not bring
// it up.
TEST_F(Form1Test, TheCloseBoxEndsWithoutAsking) {
    form.show();
    // Installed although no box is expected: should one appear, it is recorded and answered
    // instead of blocking the run.
    MessageBoxes boxes;
    form.close();
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_FALSE(form.isVisible());
}

// The question shown for real: Enter alone answers No, so nothing is packed.
TEST_F(Form1Test, EnterOnThePackAnywayQuestionPacksNothing) {
    form.show();
    const auto level = Testing::WriteSampleLevel(dir.Path(), "valley");
    form.txtOutput->setText(ToQString(dir / "hill.dat"));
    form.txtHeightMap->setText(ToQString(level.height));
    Testing::WriteBytes(dir / "hill.dat", "an earlier archive");
    bool asked = false;
    // No responder is installed, so the click below opens a real box and does not return until
    // that box closes. The timer therefore has to be set first; it fires in the box's own event
    // loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a box nothing is pressed, and asked stays false.
        if (box == nullptr) return;
        asked = box->text().endsWith("Pack the archive anyway?");
        // Return presses the default button, so this depends on No being the default.
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(form.cmdCompile, Qt::LeftButton);
    // Without this check the test would also pass if the question had not appeared and nothing had
    // been packed for another reason.
    EXPECT_TRUE(asked);
    EXPECT_EQ(Testing::ReadBytes(dir / "hill.dat"), "an earlier archive");
}

}  // namespace
