/*
 * Edits a list of coloured lights over a picture of the terrain, shows their lighting while they
 * change and compiles it into a light map file. Changes go into Lights_ and AmbientColour_ and
 * then through LightsChanged, which redraws the markers, asks LivePreview for new lighting and,
 * outside a drag, records an undo step. The lists and swatches mirror the selected light; signal
 * blockers keep filling them from counting as an edit. Imports of maps and compiles discard live
 * pictures still on their way before they draw. While compiling_ is set, closing, undo and live
 * pictures are turned away.
 */
#include "LightMap/Window/frmLMapGen.h"

#include "LightMap/Command/PreviewPicture.h"
#include "LightMap/Engine/GlowsmithVersion.h"
#include "LightMap/Engine/LightSetFile.h"
#include "LightMap/Window/ColourDialog.h"
#include "LightMap/Window/HeightPicture.h"
#include "LightMap/Window/LitTerrain.h"
#include "LightMap/Window/NumberList.h"
#include "LightMap/Window/frmLightLog.h"

#include "Base/Status.h"
#include "Formats/HeightMapFile.h"
#include "Formats/LightMapFile.h"
#include "Formats/PackedRgb.h"
#include "Formats/TextureMapFile.h"
#include "Base/ProgramDirectory.h"
#include "Platform/ToolUi/PictureLoader.h"
#include "Platform/ToolUi/ScreenFit.h"
#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace LightMap {

namespace {

// Also the title of the success messages; ShowSavedState appends kUnsavedCaption to it while the
// lights differ from the saved state.
const QString kCaption = QStringLiteral("Brassvolt: Light Map Generator");

// Range change per wheel notch: the 1000 values of the range list in 200 notches.
constexpr int kRangeStep = 5;

// A light added with Ctrl+click shows at once: this far over the ground, reaching this far.
constexpr int kAddedHeight = 20;
constexpr int kAddedRange = 40;

const QString kUnsavedCaption = QStringLiteral(" - unsaved changes");

// A swatch in a sunken border, so that one in the button-face colour still shows as a swatch.
QFrame* Sunken(QWidget* swatch, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    // The layout makes the frame the swatch's parent, so from here on the swatch is destroyed with
    // the frame.
    layout->addWidget(swatch);
    // Fixed both ways, so that a wide grid cell does not stretch the border away from the swatch.
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return frame;
}

// Channels count from 1: 1 is red, 2 green and 3 blue, as the callers below assign them.
std::uint8_t Channel(std::int32_t packed, int channel) {
    return static_cast<std::uint8_t>(Formats::GetRGB(packed, channel));
}

// The compile as the window sees it: the progress window follows every task and bar, and
// is repainted on the way (the compile holds the user-interface thread, so nothing else
// would paint it); user input waits until the compile ends.
class WindowObserver : public CompileObserver {
public:
    // Holds references only: the progress window and the preview must outlive the observer, which
    // Compile keeps on its stack for one compile.
    WindowObserver(frmLightLog& log, Platform::ToolUi::PictureArea& preview)
        : log_(log), preview_(preview) {}

    void TaskChanged(const std::string& task) override {
        log_.SetTask(QString::fromStdString(task));
        Repaint();
    }
    void ProgressChanged(int current, int overall) override {
        log_.SetBars(current, overall);
        Repaint();
    }
    // Changes the image alone. The screen follows once RefreshPreview has asked for a paint and a
    // later Repaint lets it run.
    void DrawPixel(int px, int py, std::int32_t packedRgb) override {
        QImage& image = preview_.MutableImage();
        // A pixel past the edge of the image is skipped, as QImage::setPixel needs a position
        // inside it.
        if (image.valid(px, py))
            image.setPixel(px, py, Platform::ToolUi::PictureArea::ToColor(packedRgb).rgb());
    }
    // update() merely queues a paint event; it is carried out when the next task or progress
    // change processes events.
    void RefreshPreview() override { preview_.update(); }

private:
    // Queued calls still run in here, a finished live picture among them, which is why
    // ShowLivePicture has to test compiling_.
    static void Repaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

    frmLightLog& log_;
    Platform::ToolUi::PictureArea& preview_;
};

// The error numbers the light map import has always shown with its description.
int ImportErrorNumber(Base::StatusCode code) {
    // With no default label, a compiler that checks switches over enums can point out a status
    // code added later. The codes without a number of their own, BadValue among them, fall through
    // to the 6 below.
    switch (code) {
        case Base::StatusCode::CannotOpen:
            return 53;  // File not found
        case Base::StatusCode::TooShort:
            return 62;  // Input past end of file
        case Base::StatusCode::CannotRead:
            return 57;  // Device I/O error
        case Base::StatusCode::Ok:
        case Base::StatusCode::BadValue:
        case Base::StatusCode::CannotWrite:
            break;
    }
    return 6;  // Overflow
}

}  // namespace

