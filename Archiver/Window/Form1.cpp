/*
 * Builds the archiver's window in code and runs its dialogs and its packing. The constructor
 * creates the controls, lays them out and connects the buttons; the Browse buttons share one
 * handler, which differs only by the BrowseButton record it is given. The text fields are the only
 * store of the chosen paths: Browse writes them, the user may edit them, and cmdCompile_Click
 * reads them afresh at each press. Compiling goes through refusal, warnings and build in that
 * order, and each step can end it with a message box.
 */
#include "Archiver/Window/Form1.h"

#include "Archiver/Engine/LevelArchiveJob.h"
#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Archiver {

namespace {

constexpr int kFieldWidth = 320;

// A name field as wide as the window has always shown it, that gives way to half that on a
// screen too small for the window (ScreenFit.h): the buttons beside it keep their size.
class NameField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Only the width is fixed; the height stays with QLineEdit, so it follows the font and style.
    QSize sizeHint() const override { return {kFieldWidth, QLineEdit::sizeHint().height()}; }
    // A layout may shrink the field to this width and no further: 320 / 2 = 160.
    QSize minimumSizeHint() const override {
        return {kFieldWidth / 2, QLineEdit::minimumSizeHint().height()};
    }
};

// The parent owns the field, so nobody deletes it by hand. The object name lets it be found with
// findChild.
QLineEdit* MakeField(const char* name, QWidget* parent) {
    auto* field = new NameField(parent);
    field->setObjectName(name);
    return field;
}

QPushButton* MakeButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The controls are made before the layouts and connections that use their pointers. Everything
// hangs under this window or the group box, so Qt deletes it all together with the window.
Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    setWindowTitle("Brassvolt:  File Archiver");
    // A fixed tool window: a close box, no minimise or maximise box, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    lblOutput = new QLabel("Archive &Destination:", this);
    txtOutput = MakeField("txtOutput", this);
    lblOutput->setBuddy(txtOutput);
    cmdArchive = MakeButton("cmdArchive", "Browse", this);

    fraLevelFiles = new QGroupBox("Level Files", this);
    fraLevelFiles->setObjectName("fraLevelFiles");
    txtLightMap = MakeField("txtLightMap", fraLevelFiles);
    cmdLMap = MakeButton("cmdLMap", "Browse", fraLevelFiles);
    txtHeightMap = MakeField("txtHeightMap", fraLevelFiles);
    cmdHmap = MakeButton("cmdHmap", "Browse", fraLevelFiles);
    txtTexMap = MakeField("txtTexMap", fraLevelFiles);
    cmdTMap = MakeButton("cmdTMap", "Browse", fraLevelFiles);
    txtObjMap = MakeField("txtObjMap", fraLevelFiles);
    cmbOMap = MakeButton("cmbOMap", "Browse", fraLevelFiles);

    auto* rows = new QGridLayout(fraLevelFiles);
    // One row per level file, so that label, field and button cannot get out of step. The letters
    // after & must differ from each other and from those of the other controls: L, H, T and O
    // here, D, C and Q elsewhere.
    const struct {
        const char* label;
        QLineEdit* field;
        QPushButton* button;
    } levelRows[] = {{"&LightMap:", txtLightMap, cmdLMap},
                     {"&HeightMap:", txtHeightMap, cmdHmap},
                     {"&TextureMap:", txtTexMap, cmdTMap},
                     {"&Object Map:", txtObjMap, cmbOMap}};
    int row = 0;
    for (const auto& levelRow : levelRows) {
        auto* label = new QLabel(levelRow.label, fraLevelFiles);
        // A label cannot take the focus itself; its buddy makes Alt+letter jump to the field.
        label->setBuddy(levelRow.field);
        rows->addWidget(label, row, 0);
        rows->addWidget(levelRow.field, row, 1);
        rows->addWidget(levelRow.button, row, 2);
        ++row;
    }

    cmdCompile = MakeButton("cmdCompile", "&Compile", this);
    cmdQuit = MakeButton("cmdQuit", "&Quit", this);

    // The two inner layouts are made without a parent; addLayout below hands them to the form's
    // layout, which then owns them.
    auto* destination = new QHBoxLayout;
    destination->addWidget(txtOutput);
    destination->addWidget(cmdArchive);
    auto* commands = new QHBoxLayout;
    // The stretch takes up the free width and so pushes both buttons to the right edge.
    commands->addStretch();
    commands->addWidget(cmdCompile);
    commands->addWidget(cmdQuit);
    auto* form = new QVBoxLayout(this);
    form->addWidget(lblOutput);
    form->addLayout(destination);
    form->addWidget(fraLevelFiles);
    form->addLayout(commands);
    // The window is held at the layout's size hint, so it follows its contents and the user cannot
    // resize it.
    form->setSizeConstraint(QLayout::SetFixedSize);

    // Escape presses "&Quit", as the form's cancel button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Going through click() means that Escape asks the same question as the button does.
    connect(escape, &QShortcut::activated, cmdQuit, &QPushButton::click);

    using Platform::ToolUi::CommonDialog;
    // The record's members are button, field, save, title, filter, default extension and flags.
    // Only the archive is saved, so it alone asks before overwriting; the maps are opened and must
    // exist.
    const BrowseButton browseButtons[] = {
        {cmdArchive, txtOutput, true, "Select a destination for the Archive...",
         "Game Archives (*.dat)|*.Dat", "*.dat", CommonDialog::kOverwritePrompt},
        {cmdLMap, txtLightMap, false, "Select a light map for the Archive...",
         "Light Maps (*.lmp)|*.lmp", "*.lmp", CommonDialog::kFileMustExist},
        {cmdHmap, txtHeightMap, false, "Select a height map for the Archive...",
         "Height Maps (*.hmp)|*.hmp", "*.hmp", CommonDialog::kFileMustExist},
        {cmdTMap, txtTexMap, false, "Select a texture map for the Archive...",
         "Texture Maps (*.tmp)|*.tmp", "*.tmp", CommonDialog::kFileMustExist},
        {cmbOMap, txtObjMap, false, "Select an object map for the Archive...",
         "Object Maps (*.omp)|*.omp", "*.omp", CommonDialog::kFileMustExist},
    };
    // Five buttons all called "Browse" say to a screen reader which file each one picks.
    const std::pair<QWidget*, const char*> names[] = {
        {txtOutput, "Archive destination"}, {cmdArchive, "Browse for the archive destination"},
        {txtLightMap, "Light map"},         {cmdLMap, "Browse for the light map"},
        {txtHeightMap, "Height map"},       {cmdHmap, "Browse for the height map"},
        {txtTexMap, "Texture map"},         {cmdTMap, "Browse for the texture map"},
        {txtObjMap, "Object map"},          {cmbOMap, "Browse for the object map"},
    };
    for (const auto& [control, name] : names) control->setAccessibleName(name);
    for (const BrowseButton& browse : browseButtons) {
        // browse is captured by value because browseButtons is gone when the constructor returns,
        // long before a click.
        connect(browse.button, &QPushButton::clicked, this, [this, browse] { Browse(browse); });
    }
    connect(cmdCompile, &QPushButton::clicked, this, &Form1::cmdCompile_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &Form1::cmdQuit_Click);
}

