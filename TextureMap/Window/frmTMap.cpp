#include "TextureMap/Window/frmTMap.h"

#include "TextureMap/Window/frmApprox.h"

#include "TextureMap/Engine/EditorFiles.h"
#include "TextureMap/Engine/GradientEntries.h"
#include "TextureMap/Engine/TilewrightVersion.h"
#include "TextureMap/Engine/TextureSetFolder.h"

#include "Base/ProgramDirectory.h"
#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PictureLoader.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>

#include <cmath>

namespace TextureMap {

namespace {

constexpr int kClientWidth = 578;
constexpr int kClientHeight = 348;
constexpr std::size_t kUndoLimit = 50;

const QString kTextureMapFilter = QStringLiteral("Compiled Texture maps (*.tmp)|*.tmp");

// Pixel to tile or cell unit, rounded down also left of or above the area.
int ToUnit(int pixels) {
    return static_cast<int>(std::floor(static_cast<double>(pixels) / kTileSize));
}

QString FromStd(const std::string& text) { return QString::fromLocal8Bit(text); }

}  // namespace

frmTMap::frmTMap(QWidget* parent)
    : QMainWindow(parent), state_(std::make_unique<EditorState>()), history_(kUndoLimit) {
    setWindowTitle(QStringLiteral("Brassvolt Texture Map Editor"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);
    BuildControls(client);
    BuildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    UpdateUndoActions();
}

frmTMap::~frmTMap() = default;

void frmTMap::BuildControls(QWidget* client) {
    for (int i = 0; i < kSlotCount; ++i) {
        auto* strip = new Platform::ToolUi::PictureArea(kTileSize, kTileSize * kRowCount, client);
        strip->setObjectName(QStringLiteral("picBlox(%1)").arg(i));
        strip->move(kTileSize * i, 0);
        strip->SetBackColor(Platform::ToolUi::PictureArea::ToColor(kStripBackColors[static_cast<std::size_t>(i)]));
        connect(strip, &Platform::ToolUi::PictureArea::MouseDown, this,
                [this, i](Qt::MouseButtons, int, int y) { PickTile(i, y); });
        picBlox[static_cast<std::size_t>(i)] = strip;
    }

    Frame1 = new QGroupBox(QStringLiteral("Info"), client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(0, 264, 225, 81);
    const auto label = [this](const char* name, const char* caption, const char* tip, int y) {
        auto* l = new QLabel(QString::fromLatin1(caption), Frame1);
        l->setObjectName(QString::fromLatin1(name));
        l->setToolTip(QString::fromLatin1(tip));
        l->move(8, y);
        l->adjustSize();
        return l;
    };
    lblX = label("lblX", "X=", "X Coordinate", 16);
    lblY = label("lblY", "Y=", "Y Coordinate", 32);
    lblH = label("lblH", "H=", "Height of the land", 48);
    lblT = label("lblT", "T=", "Current Texture [Texture Slot]", 64);

    // The view's 2-pixel border is a frame around the 320 x 320 drawing area.
    auto* border = new QFrame(client);
    border->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    border->setLineWidth(2);
    border->setGeometry(232, 0, 324, 324);
    picTexture = new Platform::ToolUi::PictureArea(kViewCells * kTileSize, kViewCells * kTileSize, border);
    picTexture->setObjectName(QStringLiteral("picTexture"));
    picTexture->move(2, 2);
    picTexture->SetBackColor(Qt::black);
    picTexture->setMouseTracking(true);  // the read-out follows the pointer without buttons
    connect(picTexture, &Platform::ToolUi::PictureArea::MouseDown, this,
            [this](Qt::MouseButtons b, int x, int y) { ViewMouseDown(b, x, y); });
    connect(picTexture, &Platform::ToolUi::PictureArea::MouseMove, this,
            [this](Qt::MouseButtons b, int x, int y) { ViewMouseMove(b, x, y); });
    connect(picTexture, &Platform::ToolUi::PictureArea::MouseUp, this,
            [this](Qt::MouseButtons b, int, int) { ViewMouseUp(b); });

    const auto scrollBar = [client](Qt::Orientation orientation, const char* name) {
        auto* bar = new QScrollBar(orientation, client);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setRange(0, kMaxView);
        bar->setSingleStep(1);
        bar->setPageStep(10);
        return bar;
    };
    scrlVert = scrollBar(Qt::Vertical, "scrlVert");
    scrlVert->setGeometry(560, 0, 17, 321);
    scrlHoriz = scrollBar(Qt::Horizontal, "scrlHoriz");
    scrlHoriz->setGeometry(232, 328, 321, 17);
    connect(scrlVert, &QScrollBar::valueChanged, this, [this](int value) {
        state_->ViewY = static_cast<std::int16_t>(value);
        Redraw(state_->ViewX, state_->ViewY);
    });
    connect(scrlHoriz, &QScrollBar::valueChanged, this, [this](int value) {
        state_->ViewX = static_cast<std::int16_t>(value);
        Redraw(state_->ViewX, state_->ViewY);
    });
}

void frmTMap::BuildMenus() {
    const auto entry = [this](QMenu* menu, const QString& text, auto handler,
                              const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(text);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileNew = entry(file, QStringLiteral("&Create New Texture Map"), [this] { NewMapCommand(); });
    mnuFileImportTMap = entry(file, QStringLiteral("&Import Existing Texture Map"),
                              [this] { ImportTextureMapCommand(); });
    mnuFileExportTMap =
        entry(file, QStringLiteral("&Export Texture Map"), [this] { ExportTextureMapCommand(); });
    file->addSeparator();
    mnuFileImportHMap =
        entry(file, QStringLiteral("Import &Height Map"), [this] { ImportHeightMapCommand(); });
    file->addSeparator();
    mnuFileQuit = entry(file, QStringLiteral("&Quit"), [this] { QuitCommand(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEditUndo = entry(edit, QStringLiteral("&Undo"), [this] { UndoCommand(); },
                        QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuEditRedo = entry(edit, QStringLiteral("&Redo"), [this] { RedoCommand(); },
                        QKeySequence(Qt::CTRL | Qt::Key_Y));

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    mnuOptionsRedraw = entry(options, QStringLiteral("&Redraw"), [this] { RedrawCommand(); },
                             QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuOptionsClear = entry(options, QStringLiteral("&Clear"), [this] { ClearCommand(); },
                            QKeySequence(Qt::CTRL | Qt::Key_K));
    QMenu* sets = options->addMenu(QStringLiteral("&Load Texture Set"));
    for (int i = 0; i < kSlotCount; ++i) {
        mnuOptionsLoadSet[static_cast<std::size_t>(i)] =
            entry(sets, QStringLiteral("Set &%1").arg(i + 1), [this, i] { LoadTextureSetCommand(i); },
                  QKeySequence(static_cast<int>(Qt::Key_F1) + i));
    }

    QMenu* renderer = menuBar()->addMenu(QStringLiteral("&Renderer"));
    mnuRendererApprox = entry(renderer, QStringLiteral("&Approximate Textures"),
                              [this] { ApproximateTexturesCommand(); }, QKeySequence(Qt::Key_F12));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpAbout = entry(help, QStringLiteral("&About"), [this] { AboutCommand(); },
                         QKeySequence(Qt::CTRL | Qt::Key_A));
}

void frmTMap::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (centred_) return;
    centred_ = true;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void frmTMap::Redraw(int fromX, int fromY) {
    for (int x = fromX; x < fromX + kViewCells; ++x) {
        for (int y = fromY; y < fromY + kViewCells; ++y) {
            const int dx = (x - state_->ViewX) * kTileSize;
            const int dy = (y - state_->ViewY) * kTileSize;
            if (x < 0 || x >= Formats::kMapSize || y < 0 || y >= Formats::kMapSize) continue;
            const TextureCell& cell = state_->TMap(x, y);
            if (cell.TSet < 0 || cell.TSet >= kSlotCount || cell.TexY < 0 || cell.TexY >= kRowCount) {
                picTexture->FillRect(dx, dy, kTileSize, kTileSize, 0);
                continue;
            }
            picTexture->PaintFrom(*picBlox[static_cast<std::size_t>(cell.TSet)], 0,
                                  kTileSize * cell.TexY, kTileSize, kTileSize, dx, dy);
        }
    }
    picTexture->update();
}

void frmTMap::Clear() {
    ClearMap(*state_);
    Redraw(state_->ViewX, state_->ViewY);
}

void frmTMap::FileDialog(const QString& title, const QString& filter, const QString& defaultExt,
                         int flags) {
    CDialog.dialogTitle = title;
    CDialog.StartInProgramDirectory();
    CDialog.fileName.clear();
    CDialog.filter = filter;
    CDialog.defaultExt = defaultExt;
    CDialog.flags = flags;
}

// --- picking and painting -------------------------------------------------------------------

void frmTMap::PickTile(int slot, int y) {
    if (importing_) return;
    state_->CurTSet = static_cast<std::int16_t>(slot);
    state_->CurTexY = static_cast<std::int16_t>(std::clamp(ToUnit(y), 0, kRowCount - 1));
}

void frmTMap::ViewMouseDown(Qt::MouseButtons buttons, int x, int y) {
    if (importing_ || buttons != Qt::LeftButton) return;
    FinishStroke();
    stroke_ = std::make_shared<const TextureGrid>(state_->TMap);
    PaintAt(x, y);
}

void frmTMap::ViewMouseMove(Qt::MouseButtons buttons, int x, int y) {
    if (importing_) return;
    ShowReadout(x, y);
    // Only a stroke that began in the view paints; the view keeps the pointer while the
    // button is held, so the stroke goes on past its edge.
    if (buttons == Qt::LeftButton && stroke_) PaintAt(x, y);
    else if (!(buttons & Qt::LeftButton)) FinishStroke();  // its release went elsewhere
}

void frmTMap::ViewMouseUp(Qt::MouseButtons button) {
    if (button == Qt::LeftButton) FinishStroke();
}

void frmTMap::PaintAt(int x, int y) {
    const int cx = ToUnit(x);
    const int cy = ToUnit(y);
    picTexture->PaintFrom(*picBlox[static_cast<std::size_t>(state_->CurTSet)], 0,
                          kTileSize * state_->CurTexY, kTileSize, kTileSize, kTileSize * cx,
                          kTileSize * cy);
    PaintCell(*state_, state_->ViewX + cx, state_->ViewY + cy);
    picTexture->update();
}

void frmTMap::ShowReadout(int x, int y) {
    const int cellX = state_->ViewX + ToUnit(x);
    const int cellY = state_->ViewY + ToUnit(y);
    lblX->setText(QStringLiteral("X=%1").arg(cellX));
    lblY->setText(QStringLiteral("Y=%1").arg(cellY));
    if (cellX >= 0 && cellX <= Formats::kMapSize && cellY >= 0 && cellY <= Formats::kMapSize) {
        lblH->setText(QStringLiteral("H=") + QString::number(state_->HMap(cellX, cellY)));
    }
    if (cellX >= 0 && cellX < Formats::kMapSize && cellY >= 0 && cellY < Formats::kMapSize) {
        const TextureCell& cell = state_->TMap(cellX, cellY);
        lblT->setText(QStringLiteral("T=%1 [%2]").arg(cell.TexY).arg(cell.TSet + 1));
    }
    for (QLabel* label : {lblX, lblY, lblH, lblT}) label->adjustSize();
}

void frmTMap::FinishStroke() {
    if (!stroke_) return;
    std::shared_ptr<const TextureGrid> before = std::move(stroke_);
    stroke_.reset();
    if (*before != state_->TMap) RecordStep(UndoStep{std::move(before), std::nullopt});
}

bool frmTMap::BeginCommand() {
    if (importing_) return false;
    FinishStroke();
    return true;
}

// --- undo and redo --------------------------------------------------------------------------

frmTMap::UndoStep frmTMap::Capture(bool withSlots) const {
    UndoStep step{std::make_shared<const TextureGrid>(state_->TMap), std::nullopt};
    if (withSlots) step.textureSets = TextureSets{state_->TSetName, stripPictures_};
    return step;
}

void frmTMap::Restore(const UndoStep& step) {
    state_->TMap = *step.cells;
    if (step.textureSets) {
        state_->TSetName = step.textureSets->names;
        for (int i = 0; i < kSlotCount; ++i) {
            SetStripPicture(i, step.textureSets->pictures[static_cast<std::size_t>(i)]);
        }
    }
    Redraw(state_->ViewX, state_->ViewY);
}

void frmTMap::RecordStep(UndoStep before) {
    history_.Record(std::move(before));
    UpdateUndoActions();
}

void frmTMap::UpdateUndoActions() {
    mnuEditUndo->setEnabled(history_.CanUndo());
    mnuEditRedo->setEnabled(history_.CanRedo());
}

void frmTMap::UndoCommand() {
    if (!BeginCommand()) return;
    const auto capture = [this](const UndoStep& step) { return Capture(step.textureSets.has_value()); };
    if (const auto step = history_.Undo(capture)) Restore(*step);
    UpdateUndoActions();
}

void frmTMap::RedoCommand() {
    if (!BeginCommand()) return;
    const auto capture = [this](const UndoStep& step) { return Capture(step.textureSets.has_value()); };
    if (const auto step = history_.Redo(capture)) Restore(*step);
    UpdateUndoActions();
}

// --- commands -------------------------------------------------------------------------------

void frmTMap::SetStripPicture(int slot, const QImage& picture) {
    stripPictures_[static_cast<std::size_t>(slot)] = picture;
    Platform::ToolUi::PictureArea* strip = picBlox[static_cast<std::size_t>(slot)];
    if (picture.isNull()) strip->ClearPicture();
    else strip->SetPicture(picture);
}

void frmTMap::NewMapCommand() {
    if (!BeginCommand()) return;
    if (!Platform::ToolUi::AskYesNo(this,
                          QStringLiteral("This action cannot be undone; are you sure you wish to "
                                         "start a new map?"),
                          QStringLiteral("Confirm"))) {
        return;
    }
    UndoStep before = Capture(true);
    state_->CurTSet = 0;
    state_->CurTexY = 0;
    Clear();
    for (int i = 0; i < kSlotCount; ++i) {
        state_->TSetName[static_cast<std::size_t>(i)].clear();
        SetStripPicture(i, QImage());
    }
    RecordStep(std::move(before));
}

void frmTMap::ImportTextureMapCommand() {
    if (!BeginCommand()) return;
    FileDialog(QStringLiteral("Select a texture map to load..."), kTextureMapFilter,
               QStringLiteral("*.tmp"), Platform::ToolUi::CommonDialog::kFileMustExist);
    if (!CDialog.ShowOpen(this) || CDialog.fileName.isEmpty()) return;

    UndoStep before = Capture(true);
    std::string error;
    if (!ImportTextureMap(*state_, Platform::ToolUi::ToPath(CDialog.fileName), error)) {
        Platform::ToolUi::ShowError(this, QStringLiteral("The texture map was not loaded; nothing has "
                                               "changed.\n") + FromStd(error),
                          QString::fromLatin1(kProgramName));
        return;
    }
    LoadStripsOfSetNames();
    RecordStep(std::move(before));
    Platform::ToolUi::ShowMessage(this, QStringLiteral("Level Loaded Successfully"),
                        QString::fromLatin1(kProgramName));
    Redraw(state_->ViewX, state_->ViewY);
}

void frmTMap::LoadStripsOfSetNames() {
    // Repaints may run while the strips load, but no command or stroke may start half-way.
    importing_ = true;
    const std::filesystem::path textures = Base::ProgramDirectory() / "textures";
    QStringList missing;
    for (int i = 0; i < kSlotCount; ++i) {
        const std::string& name = state_->TSetName[static_cast<std::size_t>(i)];
        QImage picture;
        if (!name.empty()) {
            QString why;
            if (const auto path = TextureSetPath(textures, name)) {
                if (!Platform::ToolUi::LoadPicture(Platform::ToolUi::ToQString(*path), picture, why)) missing << why;
            } else {
                missing << FromStd(name) + QStringLiteral(": not a file name alone, so not "
                                                          "looked up");
            }
        }
        SetStripPicture(i, picture);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    importing_ = false;
    if (!missing.isEmpty()) {
        Platform::ToolUi::ShowError(this,
                          QStringLiteral("These texture sets could not be loaded from the "
                                         "textures folder %1; their strips stay empty:\n")
                                  .arg(Platform::ToolUi::ToQString(textures)) +
                              missing.join('\n'),
                          QString::fromLatin1(kProgramName));
    }
}

void frmTMap::TakeRulesSetNames(const std::array<std::string, kSlotCount>& names) {
    if (names == state_->TSetName) return;
    UndoStep before = Capture(true);
    state_->TSetName = names;
    LoadStripsOfSetNames();
    RecordStep(std::move(before));
    Redraw(state_->ViewX, state_->ViewY);
}

void frmTMap::ExportTextureMapCommand() {
    if (!BeginCommand()) return;
    FileDialog(QStringLiteral("Select a location for the texture map"), kTextureMapFilter,
               QStringLiteral("*.tmp"), Platform::ToolUi::CommonDialog::kOverwritePrompt);
    if (!CDialog.ShowSave(this) || CDialog.fileName.isEmpty()) return;
    std::string error;
    if (!ExportTextureMap(*state_, Platform::ToolUi::ToPath(CDialog.fileName), error)) {
        Platform::ToolUi::ShowError(this, QStringLiteral("The texture map was not saved.\n") + FromStd(error),
                          QStringLiteral("Result"));
        return;
    }
    Platform::ToolUi::ShowInformation(
        this, QStringLiteral("Texture Map Successfully Saved as '") + CDialog.fileName + "'",
        QStringLiteral("Result"));
}

void frmTMap::ImportHeightMapCommand() {
    if (!BeginCommand()) return;
    FileDialog(QStringLiteral("Select a height map to load..."),
               QStringLiteral("Compiled height maps (*.hmp)|*.hmp"), QStringLiteral("*.hmp"),
               Platform::ToolUi::CommonDialog::kFileMustExist);
    if (!CDialog.ShowOpen(this) || CDialog.fileName.isEmpty()) return;
    std::string error;
    if (!ImportHeightMap(*state_, Platform::ToolUi::ToPath(CDialog.fileName), error)) {
        Platform::ToolUi::ShowError(this, QStringLiteral("The height map was not loaded; the heights are "
                                               "as they were.\n") + FromStd(error),
                          QString::fromLatin1(kProgramName));
        return;
    }
    Platform::ToolUi::ShowMessage(this, QStringLiteral("Height Map Loaded successfully"),
                        QString::fromLatin1(kProgramName));
}

void frmTMap::LoadTextureSetCommand(int slot) {
    if (!BeginCommand()) return;
    FileDialog(QStringLiteral("Select a texture set for Slot %1").arg(slot),
               QStringLiteral("Windows Bitmaps|*.bmp"), QStringLiteral("*.bmp"),
               Platform::ToolUi::CommonDialog::kFileMustExist);
    if (!CDialog.ShowOpen(this) || CDialog.fileName.isEmpty()) return;
    const std::string name = QFileInfo(CDialog.fileName).fileName().toStdString();
    std::string why;
    QImage picture;
    QString error;
    if (!CheckTextureSetName(slot, name, why)) {
        error = CDialog.fileName + QStringLiteral(": cannot be named in a texture map: ") +
                FromStd(why);
    } else if (Platform::ToolUi::LoadPicture(CDialog.fileName, picture, error)) {
        state_->TSetName[static_cast<std::size_t>(slot)] = name;
        SetStripPicture(slot, picture);
        return;
    }
    Platform::ToolUi::ShowError(this, error, QString::fromLatin1(kProgramName));
}

void frmTMap::QuitCommand() {
    if (!BeginCommand()) return;
    if (Platform::ToolUi::AskYesNo(this, QStringLiteral("Are you sure you want to Quit?"),
                         QStringLiteral("Quit?"))) {
        close();
    }
}

void frmTMap::RedrawCommand() {
    if (!BeginCommand()) return;
    Redraw(state_->ViewX, state_->ViewY);
}

void frmTMap::ClearCommand() {
    if (!BeginCommand()) return;
    if (!Platform::ToolUi::AskYesNo(
            this,
            QStringLiteral("Are you sure you want to clear all of the texture map with the "
                           "selected texture?"),
            QStringLiteral("Confirm"))) {
        return;
    }
    UndoStep before = Capture(false);
    Clear();
    if (*before.cells != state_->TMap) RecordStep(std::move(before));
}

void frmTMap::ApproximateTexturesCommand() {
    if (!BeginCommand()) return;
    MakeApproxDialog()->exec();
}

std::unique_ptr<frmApprox> frmTMap::MakeApproxDialog() {
    return std::make_unique<frmApprox>(
        state_->entries,
        ApproxHooks{[this] { GenerateTextureMapCommand(); }, [this] { return state_->TSetName; },
                    [this](const std::array<std::string, kSlotCount>& names) {
                        TakeRulesSetNames(names);
                    }},
        this);
}

void frmTMap::GenerateTextureMapCommand() {
    UndoStep before = Capture(false);
    if (GenerateTextureMap(state_->entries, state_->HMap, state_->TMap) ==
        GenerateResult::NoEntries) {
        Platform::ToolUi::ShowError(this,
                          QStringLiteral("There are no gradient-texture lookup entries; cannot "
                                         "continue"),
                          QStringLiteral("User Error"));
        return;
    }
    if (*before.cells != state_->TMap) RecordStep(std::move(before));
    Platform::ToolUi::ShowMessage(this, QStringLiteral("TextureMap Generated"),
                        QString::fromLatin1(kProgramName));
    Redraw(state_->ViewX, state_->ViewY);
}

QString frmTMap::AboutText() {
    return QStringList{
        QStringLiteral("Brassvolt: Texture Map designed"),
        QStringLiteral("Version: ") + QString::fromLatin1(kTilewrightVersion),
        QString(),
        QStringLiteral("Written by the Brassvolt team at Kestrelworks."),
        QStringLiteral("Copyright (C) Kestrelworks. All rights reserved."),
        QString(),
        QStringLiteral("This tool is free: use it and share it as you like."),
        QStringLiteral("It accompanies the height map and light map designers of Brassvolt."),
        QString(),
        QStringLiteral("https://kestrelworks.example/brassvolt"),
        QStringLiteral("https://kestrelworks.example/brassvolt/tools"),
    }
        .join('\r');
}

void frmTMap::AboutCommand() {
    if (!BeginCommand()) return;
    Platform::ToolUi::ShowInformation(this, AboutText(), QStringLiteral("About"));
}

}  // namespace TextureMap