// Builds the widgets first and connects them afterwards: the lists set their first index while
// they are made, and SourceChanged must not hear of that. The flags replace the default title bar
// buttons by a system menu and a close button, so the window offers no minimise or maximise.
frmLMapGen::frmLMapGen(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(kCaption);
    // Set on the window itself, from which the child widgets inherit it.
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    setFont(font);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    picLMap = new LightPreview(central);
    picLMap->SetBackColor(Qt::black);
    picLMap->Cls();
    // Without tracking, Qt reports mouse moves only while a button is held, and the coordinates in
    // the status bar would not follow a plain hover.
    picLMap->setMouseTracking(true);
    picLMap->setAccessibleName(QStringLiteral("Light map preview"));
    // On a screen too small for the whole window the preview scrolls; the controls keep
    // their size (ScreenFit.h).
    layout->addWidget(new Platform::ToolUi::PictureScroller(picLMap, central), 0, Qt::AlignHCenter);
    // Has to come before the connections below: it creates the lists, buttons and swatches they
    // name.
    QWidget* controls = BuildControls();
    controls->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(controls);
    setCentralWidget(central);

    StatBar = new QStatusBar(this);
    StatBar->setSizeGripEnabled(false);
    setStatusBar(StatBar);
    BuildMenus();

    connect(picLMap, &Platform::ToolUi::PictureArea::MouseMove, this,
            [this](Qt::MouseButtons, int px, int py) { ShowCoordinates(px, py); });
    connect(picLMap, &LightPreview::MarkerPressed, this, &frmLMapGen::SelectLight);
    connect(picLMap, &LightPreview::PlaceSelected, this, &frmLMapGen::PlaceSelectedLight);
    connect(picLMap, &LightPreview::RangeStepped, this, &frmLMapGen::StepRange);
    connect(picLMap, &LightPreview::AddRequested, this, &frmLMapGen::AddLightAt);
    connect(picLMap, &LightPreview::DragEnded, this, &frmLMapGen::EndDrag);
    connect(picLMap, &LightPreview::DeleteRequested, this, &frmLMapGen::DeleteLight);
    // Owned by the window through its parent. Ready is emitted on this thread, so ShowLivePicture
    // can touch the widgets directly.
    livePreview_ = new LivePreview(this);
    connect(livePreview_, &LivePreview::Ready, this, &frmLMapGen::ShowLivePicture);
    connect(cmdNew, &QPushButton::clicked, this, &frmLMapGen::NewLight);
    connect(cmdDelete, &QPushButton::clicked, this, &frmLMapGen::DeleteLight);
    // Fires for a change made by code as well as by the user, so RefreshLightList and SelectLight
    // fill the controls without calling LightSelected themselves.
    connect(cmbLight, &QComboBox::currentIndexChanged, this, &frmLMapGen::LightSelected);
    // These fire on changes by code too. StepRange relies on that; LightSelected and
    // PlaceSelectedLight block the signals where several lists change together.
    for (QComboBox* list : {cmbSrcX, cmbSrcY, cmbSrcZ, cmbRange}) {
        connect(list, &QComboBox::currentIndexChanged, this, &frmLMapGen::SourceChanged);
    }
    connect(picSource, &ColourSwatch::Clicked, this, [this] { PickSwatch(picSource, true); });
    connect(PicDest, &ColourSwatch::Clicked, this, [this] { PickSwatch(PicDest, false); });

    // Last, when the window holds its controls, menus and status bar.
    Platform::ToolUi::FitIntoScreen(*this);
}

frmLMapGen::~frmLMapGen() = default;

QWidget* frmLMapGen::BuildControls() {
    // Made without a parent; the constructor's layout hands it over to the central widget.
    auto* controls = new QGroupBox(QStringLiteral("Controls"));
    auto* layout = new QVBoxLayout(controls);

    auto* lightRow = new QHBoxLayout;
    auto* lightLabel = new QLabel(QStringLiteral("&Light:"), controls);
    lightRow->addWidget(lightLabel);
    cmbLight = new QComboBox(controls);
    cmbLight->setEditable(false);
    cmbLight->setMinimumWidth(140);
    lightRow->addWidget(cmbLight, 1);
    cmdNew = new QPushButton(QStringLiteral("&New"), controls);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), controls);
    // As the label's buddy the list gets the focus when Alt+L is pressed.
    lightLabel->setBuddy(cmbLight);
    lightLabel->setAccessibleName(QStringLiteral("Light"));
    cmbLight->setAccessibleName(QStringLiteral("Light"));
    cmdNew->setAccessibleName(QStringLiteral("New light"));
    cmdDelete->setAccessibleName(QStringLiteral("Delete light"));
    lightRow->addWidget(cmdNew);
    lightRow->addWidget(cmdDelete);
    layout->addLayout(lightRow);

    auto* frames = new QHBoxLayout;
    auto* source = new QGroupBox(QStringLiteral("Source:"), controls);
    auto* sourceGrid = new QGridLayout(source);
    // X and Y are cells of the 200 x 200 map, hence 0 to 199. In a NumberList the item index is
    // the number itself, so the rest of the window reads and writes these lists by currentIndex,
    // with no text to parse.
    cmbSrcX = NumberList(199, source);
    cmbSrcY = NumberList(199, source);
    cmbSrcZ = NumberList(199, source);
    // control is the widget the label names and moves the focus to; shown is what goes into the
    // grid. They differ for a swatch, which sits inside its sunken frame.
    const auto labelled = [](QGridLayout* grid, int row, const QString& text, QWidget* control,
                             QWidget* shown, const QString& name) {
        auto* label = new QLabel(text, grid->parentWidget());
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        // A list fills its grid cell, while a framed swatch keeps its size and stands at the
        // right.
        grid->addWidget(shown, row, 1, shown == control ? Qt::Alignment() : Qt::AlignRight);
        // Read out by what it is, not by the number it shows: on Linux a screen reader names a
        // drop-down list by the label it is the buddy of.
        control->setAccessibleName(name);
        label->setAccessibleName(name);
    };
    labelled(sourceGrid, 0, QStringLiteral("&X="), cmbSrcX, cmbSrcX, QStringLiteral("Source X"));
    labelled(sourceGrid, 1, QStringLiteral("&Y="), cmbSrcY, cmbSrcY, QStringLiteral("Source Y"));
    labelled(sourceGrid, 2, QStringLiteral("&Z="), cmbSrcZ, cmbSrcZ, QStringLiteral("Source Z"));
    frames->addWidget(source);

    auto* settings = new QGroupBox(QStringLiteral("Settings:"), controls);
    auto* settingsGrid = new QGridLayout(settings);
    cmbRange = NumberList(999, settings);
    picSource = new ColourSwatch(settings);
    PicDest = new ColourSwatch(settings);
    labelled(settingsGrid, 0, QStringLiteral("&Range:"), cmbRange, cmbRange,
             QStringLiteral("Range"));
    labelled(settingsGrid, 1, QStringLiteral("&Start Colour:"), picSource,
             Sunken(picSource, settings), QStringLiteral("Start colour"));
    labelled(settingsGrid, 2, QStringLiteral("&End Colour:"), PicDest, Sunken(PicDest, settings),
             QStringLiteral("End colour"));
    frames->addWidget(settings);
    layout->addLayout(frames);
    return controls;
}