// Centres the window the first time it is shown. Later shows leave it where the user moved it.
void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (centred_) return;
    // Set before the move and even if there is no screen, so centring is tried once only.
    centred_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame includes the title bar, and move() places the frame's corner, so the whole
        // window is centred in the area that task bars leave free.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// All Browse buttons share CDialog, so every setting that differs between them must be written
// again here; one left out would keep the value of the button pressed before.
void Form1::Browse(const BrowseButton& browse) {
    CDialog.dialogTitle = browse.title;
    CDialog.filter = browse.filter;
    CDialog.defaultExt = browse.defaultExt;
    CDialog.flags = browse.flags;
    // The archive itself is a level: in an installed game it goes to the user's levels.
    CDialog.StartInProgramDirectory(browse.save ? Base::DialogFiles::Levels
                                                : Base::DialogFiles::Work);
    const bool chosen = browse.save ? CDialog.ShowSave(this) : CDialog.ShowOpen(this);
    // Both tests are needed to protect the field: a cancelled dialog or an empty name must not
    // wipe out text that was typed in.
    if (chosen && !CDialog.fileName.isEmpty()) browse.field->setText(CDialog.fileName);
}

// Reads the fields once into request, so the check, the question and the build all work on the
// same paths. The fields are not changed, whatever the outcome.
void Form1::cmdCompile_Click() {
    const LevelArchiveRequest request{
        Platform::ToolUi::ToPath(txtOutput->text()), Platform::ToolUi::ToPath(txtLightMap->text()),
        Platform::ToolUi::ToPath(txtHeightMap->text()), Platform::ToolUi::ToPath(txtTexMap->text()),
        Platform::ToolUi::ToPath(txtObjMap->text())};
    // Asked before the warnings, so that the user is not questioned about names in a request that
    // cannot be packed at all.
    if (const std::optional<std::string> refusal = RefusalOf(request)) {
        Platform::ToolUi::ShowError(this, QString::fromStdString(*refusal), "archiver");
        return;
    }
    // The same warnings the command line prints; here the designer may still stop.
    const std::vector<std::string> warnings = BaseNameWarnings(request);
    if (!warnings.empty()) {
        QStringList lines;
        // One warning per line, in packing order, all in a single question instead of a box for
        // each file.
        for (const std::string& warning : warnings) lines << QString::fromStdString(warning);
        // No is the default: Enter alone must not build a level the game cannot load.
        if (!Platform::ToolUi::AskYesNoDefaultNo(
                this, lines.join('\n') + "\n\nPack the archive anyway?", "archiver")) {
            return;
        }
    }
    const LevelArchiveResult result = BuildLevelArchive(request);
    // Each outcome shows one box. The build checks the request again, so kRefused needs its case
    // although a refusal was already looked for above.
    switch (result.outcome) {
        case LevelArchiveResult::Outcome::kPackerError:
            Platform::ToolUi::ShowMessage(this, QString::fromStdString(result.error), "archiver");
            return;
        case LevelArchiveResult::Outcome::kRefused:
        case LevelArchiveResult::Outcome::kRaised:
            Platform::ToolUi::ShowError(this, QString::fromStdString(result.error), "archiver");
            return;
        case LevelArchiveResult::Outcome::kCreated:
            Platform::ToolUi::ShowInformation(
                this, "Game archive create successfully: \n" + txtOutput->text(), "Complete");
            return;
    }
}

// Only Yes closes the window. The title bar's close box does not come through here and so closes
// without a question.
void Form1::cmdQuit_Click() {
    if (Platform::ToolUi::AskYesNo(this, "Are you sure you want to quit?", "Quit")) close();
}

}  // namespace Archiver
