#include "Archiver/Window/Form1.h"
#include "Base/ProgramDirectory.h"
#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"
#include "testing/SampleLevel.h"
#include "testing/TempDir.h"
#include "testing/ZipFixtures.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Archiver::Form1;
using Testing::TempDir;
using Platform::ToolUi::CommonDialog;
using Platform::ToolUi::ToQString;

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

// Answers every message box with answer and keeps what each one showed.
class MessageBoxes {
public:
    explicit MessageBoxes(QMessageBox::StandardButton answer = QMessageBox::Ok) {
        Platform::ToolUi::SetMessageResponderForTests([this, answer](const QMessageBox& box) {
            seen.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons()});
            return answer;
        });
    }
    ~MessageBoxes() { Platform::ToolUi::SetMessageResponderForTests({}); }
    std::vector<SeenBox> seen;
};

class Form1Test : public ::testing::Test {
protected:
    Form1Test() { Base::SetProgramDirectory(dir.Path()); }
    ~Form1Test() override { CommonDialog::SetResponderForTests({}); }
    TempDir dir;
    Form1 form;
};

TEST_F(Form1Test, LaysOutTheFormFromTopToBottom) {
    form.show();
    EXPECT_EQ(form.windowTitle(), "Brassvolt:  File Archiver");
    EXPECT_EQ(form.minimumSize(), form.maximumSize());  // fixed: cannot be resized
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.lblOutput->text(), "Archive Destination:");
    EXPECT_EQ(form.fraLevelFiles->title(), "Level Files");
    for (QPushButton* browse : {form.cmdArchive, form.cmdLMap, form.cmdHmap, form.cmdTMap, form.cmbOMap})
        EXPECT_EQ(browse->text(), "Browse");
    EXPECT_EQ(form.cmdCompile->text(), "&Compile");
    EXPECT_EQ(form.cmdQuit->text(), "&Quit");

    // Each row's label, field and button, top to bottom; labels sit left of their fields.
    const auto top = [&](QWidget* w) { return w->mapTo(&form, QPoint(0, 0)).y(); };
    const std::vector<QLineEdit*> fields = {form.txtOutput, form.txtLightMap, form.txtHeightMap,
                                            form.txtTexMap, form.txtObjMap};
    const QStringList labels = {"LightMap:", "HeightMap:", "TextureMap:", "Object Map:"};
    EXPECT_LT(top(form.lblOutput), top(form.txtOutput));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_TRUE(fields[i]->text().isEmpty());
        if (i + 1 < fields.size()) {
            EXPECT_LT(top(fields[i]), top(fields[i + 1]));
        }
        if (i > 0) {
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
    EXPECT_GT(form.cmdQuit->x() + form.cmdQuit->width(), form.width() - 30);
}

TEST_F(Form1Test, EachBrowseButtonSetsUpItsDialogAndFillsItsField) {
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
        const QString chosen = ToQString(dir / ("chosen." + c.defaultSuffix.toStdString()));
        CommonDialog::SetResponderForTests([&](const QFileDialog& dialog) -> std::optional<QString> {
            EXPECT_EQ(dialog.windowTitle(), c.title);
            EXPECT_EQ(dialog.nameFilters(), CommonDialog::NameFilters(c.filter));
            EXPECT_EQ(dialog.defaultSuffix(), c.defaultSuffix);
            EXPECT_EQ(dialog.acceptMode(), c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            if (c.save) {
                EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));  // flags 2
            } else {
                EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);  // flags 4096
            }
            EXPECT_EQ(dialog.directory().absolutePath(), ToQString(dir.Path()));
            return chosen;
        });
        c.button->click();
        EXPECT_EQ(c.field->text(), chosen);

        // A cancelled browse keeps the field's text, typed or chosen.
        c.field->setText("typed by hand");
        CommonDialog::SetResponderForTests([](const QFileDialog&) { return std::nullopt; });
        c.button->click();
        EXPECT_EQ(c.field->text(), "typed by hand");
    }
}

TEST_F(Form1Test, CompileWithThreeFieldsAddsLightTextureHeightAndAnnouncesTheArchive) {
    const auto level = Testing::WriteSampleLevel(dir.Path(), "hill");
    const QString output = ToQString(dir / "hill.dat");
    form.txtOutput->setText(output);
    form.txtLightMap->setText(ToQString(level.light));
    form.txtHeightMap->setText(ToQString(level.height));
    form.txtTexMap->setText(ToQString(level.texture));
    MessageBoxes boxes;
    form.cmdCompile->click();

    EXPECT_EQ(Testing::StoredNames(dir / "hill.dat"),
              (std::vector<std::string>{"hill.lmp", "hill.tmp", "hill.hmp"}));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].title, "Complete");
    EXPECT_EQ(boxes.seen[0].text, "Game archive create successfully: \n" + output);
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Information);
    // The fields keep their text for the next archive.
    EXPECT_EQ(form.txtOutput->text(), output);
}

TEST_F(Form1Test, CompileWithAllLevelFieldsEmptyAddsNothing) {
    form.txtOutput->setText(ToQString(dir / "empty.dat"));
    MessageBoxes boxes;
    form.cmdCompile->click();
    ASSERT_TRUE(std::filesystem::exists(dir / "empty.dat"));
    EXPECT_TRUE(Testing::StoredNames(dir / "empty.dat").empty());
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].title, "Complete");
}

TEST_F(Form1Test, ThePackersErrorTextIsShownAndNoArchiveAnnounced) {
    form.txtOutput->setText(ToQString(dir / "hill.dat"));
    form.txtHeightMap->setText(ToQString(dir / "gone.hmp"));
    MessageBoxes boxes;
    form.cmdCompile->click();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text.toStdString(), (dir / "gone.hmp").string() + ": cannot be read: No such file or directory");
    EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Ok);
    EXPECT_NE(boxes.seen[0].title, "Complete");
    EXPECT_FALSE(std::filesystem::exists(dir / "hill.dat"));
}

TEST_F(Form1Test, EscapeAsksTheQuitQuestionAndOnlyNoKeepsTheWindow) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    {
        MessageBoxes boxes(QMessageBox::No);
        QTest::keyClick(&form, Qt::Key_Escape);
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].text, "Are you sure you want to quit?");
        EXPECT_EQ(boxes.seen[0].title, "Quit");
        EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_TRUE(form.isVisible());
    }
    MessageBoxes boxes(QMessageBox::Yes);
    QTest::keyClick(form.txtLightMap, Qt::Key_Escape);  // from inside a field, too
    EXPECT_EQ(boxes.seen.size(), 1u);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Form1Test, TheCloseBoxEndsWithoutAsking) {
    form.show();
    MessageBoxes boxes;
    form.close();
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