void frmLMapGen::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileImportHMap =
        file->addAction(QStringLiteral("Import &Height Map"), this, &frmLMapGen::ImportHeightMap);
    mnuFileImportLMap =
        file->addAction(QStringLiteral("Import &Light Map"), this, &frmLMapGen::ImportLightMap);
    file->addSeparator();
    mnuFileOpenLights =
        file->addAction(QStringLiteral("&Open Lights..."), this, &frmLMapGen::OpenLights);
    mnuFileSaveLights =
        file->addAction(QStringLiteral("&Save Lights..."), this, &frmLMapGen::SaveLights);
    mnuFileOpenTextureMap =
        file->addAction(QStringLiteral("Open &Texture Map..."), this, &frmLMapGen::OpenTextureMap);
    file->addSeparator();
    mnuFileQuit = file->addAction(QStringLiteral("&Quit"), this, &frmLMapGen::Quit);
    mnuFileQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEditUndo = edit->addAction(QStringLiteral("&Undo"), this, &frmLMapGen::Undo);
    mnuEditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuEditRedo = edit->addAction(QStringLiteral("&Redo"), this, &frmLMapGen::Redo);
    mnuEditRedo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // There is nothing to undo at the start; from then on RecordChange and ApplyState set both
    // from the history.
    mnuEditUndo->setEnabled(false);
    mnuEditRedo->setEnabled(false);

    QMenu* compiler = menuBar()->addMenu(QStringLiteral("&Compiler"));
    // An action cannot pass a version along, so a lambda for each entry carries it into the shared
    // Compile.
    mnuCompilerCompile = compiler->addAction(QStringLiteral("&Compile Light Map"), this,
                                             [this] { Compile(CompileVersion::V1); });
    mnuCompilerCompile->setShortcut(QKeySequence(Qt::Key_F5));
    mnuCompilerCompileV2 = compiler->addAction(QStringLiteral("Compile &Light Map v2"), this,
                                               [this] { Compile(CompileVersion::V2); });
    mnuCompilerCompileV2->setShortcut(QKeySequence(Qt::Key_F6));
    mnuCompilerAmbient = compiler->addAction(QStringLiteral("&Set Ambient Lighting Value"), this,
                                             &frmLMapGen::SetAmbient);
    mnuCompilerAmbient->setShortcut(QKeySequence(Qt::Key_F7));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpAbout = help->addAction(QStringLiteral("&About"), this, &frmLMapGen::About);
    mnuHelpAbout->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
}

// One CDialog serves all the file dialogs, so a field not set again would keep its value from the
// last use. Callers with another file type must set defaultExt after this call, since it puts in
// *.lmp. With clearName false, the file name of the last dialog stays in place.
void frmLMapGen::SetDialog(const QString& title, const QString& filter, int flags, bool clearName) {
    CDialog.dialogTitle = title;
    CDialog.filter = filter;
    CDialog.defaultExt = QStringLiteral("*.lmp");
    CDialog.flags = flags;
    CDialog.StartInProgramDirectory();
    if (clearName) CDialog.fileName.clear();
}

void frmLMapGen::closeEvent(QCloseEvent* event) {
    // A compile holds the window until it has written its file.
    if (compiling_) {
        event->ignore();
        return;
    }
    // Quit has already asked when closeAgreed_ is set, and the short circuit keeps the user from
    // being asked twice.
    const bool agreed = closeAgreed_ || AgreeToLoseChanges();
    // The agreement holds for one close; left set, it would let a later close drop unsaved lights
    // without a question.
    closeAgreed_ = false;
    if (!agreed) {
        event->ignore();
        return;
    }
    // Null before the first compile and after a successful version 2 compile, which removes its
    // progress window.
    if (lightLog_) lightLog_->close();
    QMainWindow::closeEvent(event);
}

// --- File menu ---

void frmLMapGen::ImportHeightMap() {
    // Asks for no live lighting at the end, so the picture of the heights stays until the next
    // change of the lights or the next compile or import.
    SetDialog(QStringLiteral("Import Existing Height Map"),
              QStringLiteral("Compiled Height Maps (*.hmp)|*.hmp"),
              Platform::ToolUi::CommonDialog::kFileMustExist, false);
    CDialog.defaultExt = QStringLiteral("*.hmp");
    if (!CDialog.ShowOpen(this)) return;

    // The whole map or nothing, as tilewright and the command line read it: a short file or
    // a code below "A" is refused by name and the heights stay as they were.
    Formats::HeightLevels levels{};
    // Read into a local array first; the engine's heights are touched only once the read has
    // succeeded.
    const Base::Status read =
        Formats::ReadWholeHeightMap(Platform::ToolUi::ToPath(CDialog.fileName), levels);
    if (!read) {
        Platform::ToolUi::ShowError(this, QString::fromStdString(read.text),
                                    QStringLiteral("Import Error"));
        return;
    }
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            engine_.HMap.Set(x, y, static_cast<float>(levels[Formats::CellIndex(x, y)]));
        }
    }
    // Noted after a successful read. SaveLights and Compile consult readFiles_ through CheckSave
    // before they write to a path.
    readFiles_.Remember("height map", Platform::ToolUi::ToPath(CDialog.fileName));
    // The heights are what the lights will stand on: show them until something is lit.
    livePreview_->Discard();
    picLMap->MutableImage() = HeightPicture(engine_.HMap);
    // Has to be set before ShowGround, which hands relief_ on as long as no texture map is open.
    // OpenTextureMap also draws on it for cells whose set has no picture.
    relief_ = ReliefPicture(engine_.HMap);
    // The picture now holds heights and not light, so lit is false.
    ShowGround(false);
    // The circles follow the ground under each light.
    ShowMarkers();
    picLMap->update();
    Platform::ToolUi::ShowMessage(this, QStringLiteral("Import Successful"), kCaption);
}

void frmLMapGen::ImportLightMap() {
    SetDialog(QStringLiteral("Load LightMap"),
              QStringLiteral("Pre-rendered Light maps, *.lmp|*.lmp"),
              Platform::ToolUi::CommonDialog::kFileMustExist, true);
    if (!CDialog.ShowOpen(this)) return;

    // These are the cells of the window's own engine. LivePreview lights in a separate engine on
    // its own thread, so the two never write to the same cells.
    CellGrid<4>& cells = engine_.QuadCells();
    // The reader hands over one packed colour at a time, for corner k of cell (x, y); the lambda
    // splits it into the three channel bytes the engine keeps.
    const Base::Status read = Formats::ReadLightMap(
        Platform::ToolUi::ToPath(CDialog.fileName), Formats::LightMapLayout::FourCorner,
        [&cells](int x, int y, int k, std::int32_t value) {
            auto& colour = cells[Formats::CellIndex(x, y)].Colour[static_cast<std::size_t>(k)];
            colour = {Channel(value, 1), Channel(value, 2), Channel(value, 3)};
        });
    if (!read) {
        Platform::ToolUi::ShowError(
            this,
            QStringLiteral("Light map not loaded successfully\nError:\n   • %1\n   • %2\n")
                .arg(ImportErrorNumber(read.code))
                .arg(QString::fromStdString(read.text)),
            QStringLiteral("Data Error"));
        return;
    }
    readFiles_.Remember("light map", Platform::ToolUi::ToPath(CDialog.fileName));
    // Lighting requested by an earlier edit may still be under way and would otherwise be drawn
    // over the imported map.
    livePreview_->Discard();
    QImage& image = picLMap->MutableImage();
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            QuadLightCell& cell = cells[Formats::CellIndex(x, y)];
            for (std::size_t k = 0; k < 4; ++k) {
                // Corner k lies k % 2 to the right and k / 2 down within the cell's block of 2 x 2
                // pixels. For cell (10, 20), corner 3 gives 2 * 10 + 1 = 21 and 2 * 20 + 1 = 41;
                // the last corner of cell (199, 199) gives 399, 399.
                cell.PX[k] = 2 * x + static_cast<int>(k % 2);
                cell.PY[k] = 2 * y + static_cast<int>(k / 2);
                image.setPixel(cell.PX[k], cell.PY[k],
                               qRgb(cell.Colour[k][0], cell.Colour[k][1], cell.Colour[k][2]));
            }
        }
    }
    picLMap->update();
    // The picture holds light again, so the ground is shown lit by it, also when a height import
    // had switched that off.
    ShowGround(true);
    Platform::ToolUi::ShowInformation(
        this,
        QStringLiteral("Light map loaded Successfully.\nRestrictions:\n"
                       "   • You will not be able to edit\n"
                       "   • If you re-render the map data will be lost\n"
                       "   • Height Data has not been loaded\n"),
        QStringLiteral("Warning"));
}

void frmLMapGen::OpenLights() {
    SetDialog(QStringLiteral("Open Lights"), QStringLiteral("Light sets, *.json|*.json"),
              Platform::ToolUi::CommonDialog::kFileMustExist, false);
    CDialog.defaultExt = QStringLiteral("*.json");
    if (!CDialog.ShowOpen(this)) return;
    // The whole set is read before the window's lights are touched; on an error they stay as they
    // are.
    Base::Result<LightSet> set = ReadLightSet(Platform::ToolUi::ToPath(CDialog.fileName));
    if (!set) {
        Platform::ToolUi::ShowError(this, QString::fromStdString(set.status().text),
                                    QStringLiteral("Open Lights"));
        return;
    }
    readFiles_.Remember("light set", Platform::ToolUi::ToPath(CDialog.fileName));
    // The opened lights replace the list and are numbered from 1 again (one undo step).
    Lights_ = std::move(set->lights);
    // Set before RefreshLightList, whose LightsChanged lights and records lights and ambient
    // colour together. In the other order, the recorded state would pair the new lights with the
    // old colour.
    AmbientColour_ = set->ambient;
    RefreshLightList();
    // What was just opened matches its file, so it becomes the state that later changes are
    // compared with.
    MarkSaved();
}

void frmLMapGen::SaveLights() {
    SetDialog(QStringLiteral("Save Lights"), QStringLiteral("Light sets, *.json|*.json"),
              Platform::ToolUi::CommonDialog::kOverwritePrompt, false);
    CDialog.defaultExt = QStringLiteral("*.json");
    if (!CDialog.ShowSave(this)) return;
    // Checked before the file is opened for writing, so a refused path is left untouched.
    if (const Base::Status apart =
            readFiles_.CheckSave("light set", Platform::ToolUi::ToPath(CDialog.fileName));
        !apart) {
        Platform::ToolUi::ShowError(this, QString::fromStdString(apart.text),
                                    QStringLiteral("Save Lights"));
        return;
    }
    const Base::Status saved = WriteLightSet(Platform::ToolUi::ToPath(CDialog.fileName),
                                             LightSet{AmbientColour_, Lights_});
    if (!saved) {
        Platform::ToolUi::ShowError(this, QString::fromStdString(saved.text),
                                    QStringLiteral("Save Lights"));
        return;
    }
    // Reached only after a successful write; a failed or cancelled save leaves the unsaved mark in
    // the title.
    MarkSaved();
}

void frmLMapGen::OpenTextureMap() {
    SetDialog(QStringLiteral("Open Texture Map"), QStringLiteral("Texture Maps (*.tmp)|*.tmp"),
              Platform::ToolUi::CommonDialog::kFileMustExist, false);
    CDialog.defaultExt = QStringLiteral("*.tmp");
    if (!CDialog.ShowOpen(this)) return;
    const std::filesystem::path path = Platform::ToolUi::ToPath(CDialog.fileName);
    Formats::TextureMap map;
    // Read into a local map, so a failed read leaves textured_ and the ground on show as they
    // were.
    if (const Base::Status read = Formats::ReadTextureMap(path, map); !read) {
        Platform::ToolUi::ShowError(this, QString::fromStdString(read.text),
                                    QStringLiteral("Open Texture Map"));
        return;
    }
    // The sets by file name, where the game and tilewright find them (textures/ in the
    // program directory), else beside the texture map.
    std::array<QImage, 7> sets;
    QStringList missing;
    // For each of the seven slots the first place that yields a picture wins, so a set in
    // textures/ goes before one of the same name beside the map.
    for (std::size_t slot = 0; slot < sets.size(); ++slot) {
        const std::string& name = map.names[slot];
        // A slot without a name has nothing to load and is not reported as missing.
        if (name.empty()) continue;
        for (const std::filesystem::path& place :
             {Base::ProgramDirectory() / "textures" / name, path.parent_path() / name}) {
            if (auto loaded = Platform::ToolUi::LoadPicture(Platform::ToolUi::ToQString(place))) {
                sets[slot] = *loaded;
                break;
            }
        }
        // The slot's image stays null, and TexturedPicture then keeps the relief colour for its
        // cells.
        if (sets[slot].isNull()) missing << QString::fromStdString(name);
    }
    textured_ = TexturedPicture(map, sets, relief_);
    // Only the ground changes here. The light in the preview stays, so no new lighting is
    // requested.
    ShowGround(true);
    if (!missing.isEmpty()) {
        Platform::ToolUi::ShowInformation(
            this,
            QStringLiteral("These texture sets were not found in textures/ or beside the map; "
                           "their cells show the relief:\n%1")
                .arg(missing.join(QStringLiteral("\n"))),
            QStringLiteral("Open Texture Map"));
    }
}

void frmLMapGen::Quit() {
    // Asks one question in either case: about losing the changes if there are some, otherwise a
    // plain confirmation.
    const bool agreed =
        HasUnsavedChanges()
            ? AgreeToLoseChanges()
            : Platform::ToolUi::AskYesNo(this, QStringLiteral("Are you sure you want to quit?"),
                                         QStringLiteral("Quit"));
    if (!agreed) return;
    // Tells closeEvent, which close() calls before it returns, that the user has already agreed.
    closeAgreed_ = true;
    close();
    // closeEvent clears this too, but not when a running compile makes it return early; an
    // agreement left over would then let a later close through unasked.
    closeAgreed_ = false;
}

// Compares the whole state and not a flag, so undoing back to the saved lights counts as having no
// changes.
bool frmLMapGen::HasUnsavedChanges() const { return !(CurrentState() == saved_); }

// True also when there is nothing to lose, so closeEvent can call it without a test of its own.
bool frmLMapGen::AgreeToLoseChanges() {
    if (!HasUnsavedChanges()) return true;
    return Platform::ToolUi::AskYesNo(
        this,
        QStringLiteral("The lights have changes that are not saved.\n\nAre you sure you want "
                       "to quit?"),
        QStringLiteral("Quit"));
}

// --- Compiler menu ---

void frmLMapGen::Compile(CompileVersion version) {
    // The observer processes events in the middle of a compile, so a second start has to be turned
    // away here.
    if (compiling_) return;
    SetDialog(QStringLiteral("Save LightMap"), QStringLiteral("LightMap Bitmaps, *.lmp|*.LMP"),
              Platform::ToolUi::CommonDialog::kOverwritePrompt, true);
    if (!CDialog.ShowSave(this)) return;
    // Done before the preview or the progress window is touched, so a refusal leaves both as they
    // were.
    if (const Base::Status apart =
            readFiles_.CheckSave("light map", Platform::ToolUi::ToPath(CDialog.fileName));
        !apart) {
        Platform::ToolUi::ShowError(this,
                                    QStringLiteral("The light map was not saved:\n%1")
                                        .arg(QString::fromStdString(apart.text)),
                                    QStringLiteral("Compile Error"));
        return;
    }

    const struct AmbientColour ambient = AmbientBytes();
    // The compile draws the preview now; lighting still on its way must not cover it.
    livePreview_->Discard();
    // A version 1 compile or a failed one leaves its progress window open, and it goes here when
    // the next begins. Deleting null does nothing.
    delete lightLog_;
    lightLog_ = new frmLightLog(this);
    lightLog_->ShowCentred();
    WindowObserver observer(*lightLog_, *picLMap);
    std::string error;
    // Spans exactly the engine's call. It is cleared before the message boxes below, whose event
    // loops should find the window working normally again.
    compiling_ = true;
    const bool written =
        version == CompileVersion::V1
            ? engine_.GenerateLight(ambient, Platform::ToolUi::ToPath(CDialog.fileName), Lights_,
                                    observer, error)
            : engine_.GenerateLight2(ambient, Platform::ToolUi::ToPath(CDialog.fileName), Lights_,
                                     observer, error);
    compiling_ = false;
    if (version == CompileVersion::V2) {
        // The four corners of its cells, as version 1 draws them and the command line's
        // --preview writes them (vertices 0 to 3 are the cell's corners).
        picLMap->MutableImage() = PreviewPicture(engine_.TriCells());
        picLMap->update();
    }
    // Comes before the test of written, so the preview is shown as light even when the file could
    // not be saved.
    ShowGround(true);
    if (!written) {
        // The progress window stays on the task that failed.
        Platform::ToolUi::ShowError(
            this,
            QStringLiteral("The light map was not saved:\n%1").arg(QString::fromStdString(error)),
            QStringLiteral("Compile Error"));
        return;
    }
    // Version 1 reports nothing more here and leaves its progress window open; version 2 shows a
    // message and then takes the window away.
    if (version == CompileVersion::V2) {
        Platform::ToolUi::ShowMessage(this, QStringLiteral("Compilation successful"), kCaption);
        lightLog_->close();
        lightLog_->deleteLater();
        // Cleared because the window is deleted once the event loop runs again; closeEvent and the
        // next Compile would otherwise use a dangling pointer.
        lightLog_ = nullptr;
    }
}

void frmLMapGen::SetAmbient() {
    // A cancelled dialog keeps the colour there was.
    if (const auto colour =
            PickColour(this, Platform::ToolUi::PictureArea::ToColor(AmbientColour_))) {
        // The ambient colour is part of LightState, so this change can be undone like a change to
        // a light.
        AmbientColour_ = Platform::ToolUi::PictureArea::ToPacked(*colour);
        LightsChanged();
    }
}

QString frmLMapGen::AboutText() {
    return QStringLiteral(
               "Brassvolt Light Map Generator\n"
               "   Version: ") +
           QString::fromLatin1(kGlowsmithVersion) +
           QStringLiteral(
               "\n"
               "Written by the Kestrelworks tools team\n"
               "Written in December 2026\n"
               "\n"
               "Copyright (c) Kestrelworks. All rights reserved.\n"
               "\n"
               "Kestrelworks, brassvolt level tools\n"
               "tools@kestrelworks.example\n");
}

void frmLMapGen::About() {
    Platform::ToolUi::ShowInformation(this, AboutText(), QStringLiteral("About this program"));
}

// --- Lights ---

LightSource* frmLMapGen::SelectedLight() {
    // The position in the list is not the light's number, as deleted lights are left out. With
    // Light 2 of three deleted, position 1 carries the number 3 and leads to Lights_[2]. The
    // pointer holds only until Lights_ grows or is replaced, so callers use it at once.
    const int index = cmbLight->currentIndex();
    if (index < 0) return nullptr;
    const int number = cmbLight->itemData(index).toInt();
    // Lights_ is replaced before the list is rebuilt, so for a moment an item may carry a number
    // past its end.
    if (number < 1 || number > LightCount()) return nullptr;
    return &Lights_[static_cast<std::size_t>(number - 1)];
}

void frmLMapGen::RefreshLightList() {
    // Rebuilds the list from Lights_. Each item added becomes the selected one, so the enabled
    // light with the highest number ends up selected, which after an addition is the new light.
    // With no light left the selection is empty and the controls keep their values.
    cmbLight->clear();
    for (int number = 1; number <= LightCount(); ++number) {
        if (!Lights_[static_cast<std::size_t>(number - 1)].Enabled) continue;
        // The number goes along as item data; SelectedLight and SelectLight find the light by it,
        // not by the text.
        cmbLight->addItem(QStringLiteral("Light %1").arg(number), number);
        cmbLight->setCurrentIndex(cmbLight->count() - 1);
    }
    // Called once after the loop, so rebuilding the list makes one lighting request and at most
    // one undo step however many lights there are.
    LightsChanged();
}

void frmLMapGen::AddLightAt(int px, int py) {
    // A cell is two pixels wide, and the clamp comes before the division: a px of -3 gives cell 0,
    // 57 gives 28, and 401 is cut to 399 and gives 199.
    const int x = std::clamp(px, 0, 2 * Formats::kMapSize - 1) / 2;
    const int y = std::clamp(py, 0, 2 * Formats::kMapSize - 1) / 2;
    LightSource light;
    light.X = x;
    light.Y = y;
    const long ground = std::lrint(engine_.HMap.At(x, y));
    // Z stays within the 0 to 199 its list offers: over a ground of 10.4, rounded to 10, the light
    // stands at 30, while over 190 the sum of 210 is cut to 199.
    light.Z = static_cast<std::int32_t>(std::clamp(ground + kAddedHeight, 0L, 199L));
    light.Range = kAddedRange;
    // White at the start and black at the end.
    light.StartR = light.StartG = light.StartB = 255;
    light.EndR = light.EndG = light.EndB = 0;
    light.Enabled = true;
    Lights_.push_back(light);
    RefreshLightList();
}

void frmLMapGen::NewLight() {
    // Takes what the controls show, so with a light selected the new one starts as a copy of it.
    LightSource light;
    light.X = cmbSrcX->currentIndex();
    light.Y = cmbSrcY->currentIndex();
    light.Z = cmbSrcZ->currentIndex();
    light.Range = cmbRange->currentIndex();
    light.StartR = Channel(picSource->Value(), 1);
    light.StartG = Channel(picSource->Value(), 2);
    light.StartB = Channel(picSource->Value(), 3);
    light.EndR = Channel(PicDest->Value(), 1);
    light.EndG = Channel(PicDest->Value(), 2);
    light.EndB = Channel(PicDest->Value(), 3);
    light.Enabled = true;
    Lights_.push_back(light);
    RefreshLightList();
}

void frmLMapGen::DeleteLight() {
    LightSource* light = SelectedLight();
    if (!light) return;
    // Switched off and not erased, so the other lights keep their numbers: after Light 2 of three
    // is deleted, Light 1 and Light 3 remain. Erasing would turn Light 3 into Light 2.
    light->Enabled = false;
    RefreshLightList();
}

void frmLMapGen::LightSelected() {
    const LightSource* light = SelectedLight();
    if (!light) return;
    // Shown, not edited: a list that wrote back while the others still showed the light
    // selected before would pass through states that were never made.
    const LightSource chosen = *light;
    {
        // Without the blockers, setting X would run SourceChanged at once and write the previous
        // light's Y, Z and range into the one just selected.
        const QSignalBlocker blockX(cmbSrcX), blockY(cmbSrcY), blockZ(cmbSrcZ),
            blockRange(cmbRange);
        cmbSrcX->setCurrentIndex(chosen.X);
        cmbSrcY->setCurrentIndex(chosen.Y);
        cmbSrcZ->setCurrentIndex(chosen.Z);
        cmbRange->setCurrentIndex(chosen.Range);
    }
    // The swatches need no blocker: the window listens to their clicks alone, not to a change of
    // value.
    picSource->SetValue(Formats::PackRGB(chosen.StartR, chosen.StartG, chosen.StartB));
    PicDest->SetValue(Formats::PackRGB(chosen.EndR, chosen.EndG, chosen.EndB));
    ShowMarkers();
}

void frmLMapGen::SourceChanged() {
    LightSource* light = SelectedLight();
    if (!light) return;
    // Reads all four lists whichever of them changed, so they must all show the selected light by
    // the time this runs.
    light->X = cmbSrcX->currentIndex();
    light->Y = cmbSrcY->currentIndex();
    light->Z = cmbSrcZ->currentIndex();
    light->Range = cmbRange->currentIndex();
    LightsChanged();
}

void frmLMapGen::PickSwatch(ColourSwatch* swatch, bool start) {
    // This value stands for the palette's button colour and is no packed colour to convert, so the
    // dialog starts from the palette.
    const QColor initial = swatch->Value() == kButtonFaceColourCode
                               ? palette().color(QPalette::Button)
                               : Platform::ToolUi::PictureArea::ToColor(swatch->Value());
    const auto colour = PickColour(this, initial);
    if (!colour) return;  // cancelled: the swatch and the light keep their colour
    swatch->SetValue(Platform::ToolUi::PictureArea::ToPacked(*colour));
    LightSource* light = SelectedLight();
    // With no light selected the colour stays in the swatch, where NewLight picks it up.
    if (!light) return;
    const std::int32_t value = swatch->Value();
    if (start) {
        light->StartR = Channel(value, 1);
        light->StartG = Channel(value, 2);
        light->StartB = Channel(value, 3);
    } else {
        light->EndR = Channel(value, 1);
        light->EndG = Channel(value, 2);
        light->EndB = Channel(value, 3);
    }
    LightsChanged();
}

void frmLMapGen::SelectLight(int number) {
    // findData gives -1 for a number not in the list, such as a deleted light or the 0 ApplyState
    // uses for no selection; the selection then stays as it is.
    const int index = cmbLight->findData(number);
    if (index >= 0) cmbLight->setCurrentIndex(index);
}

void frmLMapGen::PlaceSelectedLight(int px, int py) {
    // Tested before dragging_ is set, so a drag without a light does not hold back the recording
    // of changes.
    if (!SelectedLight()) return;
    // A whole drag is one undo step, recorded when it ends.
    dragging_ = true;
    // Through the lists, as if the designer had picked the values there; both at once, so
    // that the light is lit where it now stands, not on the way there.
    {
        const QSignalBlocker blockX(cmbSrcX);
        const QSignalBlocker blockY(cmbSrcY);
        // Two pixels to a cell: px 57 gives X 28.
        cmbSrcX->setCurrentIndex(px / 2);
        cmbSrcY->setCurrentIndex(py / 2);
    }
    // Called by hand, as the blocked lists did not. It relights at each step of the drag, and
    // LivePreview drops the requests overtaken by newer ones.
    SourceChanged();
}

void frmLMapGen::StepRange(int number, int steps) {
    SelectLight(number);
    if (!SelectedLight()) return;
    // Held within the list: from 40, ten notches down would give 40 - 50 = -10 and stop at 0; from
    // 998, one notch up stops at 999. The list's signal runs SourceChanged, which stores the
    // range; at either end the index does not change, so nothing is relit or recorded.
    cmbRange->setCurrentIndex(
        std::clamp(cmbRange->currentIndex() + steps * kRangeStep, 0, cmbRange->count() - 1));
}

void frmLMapGen::ShowMarkers() {
    // Lights are numbered from 1, so 0 matches none and no marker is drawn as selected.
    const int selected = cmbLight->currentIndex() < 0 ? 0 : cmbLight->currentData().toInt();
    std::vector<LightMarker> markers;
    for (int number = 1; number <= LightCount(); ++number) {
        const LightSource& light = Lights_[static_cast<std::size_t>(number - 1)];
        if (!light.Enabled) continue;
        // A light's X or Y may lie off the map; the height is then taken from the nearest edge
        // cell, as the grid has none beyond it.
        const float ground = engine_.HMap.At(std::clamp(light.X, 0, Formats::kMapSize - 1),
                                             std::clamp(light.Y, 0, Formats::kMapSize - 1));
        markers.push_back(MarkerOf(number, light, number == selected, ground));
    }
    picLMap->SetMarkers(std::move(markers));
}

void frmLMapGen::LightsChanged() {
    // Every edit of the lights or the ambient colour ends here. The request copies heights and
    // lights, so editing can go on while they are being lit.
    ShowMarkers();
    livePreview_->Request(engine_.HMap, AmbientBytes(), Lights_);
    // During a drag the steps are lit but not recorded; EndDrag commits the final position.
    if (!dragging_) RecordChange();
}

void frmLMapGen::EndDrag() {
    // Cleared first, so that the next edit is recorded by LightsChanged again.
    dragging_ = false;
    RecordChange();
}

// Deleted lights are included, switched off, which is how undo brings them back under their old
// number. The selection is not part of the state.
LightState frmLMapGen::CurrentState() const { return {Lights_, AmbientColour_}; }

void frmLMapGen::RecordChange() {
    // Commits before asking what can be undone or redone, since the answers depend on the new
    // step.
    history_.Commit(CurrentState());
    mnuEditUndo->setEnabled(history_.CanUndo());
    mnuEditRedo->setEnabled(history_.CanRedo());
    ShowSavedState();
}

void frmLMapGen::ShowSavedState() {
    // Worked out afresh from the comparison with saved_, so the mark also goes away when undo
    // returns to the saved lights.
    setWindowTitle(HasUnsavedChanges() ? kCaption + kUnsavedCaption : kCaption);
}

void frmLMapGen::MarkSaved() {
    RecordChange();
    saved_ = CurrentState();
    // Needed again: the call inside RecordChange still compared with the old saved_ and may have
    // put the unsaved mark in the title.
    ShowSavedState();
}

void frmLMapGen::ApplyState(const LightState& state) {
    // Remembered before RefreshLightList clears the list and selects the last light.
    const int selected = cmbLight->currentIndex() < 0 ? 0 : cmbLight->currentData().toInt();
    Lights_ = state.lights;
    AmbientColour_ = state.ambient;
    // Passes through LightsChanged to RecordChange with the state just applied, so redo depends on
    // history_.Commit taking a state equal to its current one as no change.
    RefreshLightList();
    // The light that was selected stays so when it is still there.
    SelectLight(selected);
    mnuEditUndo->setEnabled(history_.CanUndo());
    mnuEditRedo->setEnabled(history_.CanRedo());
    ShowSavedState();
}

void frmLMapGen::Undo() {
    // A running compile works from Lights_, which must not be replaced under it.
    if (compiling_ || !history_.CanUndo()) return;
    ApplyState(history_.Undo());
}

void frmLMapGen::Redo() {
    if (compiling_ || !history_.CanRedo()) return;
    ApplyState(history_.Redo());
}

void frmLMapGen::ShowGround(bool lit) {
    // An open texture map goes before the relief. lit tells the preview whether its picture is
    // light to be put on the ground.
    picLMap->SetGround(textured_.isNull() ? relief_ : textured_, lit);
}

void frmLMapGen::ShowLivePicture(const QImage& picture) {
    // A compile draws its own preview while it runs.
    if (compiling_) return;
    // Takes the place of whatever the preview held, a picture of the heights included, so the
    // ground is switched to lit along with it.
    picLMap->MutableImage() = picture;
    ShowGround(true);
    picLMap->update();
}

struct AmbientColour frmLMapGen::AmbientBytes() const {
    // Splits the packed colour into the red, green and blue bytes both the compile and the live
    // preview take.
    return {Channel(AmbientColour_, 1), Channel(AmbientColour_, 2), Channel(AmbientColour_, 3)};
}

void frmLMapGen::ShowCoordinates(int px, int py) {
    // The same clamp and halving as in AddLightAt, so the cell named in the status bar is the one
    // a light added at that point would stand on.
    const int x = std::clamp(px, 0, 2 * Formats::kMapSize - 1) / 2;
    const int y = std::clamp(py, 0, 2 * Formats::kMapSize - 1) / 2;
    StatBar->showMessage(QStringLiteral("Coordinates: %1,%2   Height: %3")
                             .arg(x)
                             .arg(y)
                             .arg(static_cast<double>(engine_.HMap.At(x, y))));
}

}  // namespace LightMap
