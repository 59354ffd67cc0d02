/*
 * Runs the main window of a tile map editor: strips of tiles to pick from, a scrolling and zooming
 * view to paint in, and the menu commands around them. The map, the brush and the view's position
 * live in state_; the strips' pictures are scaled into a tile cache from which Redraw and PaintAt
 * draw the view. Menu commands first pass BeginCommand, which refuses them while strips are
 * loading and ends a drag under way. Most edits take a Capture of the old state, change the map
 * and hand the capture to RecordStep. Whether there is something to save is found by comparing the
 * map and set names with the copy made by MarkSaved.
 */
#include "TextureMap/Window/frmTMap.h"

#include "TextureMap/Window/frmApprox.h"
#include "TextureMap/Window/OutlineOverlay.h"

#include "TextureMap/Engine/EditorFiles.h"
#include "TextureMap/Engine/GradientEntries.h"
#include "TextureMap/Engine/MapEdits.h"
#include "TextureMap/Engine/TilewrightVersion.h"
#include "TextureMap/Engine/TextureSetFolder.h"

#include "Base/ProgramDirectory.h"
#include "Platform/ToolUi/ScreenFit.h"
#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PictureLoader.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QFrame>
#include <QLayout>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <cmath>

namespace TextureMap {

namespace {

// The client area is the view's side plus the strips and info frame on its left (232), its
// border (2 + 2), the gap and the scroll bar on its right or below: 578 x 348 at 320.
constexpr int kViewLeft = 232;
constexpr int kClientWidthBeyondView = 258;
// The border takes 4 of these pixels, the gap 4 and the scroll bar 17; the remaining 3 stay free
// below the bar.
constexpr int kClientHeightBeyondView = 28;
constexpr int kBorder = 2;
constexpr int kScrollBarThickness = 17;
constexpr int kScrollBarGap = 4;  // between the view's border and its scroll bars
// Qt reports wheel turns in eighths of a degree, and a usual notch is 15 degrees.
constexpr int kWheelNotch = 120;
constexpr std::size_t kUndoLimit = 50;

const QString kTextureMapFilter = QStringLiteral("Compiled Texture maps (*.tmp)|*.tmp");

// Pixel to tile or cell unit, rounded down also left of or above the area.
int ToUnit(int pixels) {
    // Integer division would round towards zero and put pixel -1 into unit 0; floor puts it into
    // unit -1.
    return static_cast<int>(std::floor(static_cast<double>(pixels) / kTileSize));
}

QString FromStd(const std::string& text) { return QString::fromLocal8Bit(text); }

}  // namespace

// The order matters: LayOutView places controls that BuildControls made, and UpdateUndoActions
// needs the actions from BuildMenus. The window starts with both undo entries off, as the history
// is empty.
frmTMap::frmTMap(QWidget* parent)
    : QMainWindow(parent), state_(std::make_unique<EditorState>()), history_(kUndoLimit) {
    setWindowTitle(QStringLiteral("Brassvolt Texture Map Editor"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    client_ = new QWidget(this);
    setCentralWidget(client_);
    BuildControls(client_);
    BuildMenus();
    // The window cannot be resized by hand; it takes the size of its contents. Zooming can
    // therefore change the window's size simply by giving client_ a new fixed size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    LayOutView();
    MarkSaved();  // the empty map has nothing to lose
    UpdateUndoActions();
    ShowBrush();
}

frmTMap::~frmTMap() = default;

// Creates the strips, the info labels, the view and the scroll bars, and connects them to their
// handlers. The view and bars get their final geometry later in LayOutView, since it depends on
// the view's size.
void frmTMap::BuildControls(QWidget* client) {
    for (int i = 0; i < kSlotCount; ++i) {
        auto* strip = new Platform::ToolUi::PictureArea(kTileSize, kTileSize * kRowCount, client);
        strip->setObjectName(QStringLiteral("picBlox(%1)").arg(i));
        strip->move(kTileSize * i, 0);
        strip->SetBackColor(
            Platform::ToolUi::PictureArea::ToColor(kStripBackColors[static_cast<std::size_t>(i)]));
        // The strip's number is bound into the handler; of the position only y matters, because a
        // strip is one tile wide.
        connect(strip, &Platform::ToolUi::PictureArea::MouseDown, this,
                [this, i](Qt::MouseButtons, int, int y) { PickTile(i, y); });
        strip->setFocusPolicy(Qt::StrongFocus);
        strip->setAccessibleName(QStringLiteral("Texture set %1").arg(i + 1));
        // Lets the window's eventFilter see the arrow, Space and Enter keys of a focused strip and
        // pass them to StripKey.
        strip->installEventFilter(this);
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

    // One outline serves all strips. It begins on the first, and ShowBrush moves it to whichever
    // strip holds the brush.
    brushFrame = new OutlineOverlay(picBlox[0]);

    // The view's 2-pixel border is a frame around the drawing area (320 x 320 at 1x).
    viewBorder_ = new QFrame(client);
    viewBorder_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    viewBorder_->setLineWidth(kBorder);
    picTexture = new Platform::ToolUi::PictureArea(kViewPixels, kViewPixels, viewBorder_);
    picTexture->setObjectName(QStringLiteral("picTexture"));
    picTexture->move(kBorder, kBorder);
    picTexture->SetBackColor(Qt::black);
    picTexture->setMouseTracking(true);  // the read-out follows the pointer without buttons
    picTexture->installEventFilter(this);
    picTexture->setFocusPolicy(Qt::StrongFocus);
    picTexture->setAccessibleName(QStringLiteral("Texture map"));
    cellOutline = new OutlineOverlay(picTexture);
    connect(picTexture, &Platform::ToolUi::PictureArea::MouseDown, this,
            [this](Qt::MouseButtons b, int x, int y) { ViewMouseDown(b, x, y); });
    connect(picTexture, &Platform::ToolUi::PictureArea::MouseMove, this,
            [this](Qt::MouseButtons b, int x, int y) { ViewMouseMove(b, x, y); });
    connect(picTexture, &Platform::ToolUi::PictureArea::MouseUp, this,
            [this](Qt::MouseButtons b, int x, int y) {
                // The release ends the stroke or rectangle first, so the outline drawn after it is
                // that of the single cell under the pointer again.
                ViewMouseUp(b);
                if (!importing_) OutlineAt(x, y);
            });

    const auto scrollBar = [client](Qt::Orientation orientation, const char* name) {
        auto* bar = new QScrollBar(orientation, client);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setRange(0, kMaxView);
        bar->setSingleStep(1);
        bar->setPageStep(kViewCells);
        return bar;
    };
    scrlVert = scrollBar(Qt::Vertical, "scrlVert");
    scrlHoriz = scrollBar(Qt::Horizontal, "scrlHoriz");
    scrlVert->setAccessibleName(QStringLiteral("Scroll the map up and down"));
    scrlHoriz->setAccessibleName(QStringLiteral("Scroll the map left and right"));
    // Moving a bar is what scrolls the view: the handler stores the new start cell and draws all
    // visible cells. Code that only wants to bring a bar into line with ViewX and ViewY has to
    // block its signals.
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
    // Without a shortcut the default empty key sequence is set, which binds no key.
    const auto entry = [this](QMenu* menu, const QString& text, auto handler,
                              const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(text);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileNew =
        entry(file, QStringLiteral("&Create New Texture Map"), [this] { NewMapCommand(); });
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
    mnuEditUndo = entry(
        edit, QStringLiteral("&Undo"), [this] { UndoCommand(); },
        QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuEditRedo = entry(
        edit, QStringLiteral("&Redo"), [this] { RedoCommand(); },
        QKeySequence(Qt::CTRL | Qt::Key_Y));
    BuildToolEntries(edit);
    BuildViewMenu();

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    mnuOptionsRedraw = entry(
        options, QStringLiteral("&Redraw"), [this] { RedrawCommand(); },
        QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuOptionsClear = entry(
        options, QStringLiteral("&Clear"), [this] { ClearCommand(); },
        QKeySequence(Qt::CTRL | Qt::Key_K));
    QMenu* sets = options->addMenu(QStringLiteral("&Load Texture Set"));
    for (int i = 0; i < kSlotCount; ++i) {
        // The function keys follow one another in Qt's key codes, so slot 0 gets F1, slot 1 gets
        // F2, and so on.
        mnuOptionsLoadSet[static_cast<std::size_t>(i)] = entry(
            sets, QStringLiteral("Set &%1").arg(i + 1), [this, i] { LoadTextureSetCommand(i); },
            QKeySequence(static_cast<int>(Qt::Key_F1) + i));
    }

    QMenu* renderer = menuBar()->addMenu(QStringLiteral("&Renderer"));
    mnuRendererApprox = entry(
        renderer, QStringLiteral("&Approximate Textures"), [this] { ApproximateTexturesCommand(); },
        QKeySequence(Qt::Key_F12));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpAbout = entry(
        help, QStringLiteral("&About"), [this] { AboutCommand(); },
        QKeySequence(Qt::CTRL | Qt::Key_A));
}

void frmTMap::BuildToolEntries(QMenu* edit) {
    edit->addSeparator();
    // An action group is exclusive by default, so choosing one tool unticks the one before.
    auto* tools = new QActionGroup(this);
    const auto tool = [this, edit, tools](const QString& text, MapTool which, Qt::Key key) {
        QAction* action = edit->addAction(text);
        action->setCheckable(true);
        action->setShortcut(QKeySequence(key));
        tools->addAction(action);
        connect(action, &QAction::triggered, this, [this, which] {
            FinishStroke();  // a drag under way ends with the tool it began with
            tool_ = which;
        });
        return action;
    };
    mnuEditBrush = tool(QStringLiteral("&Brush"), MapTool::Brush, Qt::Key_B);
    mnuEditFill = tool(QStringLiteral("&Fill"), MapTool::Fill, Qt::Key_F);
    mnuEditRectangle = tool(QStringLiteral("R&ectangle"), MapTool::Rectangle, Qt::Key_R);
    // setChecked does not send triggered, so this ticks the menu entry without running the
    // handler; tool_ is not set here.
    mnuEditBrush->setChecked(true);
}

void frmTMap::BuildViewMenu() {
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    mnuViewZoomIn = view->addAction(QStringLiteral("Zoom &In"));
    // Ctrl++ is Ctrl+Shift+= on most keyboards; Ctrl+= saves reaching for Shift.
    mnuViewZoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(mnuViewZoomIn, &QAction::triggered, this, [this] { ZoomInCommand(); });
    mnuViewZoomOut = view->addAction(QStringLiteral("Zoom &Out"));
    mnuViewZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(mnuViewZoomOut, &QAction::triggered, this, [this] { ZoomOutCommand(); });
    mnuViewWholeMap = view->addAction(QStringLiteral("&Whole Map"));
    mnuViewWholeMap->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(mnuViewWholeMap, &QAction::triggered, this, [this] { WholeMapCommand(); });
    view->addSeparator();
    auto* levels = new QActionGroup(this);
    // The position in the loop is the zoom level that ZoomToCommand receives, so the menu lists
    // the levels in the order of kZoomNames.
    for (int level = 0; level < kZoomLevelCount; ++level) {
        QAction* action =
            view->addAction(QString::fromLatin1(kZoomNames[static_cast<std::size_t>(level)]));
        action->setCheckable(true);
        levels->addAction(action);
        connect(action, &QAction::triggered, this, [this, level] { ZoomToCommand(level); });
        mnuViewLevel[static_cast<std::size_t>(level)] = action;
    }
    mnuViewLevel[kDefaultZoom]->setChecked(true);
}

void frmTMap::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Centres the window at its first showing only; a later hide and show leaves it where the user
    // put it.
    if (centred_) return;
    centred_ = true;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// --- zoom and the view's size ---------------------------------------------------------------

void frmTMap::ZoomInCommand() {
    if (BeginCommand()) StepZoom(+1, std::nullopt);
}

void frmTMap::ZoomOutCommand() {
    if (BeginCommand()) StepZoom(-1, std::nullopt);
}

// Moves one step along the ladder of zoom levels, whose lowest rung is the whole map, below level
// 0. anchor is a point in the view's pixels around which to zoom, or nullopt for the view's
// centre. At the top level a step in does nothing, and neither does a step out from the whole map
// at level 0.
void frmTMap::StepZoom(int direction, std::optional<QPointF> anchor) {
    if (direction > 0) {
        // Out of the whole map the next level up is one the 320-pixel view shows a part of.
        if (ShowsWholeMap())
            SetView(kWholeMapZoom + 1, false, anchor);
        else if (zoom_ + 1 < kZoomLevelCount)
            SetView(zoom_ + 1, false, anchor);
    } else if (zoom_ > 0) {
        SetView(zoom_ - 1, false, anchor);
    } else if (!ShowsWholeMap()) {
        SetView(kWholeMapZoom, true, anchor);  // below the smallest level
    }
}

void frmTMap::WholeMapCommand() {
    if (!BeginCommand()) return;
    SetView(kWholeMapZoom, true, std::nullopt);
}

int frmTMap::FittingViewPixels() const {
    // On a small or highly scaled screen the view gives way, never the strips or the menu
    // bar: as many pixels as the room left beside them, whole cells at the zoom shown.
    const QSize room = Platform::ToolUi::RoomForWindow(*this);
    // The window's present size less the view's is what strips, menu bar and scroll bars need,
    // whatever the zoom.
    const QSize besides = size() - QSize(viewPixels_, viewPixels_);
    const int fits = std::min(room.width() - besides.width(), room.height() - besides.height());
    const int cell = CellPixels(zoom_);
    // Rounds down to whole cells: 300 free pixels at 32 per cell give 9 cells, or 288 pixels. At
    // least one cell is kept, even when the room is smaller than that or negative.
    return std::max(cell, fits / cell * cell);
}

void frmTMap::FitViewToScreen() {
    // The view is only ever made smaller here. When it already fits, at most the window's position
    // is corrected.
    if (viewPixels_ <= FittingViewPixels()) {
        KeepOnScreen();
        return;
    }
    SetView(zoom_, wholeMap_, std::nullopt);
}

// Measures the room for the view as the screen less everything else in the window, frame included.
// It needs viewPixels_ to match the window as laid out now, so SetView calls it before it stores
// the new size. Without a screen it falls back to fixed sizes.
WholeMapView frmTMap::WholeMapFit() const {
    const QScreen* screen = this->screen();
    if (!screen) return {kZoomCellPixels[kWholeMapZoom], kWholeMapPixels};
    // What the window takes besides the view: its frame and menu bar, the strips, the
    // scroll bars.
    const QSize room = screen->availableGeometry().size();
    const QSize besides = frameGeometry().size() - QSize(viewPixels_, viewPixels_);
    return FitWholeMap(room.width() - besides.width(), room.height() - besides.height());
}

void frmTMap::ZoomToCommand(int level) {
    if (!BeginCommand()) return;
    SetView(level, false, std::nullopt);
}

// Every change of zoom or view size comes through here. It notes the old cell and view size,
// stores the new ones, works out which cell the view must start at, and then brings the bars, the
// menu tick, the layout and the picture into line. The old values have to be read first, because
// ViewCellPixels and viewPixels_ change on the way.
void frmTMap::SetView(int level, bool wholeMap, std::optional<QPointF> anchor) {
    const int oldCellPixels = ViewCellPixels();
    const int oldPixels = viewPixels_;
    int viewPixels = std::min(kViewPixels, FittingViewPixels());
    if (wholeMap) {
        const WholeMapView fit = WholeMapFit();
        viewPixels = fit.side;
        wholeCellPixels_ = fit.cellPixels;
    }
    zoom_ = std::clamp(level, 0, kZoomLevelCount - 1);
    viewPixels_ = viewPixels;
    wholeMap_ = wholeMap;
    const int newCellPixels = ViewCellPixels();
    const int visible = VisibleCells();
    // Without an anchor the centre of the old view is matched with the centre of the new one, even
    // if the two views differ in size.
    const QPointF oldAnchor = anchor.value_or(QPointF(oldPixels / 2.0, oldPixels / 2.0));
    // A view that has become smaller may end before the given point, so the point is pulled back
    // to its edge: an anchor at 300 in a view of 288 pixels becomes 288.
    const QPointF newAnchor = anchor ? QPointF(std::min(anchor->x(), double(viewPixels)),
                                               std::min(anchor->y(), double(viewPixels)))
                                     : QPointF(viewPixels / 2.0, viewPixels / 2.0);
    state_->ViewX = static_cast<std::int16_t>(ZoomedViewStartAt(
        state_->ViewX, oldCellPixels, oldAnchor.x(), newCellPixels, newAnchor.x(), visible));
    state_->ViewY = static_cast<std::int16_t>(ZoomedViewStartAt(
        state_->ViewY, oldCellPixels, oldAnchor.y(), newCellPixels, newAnchor.y(), visible));
    for (QScrollBar* bar : {scrlHoriz, scrlVert}) {
        const QSignalBlocker quiet(bar);  // one redraw below, not one per bar
        // The range is set before the value, as a bar cuts its value to its range. With signals
        // on, that cut could send valueChanged and overwrite the ViewX or ViewY just worked out.
        bar->setRange(0, MaxViewStart(visible));
        bar->setPageStep(visible);
        bar->setValue(bar == scrlHoriz ? state_->ViewX : state_->ViewY);
    }
    // Ticking the entry from code does not send triggered, so this does not start ZoomToCommand
    // again. The tick is also right when the level was reached by wheel or keys.
    mnuViewLevel[static_cast<std::size_t>(zoom_)]->setChecked(true);
    // The outline was placed for the old cell size; it comes back with the next pointer move or
    // cell cursor.
    cellOutline->Hide();
    // The grown window may have had to move to stay on the screen; back at its size it goes
    // back to where it was.
    const bool grows = viewPixels_ != kViewPixels && oldPixels == kViewPixels;
    // Taken before LayOutView, which may move the window. It is taken only on leaving the normal
    // size, so going from one other size to another keeps the place first remembered.
    if (grows) placeBeforeGrowing_ = pos();
    LayOutView();
    if (viewPixels_ == kViewPixels && placeBeforeGrowing_) {
        // Comes after LayOutView, when the window has its normal size again, and the remembered
        // place is used once.
        move(*placeBeforeGrowing_);
        placeBeforeGrowing_.reset();
    }
    Redraw(state_->ViewX, state_->ViewY);
}

// Derives all positions from viewPixels_. For a side of 320 the vertical bar starts at x 232 + 328
// = 560 and ends at 577, within the client width of 578; the horizontal one runs from y 328 to 345
// of 348.
void frmTMap::LayOutView() {
    const int side = viewPixels_;
    picTexture->SetSurfaceSize(side, side);
    cellOutline->FitParent();
    viewBorder_->setGeometry(kViewLeft, 0, side + 2 * kBorder, side + 2 * kBorder);
    const int beyondBorder = side + 2 * kBorder + kScrollBarGap;
    scrlVert->setGeometry(kViewLeft + beyondBorder, 0, kScrollBarThickness, side + 1);
    scrlHoriz->setGeometry(kViewLeft, beyondBorder, side + 1, kScrollBarThickness);
    client_->setFixedSize(side + kClientWidthBeyondView, side + kClientHeightBeyondView);
    // Applies the new fixed size at once. KeepOnScreen measures the window's frame next and would
    // otherwise see the old size.
    layout()->activate();
    KeepOnScreen();
}

// Pulls the window back into the part of the screen that is free of task bars. Right and bottom
// are corrected first and left and top last, so a window larger than the screen shows its top-left
// part. A window not yet shown is left alone.
void frmTMap::KeepOnScreen() {
    const QScreen* screen = this->screen();
    if (!isVisible() || !screen) return;
    const QRect room = screen->availableGeometry();
    QRect frame = frameGeometry();
    if (frame.right() > room.right()) frame.moveRight(room.right());
    if (frame.bottom() > room.bottom()) frame.moveBottom(room.bottom());
    if (frame.left() < room.left()) frame.moveLeft(room.left());
    if (frame.top() < room.top()) frame.moveTop(room.top());  // the caption stays reachable
    if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
}

bool frmTMap::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // A key that the map or a strip has used stops here; other keys go on to the widget.
        if (watched == picTexture && MapKey(key)) return true;
        for (int i = 0; i < kSlotCount; ++i) {
            if (watched == picBlox[static_cast<std::size_t>(i)] && StripKey(i, key)) return true;
        }
    }
    // Reaching the view with the keyboard shows at once where the arrow keys will start from.
    if (watched == picTexture && event->type() == QEvent::FocusIn) ShowCellCursor();
    if (watched == picTexture) {
        if (event->type() == QEvent::Wheel) {
            ViewWheel(static_cast<const QWheelEvent&>(*event));
            return true;
        }
        // During a rectangle drag the pointer may leave the view, and the outline must go on
        // showing the area that will be painted.
        if (event->type() == QEvent::Leave && !rectangleFrom_) cellOutline->Hide();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmTMap::ViewWheel(const QWheelEvent& event) {
    if (importing_) return;
    const QPoint turn = event.angleDelta();
    // Shift+wheel reaches some platforms already turned sideways.
    const bool sideways =
        (event.modifiers() & Qt::ShiftModifier) || (turn.y() == 0 && turn.x() != 0);
    // Fine wheels and touch pads send parts of a notch, which add up here: three turns of 40 make
    // one notch.
    wheelDelta_ += turn.y() != 0 ? turn.y() : turn.x();
    const int notches = wheelDelta_ / kWheelNotch;
    // Keeps the remainder for the next event: 150 is one notch with 30 left over. Division cuts
    // towards zero, so -150 likewise gives -1 with -30 left.
    wheelDelta_ -= notches * kWheelNotch;
    if (notches == 0) return;
    if (event.modifiers() & Qt::ControlModifier) {
        if (!BeginCommand()) return;
        // Zooms one level per notch and keeps the pointer's place as the anchor, so the wheel
        // zooms towards what is pointed at.
        for (int i = 0; i < std::abs(notches); ++i)
            StepZoom(notches > 0 ? 1 : -1, event.position());
        return;
    }
    // A notch moves a fifth of the view, so the wheel covers the map as fast at every level.
    QScrollBar* bar = sideways ? scrlHoriz : scrlVert;
    // A turn away from the user is positive and scrolls towards the map's start, hence the minus.
    // With 10 cells visible a notch moves 2 cells; a view of fewer than 5 still moves by one.
    bar->setValue(bar->value() - notches * std::max(1, VisibleCells() / 5));
}

// Draws a viewful of cells into the view's kept picture, starting at map cell fromX, fromY.
// Positions on the picture are relative to ViewX and ViewY, which must be up to date. Cells beyond
// the map's edge are skipped, and update only asks for a repaint that follows later.
void frmTMap::Redraw(int fromX, int fromY) {
    const int visible = VisibleCells();
    const int cellPixels = ViewCellPixels();
    const ScaledTiles& tiles = Tiles();
    QImage& image = picTexture->MutableImage();
    for (int x = fromX; x < fromX + visible; ++x) {
        for (int y = fromY; y < fromY + visible; ++y) {
            if (x < 0 || x >= Formats::kMapSize || y < 0 || y >= Formats::kMapSize) continue;
            tiles.DrawCell(image, state_->TMap(x, y), (x - state_->ViewX) * cellPixels,
                           (y - state_->ViewY) * cellPixels);
        }
    }
    picTexture->update();
}

// Returns the tiles scaled to the present cell size, building them again only when a strip has
// changed or the cell size differs. Scaling once here spares doing it for each cell drawn. The
// reference is to a member, so a caller must not hold it across a zoom or a strip change.
const ScaledTiles& frmTMap::Tiles() {
    const int cellPixels = ViewCellPixels();
    if (tilesStale_ || tiles_.CellPixels() != cellPixels) {
        std::array<QImage, kSlotCount> strips;
        for (int i = 0; i < kSlotCount; ++i) {
            strips[static_cast<std::size_t>(i)] = picBlox[static_cast<std::size_t>(i)]->Image();
        }
        tiles_.Build(strips, cellPixels);
        tilesStale_ = false;
    }
    return tiles_;
}

// Neither asks nor records an undo step; NewMapCommand and ClearCommand do both around it.
void frmTMap::Clear() {
    ClearMap(*state_);
    Redraw(state_->ViewX, state_->ViewY);
}

// One dialog object serves every file command, so all its fields are set anew before each use.
void frmTMap::FileDialog(const QString& title, const QString& filter, const QString& defaultExt,
                         int flags) {
    CDialog.dialogTitle = title;
    CDialog.StartInProgramDirectory();
    // Forgets the file of the previous command, so that the callers' test for an empty name speaks
    // of this showing only.
    CDialog.fileName.clear();
    CDialog.filter = filter;
    CDialog.defaultExt = defaultExt;
    CDialog.flags = flags;
}

// --- picking and painting -------------------------------------------------------------------

void frmTMap::PickTile(int slot, int y) {
    // While strips load, the brush must stay as it is; this covers clicks and keys alike, since
    // both pick through here.
    if (importing_) return;
    state_->CurTSet = static_cast<std::int16_t>(slot);
    // With 32-pixel tiles, y 70 is row 2. Clamping keeps a position above or below the strip on
    // its first or last tile, so CurTexY stays a valid row.
    state_->CurTexY = static_cast<std::int16_t>(std::clamp(ToUnit(y), 0, kRowCount - 1));
    ShowBrush();
}

void frmTMap::ShowBrush() {
    Platform::ToolUi::PictureArea* strip = picBlox[static_cast<std::size_t>(state_->CurTSet)];
    if (brushFrame->parentWidget() != strip) {
        // Qt hides a widget when it gets a new parent; the Outline call below shows it again.
        // FitParent has to run in between, as the overlay should cover the new strip.
        brushFrame->setParent(strip);
        brushFrame->FitParent();
    }
    brushFrame->Outline(QRect(0, kTileSize * state_->CurTexY, kTileSize, kTileSize));
}

// The result can lie outside the map, because a drag may go on past the view's edge. Callers that
// read the grids directly have to check it first.
QPoint frmTMap::CellAt(int x, int y) const {
    return {state_->ViewX + PixelToCellAt(x, ViewCellPixels()),
            state_->ViewY + PixelToCellAt(y, ViewCellPixels())};
}

// Starts the chosen tool, on the left button alone; with a second button held as well nothing
// begins. Whatever drag was still open is finished first, so that two drags cannot share one undo
// step.
void frmTMap::ViewMouseDown(Qt::MouseButtons buttons, int x, int y) {
    if (importing_ || buttons != Qt::LeftButton) return;
    FinishStroke();
    switch (tool_) {
        case MapTool::Brush:
            // A copy of the whole map before the first cell is painted. It marks the stroke as
            // running and becomes its undo step in FinishStroke.
            stroke_ = std::make_shared<const TextureGrid>(state_->TMap);
            // Starting the line at the press itself makes the first PaintAt a line of no length,
            // from the pressed point to itself.
            strokeLast_ = MapPoint(x, y);
            PaintAt(x, y);
            break;
        case MapTool::Fill:
            FillAt(x, y);
            break;
        case MapTool::Rectangle:
            // Nothing is painted until the release; until then only the two corners are kept and
            // outlined.
            rectangleFrom_ = CellAt(x, y);
            rectangleTo_ = *rectangleFrom_;
            break;
    }
    OutlineAt(x, y);
}

void frmTMap::ViewMouseMove(Qt::MouseButtons buttons, int x, int y) {
    if (importing_) return;
    ShowReadout(x, y);
    // Only a stroke that began in the view paints; the view keeps the pointer while the
    // button is held, so the stroke goes on past its edge.
    if (buttons == Qt::LeftButton && stroke_)
        PaintAt(x, y);
    else if (buttons == Qt::LeftButton && rectangleFrom_)
        rectangleTo_ = CellAt(x, y);
    else if (!(buttons & Qt::LeftButton))
        FinishStroke();  // its release went elsewhere
    // Comes after the branches above, so the outline shows the rectangle's new corner, or a single
    // cell if the drag has just been ended.
    OutlineAt(x, y);
}

void frmTMap::OutlineAt(int x, int y) {
    const int cellPixels = ViewCellPixels();
    // Two pixels beyond the cells on every side, so that all of their tiles stay in sight.
    const auto cells = [this, cellPixels](QPoint from, QPoint to) {
        // The smaller coordinate and the absolute distance make the rectangle the same whichever
        // corner the drag began at.
        const int left = std::min(from.x(), to.x()) - state_->ViewX;
        const int top = std::min(from.y(), to.y()) - state_->ViewY;
        const int across = std::abs(from.x() - to.x()) + 1;
        const int down = std::abs(from.y() - to.y()) + 1;
        // Cells 3 to 5 at 32 pixels each, with the view starting at 0, give x 94 and width 100.
        // The outline's two rings thus fall on pixels 94, 95 and 192, 193, just outside the tiles
        // at 96 to 191.
        return QRect(left * cellPixels - 2, top * cellPixels - 2, across * cellPixels + 4,
                     down * cellPixels + 4);
    };
    if (rectangleFrom_)
        cellOutline->Outline(cells(*rectangleFrom_, rectangleTo_));
    else
        cellOutline->Outline(cells(CellAt(x, y), CellAt(x, y)));
}

void frmTMap::FillAt(int x, int y) {
    const QPoint cell = CellAt(x, y);
    // Copied before the fill, because FillRegion changes the map in place. When it reports 0 the
    // copy is dropped, and the undo list gets no step that would do nothing.
    UndoStep before = Capture(false);
    if (FillRegion(state_->TMap, cell.x(), cell.y(),
                   TextureCell{state_->CurTSet, state_->CurTexY}) == 0) {
        return;
    }
    RecordStep(std::move(before));
    Redraw(state_->ViewX, state_->ViewY);
}

// Paints the dragged rectangle and closes the drag. Without one it does nothing, so FinishStroke
// can call it every time.
void frmTMap::FinishRectangle() {
    if (!rectangleFrom_) return;
    // The corner is copied out before the reset empties the optional; the reset marks the drag as
    // over.
    const QPoint from = *rectangleFrom_;
    rectangleFrom_.reset();
    UndoStep before = Capture(false);
    PaintRectangle(state_->TMap, from.x(), from.y(), rectangleTo_.x(), rectangleTo_.y(),
                   TextureCell{state_->CurTSet, state_->CurTexY});
    // Painting an area with the tile it already has leaves the map equal to the copy, and then no
    // undo step is made.
    if (*before.cells != state_->TMap) RecordStep(std::move(before));
    Redraw(state_->ViewX, state_->ViewY);
}

// Moves a cell cursor with the arrow keys and uses the tool at it with Space. Returns true for a
// key it used, which keeps the event filter from passing it on.
bool frmTMap::MapKey(const QKeyEvent& key) {
    if (importing_) return false;
    QPoint step;
    switch (key.key()) {
        case Qt::Key_Left:
            step = {-1, 0};
            break;
        case Qt::Key_Right:
            step = {1, 0};
            break;
        case Qt::Key_Up:
            step = {0, -1};
            break;
        case Qt::Key_Down:
            step = {0, 1};
            break;
        case Qt::Key_Space: {
            // As a click on the cell: the brush, fill or rectangle tool does what it does.
            const int cellPixels = CellPixels(zoom_);
            const int x = (cellCursor_.x() - state_->ViewX) * cellPixels + cellPixels / 2;
            const int y = (cellCursor_.y() - state_->ViewY) * cellPixels + cellPixels / 2;
            // Press and release come together, so the rectangle tool paints a single cell from the
            // keyboard and each Space is an undo step of its own if it changes the map.
            ViewMouseDown(Qt::LeftButton, x, y);
            ViewMouseUp(Qt::LeftButton);
            ShowCellCursor();
            return true;
        }
        default:
            return false;
    }
    const int last = Formats::kMapSize - 1;
    // At the map's edge the cursor stays where it is; the key still counts as used.
    cellCursor_ = QPoint(std::clamp(cellCursor_.x() + step.x(), 0, last),
                         std::clamp(cellCursor_.y() + step.y(), 0, last));
    // The view scrolls to keep the cursor in sight; the bars redraw it.
    const int visible = VisibleCells();
    // Scrolls by as little as will do. With 10 cells visible from 5 on, cell 15 moves the start to
    // 6, cell 4 moves it to 4, and cells 5 to 14 leave it alone.
    const auto inSight = [visible](int start, int cell) {
        if (cell < start) return cell;
        if (cell >= start + visible) return cell - visible + 1;
        return start;
    };
    scrlHoriz->setValue(inSight(state_->ViewX, cellCursor_.x()));
    scrlVert->setValue(inSight(state_->ViewY, cellCursor_.y()));
    // Has to follow the scrolling, because the outline is placed relative to ViewX and ViewY.
    ShowCellCursor();
    return true;
}

void frmTMap::ShowCellCursor() {
    const int cellPixels = CellPixels(zoom_);
    OutlineAt((cellCursor_.x() - state_->ViewX) * cellPixels + cellPixels / 2,
              (cellCursor_.y() - state_->ViewY) * cellPixels + cellPixels / 2);
}

bool frmTMap::StripKey(int slot, const QKeyEvent& key) {
    if (importing_) return false;
    // On a strip that does not hold the brush the keys count from its first tile, so Down there
    // picks the second one.
    const int row = state_->CurTSet == slot ? state_->CurTexY : 0;
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int next = std::clamp(row + (key.key() == Qt::Key_Up ? -1 : 1), 0, kRowCount - 1);
            // PickTile expects pixels; the top edge of a tile turns back into exactly its row.
            PickTile(slot, next * kTileSize);
            return true;
        }
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            PickTile(slot, row * kTileSize);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const int next =
                std::clamp(slot + (key.key() == Qt::Key_Left ? -1 : 1), 0, kSlotCount - 1);
            // The focus goes along with the brush, so the next arrow key acts on the strip now
            // chosen. At the first and last strip next equals slot and both stay.
            picBlox[static_cast<std::size_t>(next)]->setFocus(Qt::OtherFocusReason);
            PickTile(next, row * kTileSize);
            return true;
        }
        default:
            return false;
    }
}

void frmTMap::ViewMouseUp(Qt::MouseButtons button) {
    if (button == Qt::LeftButton) FinishStroke();
}

// Unlike CellAt this keeps the fraction within the cell: with the view starting at 10 and 32
// pixels per cell, x 48 is 11.5. PaintAt needs it to follow the pointer's true line between two
// events.
QPointF frmTMap::MapPoint(int x, int y) const {
    const double cellPixels = ViewCellPixels();
    return {state_->ViewX + x / cellPixels, state_->ViewY + y / cellPixels};
}

void frmTMap::PaintAt(int x, int y) {
    // Pointer events come far apart in a fast drag: every cell on the way from the last one
    // is painted, not only the cells the events land in.
    const QPointF to = MapPoint(x, y);
    const int cellPixels = ViewCellPixels();
    const TextureCell brush{state_->CurTSet, state_->CurTexY};
    const ScaledTiles& tiles = Tiles();
    QRect changed;
    // Each cell is changed in the picture and in the map together, so the view stays right without
    // a full Redraw.
    ForEachCellOnLine(strokeLast_.x(), strokeLast_.y(), to.x(), to.y(), [&](int cx, int cy) {
        const QRect cell((cx - state_->ViewX) * cellPixels, (cy - state_->ViewY) * cellPixels,
                         cellPixels, cellPixels);
        tiles.DrawCell(picTexture->MutableImage(), brush, cell.x(), cell.y());
        PaintCell(*state_, cx, cy);
        changed |= cell;
    });
    // The next move continues from here, which leaves no gap between two events.
    strokeLast_ = to;
    // Repaints only the bounding rectangle of the cells just drawn, which keeps a fast drag cheap.
    picTexture->update(changed);
}

void frmTMap::ShowReadout(int x, int y) {
    const QPoint cell = CellAt(x, y);
    const int cellX = cell.x();
    const int cellY = cell.y();
    lblX->setText(QStringLiteral("X=%1").arg(cellX));
    lblY->setText(QStringLiteral("Y=%1").arg(cellY));
    // The heights are read up to and including kMapSize on both axes, while the textures below end
    // one earlier. Outside its range a label keeps the last value it showed.
    if (cellX >= 0 && cellX <= Formats::kMapSize && cellY >= 0 && cellY <= Formats::kMapSize) {
        lblH->setText(QStringLiteral("H=") + QString::number(state_->HMap(cellX, cellY)));
    }
    if (cellX >= 0 && cellX < Formats::kMapSize && cellY >= 0 && cellY < Formats::kMapSize) {
        const TextureCell& cell = state_->TMap(cellX, cellY);
        // Gives the row as stored and the slot counted from 1: TexY 5 in TSet 2 reads "T=5 [3]".
        lblT->setText(QStringLiteral("T=%1 [%2]").arg(cell.TexY).arg(cell.TSet + 1));
    }
    for (QLabel* label : {lblX, lblY, lblH, lblT}) label->adjustSize();
}

// Ends whatever drag is open, rectangle or brush stroke, and may be called at any time. The whole
// stroke becomes one undo step, and only if the map differs from the copy taken at its start.
void frmTMap::FinishStroke() {
    FinishRectangle();
    if (!stroke_) return;
    std::shared_ptr<const TextureGrid> before = std::move(stroke_);
    stroke_.reset();
    if (*before != state_->TMap) RecordStep(UndoStep{std::move(before), std::nullopt});
}

// Compares contents instead of keeping a flag, so undoing back to the saved map counts as no
// changes. Only cells and set names count; heights and gradient entries are not part of the
// comparison.
bool frmTMap::HasUnsavedChanges() const {
    return state_->TSetName != savedSetNames_ || !savedCells_ || *savedCells_ != state_->TMap;
}

// Call it when the map in memory equals what is on disk. The copy it takes stays fixed while the
// map is edited further.
void frmTMap::MarkSaved() {
    savedCells_ = std::make_shared<const TextureGrid>(state_->TMap);
    savedSetNames_ = state_->TSetName;
    ShowSavedState();
}

void frmTMap::ShowSavedState() {
    setWindowTitle(HasUnsavedChanges()
                       ? QStringLiteral("Brassvolt Texture Map Editor - unsaved changes")
                       : QStringLiteral("Brassvolt Texture Map Editor"));
}

// Returns true if closing may go on: at once when nothing is unsaved, otherwise by the user's
// answer.
bool frmTMap::AgreeToLoseChanges() {
    if (!HasUnsavedChanges()) return true;
    return Platform::ToolUi::AskYesNo(
        this,
        QStringLiteral("The texture map has changes that are not exported.\n\nAre you sure "
                       "you want to Quit?"),
        QStringLiteral("Quit?"));
}

void frmTMap::closeEvent(QCloseEvent* event) {
    // A drag still open is finished first, so that its cells count in the comparison for unsaved
    // changes.
    FinishStroke();
    // After QuitCommand the user has already answered, and the question is not put a second time.
    // The answer is used up here, so a later close asks again.
    const bool agreed = closeAgreed_ || AgreeToLoseChanges();
    closeAgreed_ = false;
    if (agreed)
        event->accept();
    else
        event->ignore();
}

// Gate for the commands: a false result means strips are loading and the caller must return
// without doing anything. Finishing the stroke first gives the drag its own undo step, ahead of
// the command's.
bool frmTMap::BeginCommand() {
    if (importing_) return false;
    FinishStroke();
    return true;
}

// --- undo and redo --------------------------------------------------------------------------

frmTMap::UndoStep frmTMap::Capture(bool withSlots) const {
    UndoStep step{std::make_shared<const TextureGrid>(state_->TMap), std::nullopt};
    // Set names and pictures are kept only for commands that change them. The pictures are
    // QImages, which share their pixels until one is changed, so keeping them costs little.
    if (withSlots) step.textureSets = TextureSets{state_->TSetName, stripPictures_};
    return step;
}

// A step without texture sets leaves the strips alone. Where it has them they are put back before
// the redraw, which then builds its tiles from the restored strips.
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

// Takes the state from before the change, and must be called once the change is made: the title it
// updates depends on comparing the present map with the saved one.
void frmTMap::RecordStep(UndoStep before) {
    history_.Record(std::move(before));
    UpdateUndoActions();
}

void frmTMap::UpdateUndoActions() {
    mnuEditUndo->setEnabled(history_.CanUndo());
    mnuEditRedo->setEnabled(history_.CanRedo());
    ShowSavedState();
}

void frmTMap::UndoCommand() {
    if (!BeginCommand()) return;
    // The present state has to be kept so that the undo can be redone. It is captured with texture
    // sets exactly when the step going back has them, so both directions restore the same things.
    const auto capture = [this](const UndoStep& step) {
        return Capture(step.textureSets.has_value());
    };
    if (const auto step = history_.Undo(capture)) Restore(*step);
    UpdateUndoActions();
}

void frmTMap::RedoCommand() {
    if (!BeginCommand()) return;
    const auto capture = [this](const UndoStep& step) {
        return Capture(step.textureSets.has_value());
    };
    if (const auto step = history_.Redo(capture)) Restore(*step);
    UpdateUndoActions();
}

// --- commands -------------------------------------------------------------------------------

void frmTMap::SetStripPicture(int slot, const QImage& picture) {
    stripPictures_[static_cast<std::size_t>(slot)] = picture;
    // Marks the scaled tiles as out of date but does not draw the view; callers redraw once after
    // the last strip.
    tilesStale_ = true;
    Platform::ToolUi::PictureArea* strip = picBlox[static_cast<std::size_t>(slot)];
    if (picture.isNull())
        strip->ClearPicture();
    else
        strip->SetPicture(picture);
}

void frmTMap::NewMapCommand() {
    if (!BeginCommand()) return;
    if (!Platform::ToolUi::AskYesNo(
            this,
            QStringLiteral("This action cannot be undone; are you sure you wish to "
                           "start a new map?"),
            QStringLiteral("Confirm"))) {
        return;
    }
    // Taken with the slots, since names and strips are cleared along with the cells.
    UndoStep before = Capture(true);
    // The brush goes back to the first tile of the first set before the map is cleared.
    state_->CurTSet = 0;
    state_->CurTexY = 0;
    ShowBrush();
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

    // Taken before the import, because it writes into state_ and the strips still show the old
    // sets. If the import fails the copy is simply dropped.
    UndoStep before = Capture(true);
    std::string error;
    if (!ImportTextureMap(*state_, Platform::ToolUi::ToPath(CDialog.fileName), error)) {
        Platform::ToolUi::ShowError(this,
                                    QStringLiteral("The texture map was not loaded; nothing has "
                                                   "changed.\n") +
                                        FromStd(error),
                                    QString::fromLatin1(kProgramName));
        return;
    }
    readFiles_.Remember("texture map", Platform::ToolUi::ToPath(CDialog.fileName));
    LoadStripsOfSetNames();
    RecordStep(std::move(before));
    // Comes after the strips are loaded: the map and names now equal the file, so the title shows
    // nothing unsaved even though an undo step was recorded.
    MarkSaved();
    Platform::ToolUi::ShowMessage(this, QStringLiteral("Level Loaded Successfully"),
                                  QString::fromLatin1(kProgramName));
    Redraw(state_->ViewX, state_->ViewY);
}

// Fills every strip from the set name in its slot. An empty name, a missing picture or a name that
// is not a plain file name gives an empty strip, and the load goes on with the next. The failures
// are gathered into one message at the end. The names themselves stay as they are, so exporting
// the map keeps them.
void frmTMap::LoadStripsOfSetNames() {
    // Repaints may run while the strips load, but no command or stroke may start half-way.
    importing_ = true;
    const std::filesystem::path textures = Base::ProgramDirectory() / "textures";
    QStringList missing;
    for (int i = 0; i < kSlotCount; ++i) {
        const std::string& name = state_->TSetName[static_cast<std::size_t>(i)];
        QImage picture;
        if (!name.empty()) {
            if (const auto path = TextureSetPath(textures, name)) {
                auto loaded = Platform::ToolUi::LoadPicture(Platform::ToolUi::ToQString(*path));
                if (loaded) {
                    picture = std::move(*loaded);
                } else {
                    missing << QString::fromStdString(loaded.status().text);
                }
            } else {
                missing << FromStd(name) + QStringLiteral(
                                               ": not a file name alone, so not "
                                               "looked up");
            }
        }
        SetStripPicture(i, picture);
        // Lets the window repaint after each strip while holding back mouse and keyboard events.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Cleared before the message appears, once all strips are in place.
    importing_ = false;
    if (!missing.isEmpty()) {
        Platform::ToolUi::ShowError(
            this,
            QStringLiteral("These texture sets could not be loaded from the "
                           "textures folder %1; their strips stay empty:\n")
                    .arg(Platform::ToolUi::ToQString(textures)) +
                missing.join('\n'),
            QString::fromLatin1(kProgramName));
    }
}

void frmTMap::TakeRulesSetNames(const std::array<std::string, kSlotCount>& names) {
    // Equal names mean the strips are already the right ones, so there is no reload and no empty
    // undo step.
    if (names == state_->TSetName) return;
    // Taken before the names are replaced; the step holds the old names together with the pictures
    // still in the strips.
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
    // The check against the files read earlier comes before the export, so a refused name leaves
    // the file on disk untouched. Either failure ends in the same message.
    Base::Status exported =
        readFiles_.CheckSave("texture map", Platform::ToolUi::ToPath(CDialog.fileName));
    if (exported) exported = ExportTextureMap(*state_, Platform::ToolUi::ToPath(CDialog.fileName));
    if (!exported) {
        Platform::ToolUi::ShowError(
            this, QStringLiteral("The texture map was not saved.\n") + FromStd(exported.text),
            QStringLiteral("Result"));
        return;
    }
    // Only a successful export counts as saved; after a failure the title still shows unsaved
    // changes.
    MarkSaved();
    Platform::ToolUi::ShowInformation(
        this, QStringLiteral("Texture Map Successfully Saved as '") + CDialog.fileName + "'",
        QStringLiteral("Result"));
}

// The heights feed the H= label and the generation of textures, not the drawn tiles, so the view
// is not redrawn. No undo step is taken either, as a step holds only cells and texture sets.
void frmTMap::ImportHeightMapCommand() {
    if (!BeginCommand()) return;
    FileDialog(QStringLiteral("Select a height map to load..."),
               QStringLiteral("Compiled height maps (*.hmp)|*.hmp"), QStringLiteral("*.hmp"),
               Platform::ToolUi::CommonDialog::kFileMustExist);
    if (!CDialog.ShowOpen(this) || CDialog.fileName.isEmpty()) return;
    std::string error;
    if (!ImportHeightMap(*state_, Platform::ToolUi::ToPath(CDialog.fileName), error)) {
        Platform::ToolUi::ShowError(this,
                                    QStringLiteral("The height map was not loaded; the heights are "
                                                   "as they were.\n") +
                                        FromStd(error),
                                    QString::fromLatin1(kProgramName));
        return;
    }
    readFiles_.Remember("height map", Platform::ToolUi::ToPath(CDialog.fileName));
    Platform::ToolUi::ShowMessage(this, QStringLiteral("Height Map Loaded successfully"),
                                  QString::fromLatin1(kProgramName));
}

void frmTMap::LoadTextureSetCommand(int slot) {
    if (!BeginCommand()) return;
    FileDialog(QStringLiteral("Select a texture set for Slot %1").arg(slot),
               QStringLiteral("Windows Bitmaps|*.bmp"), QStringLiteral("*.bmp"),
               Platform::ToolUi::CommonDialog::kFileMustExist);
    if (!CDialog.ShowOpen(this) || CDialog.fileName.isEmpty()) return;
    // The folder is dropped, because a map stores the bare file name and looks the picture up
    // again in the textures folder.
    const std::string name = QFileInfo(CDialog.fileName).fileName().toStdString();
    std::string why;
    QString error;
    // The name is tested before the picture is loaded, and the user is asked last. Nothing in the
    // slot changes until all three have passed.
    if (!CheckTextureSetName(slot, name, why)) {
        error = CDialog.fileName + QStringLiteral(": cannot be named in a texture map: ") +
                FromStd(why);
    } else if (const auto picture = Platform::ToolUi::LoadPicture(CDialog.fileName); picture) {
        if (!AgreeToTextureSet(CDialog.fileName, *picture)) return;
        state_->TSetName[static_cast<std::size_t>(slot)] = name;
        SetStripPicture(slot, *picture);
        ShowSavedState();  // the set's name goes into the exported map
        return;
    } else {
        error = QString::fromStdString(picture.status().text);
    }
    Platform::ToolUi::ShowError(this, error, QString::fromLatin1(kProgramName));
}

// Collects what speaks against the picture, its size and its folder, and puts it in a single
// question. Without doubts it returns true and asks nothing.
bool frmTMap::AgreeToTextureSet(const QString& file, const QImage& picture) {
    QStringList doubts;
    const QSize setSize(kTileSize, kTileSize * kRowCount);
    if (picture.size() != setSize) {
        doubts << QStringLiteral(
                      "The picture is %1 x %2 pixels. A texture set is %3 x %4: eight "
                      "tiles of %3 x %3 stacked one above the other; the strip shows "
                      "only that much of it from its top-left corner.")
                      .arg(picture.width())
                      .arg(picture.height())
                      .arg(setSize.width())
                      .arg(setSize.height());
    }
    const std::filesystem::path textures = Base::ProgramDirectory() / "textures";
    if (!LiesInFolder(textures, Platform::ToolUi::ToPath(file))) {
        doubts << QStringLiteral(
                      "The picture is not in the textures folder %1. A texture map "
                      "keeps only the set's file name, and the game, like this editor "
                      "when it opens the map again, looks for it in the textures "
                      "folder of the program directory.")
                      .arg(Platform::ToolUi::ToQString(textures));
    }
    if (doubts.isEmpty()) return true;
    return Platform::ToolUi::AskYesNo(
        this,
        doubts.join(QStringLiteral("\n\n")) +
            QStringLiteral("\n\nLoad it as a texture set all the same?"),
        QStringLiteral("Confirm"));
}

void frmTMap::QuitCommand() {
    if (!BeginCommand()) return;
    if (AgreeToLoseChanges()) {
        // Tells closeEvent, which close() runs, that the question has been answered.
        closeAgreed_ = true;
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
    // Copied after the user has agreed and before the map changes. If it already held the same
    // tile everywhere, no undo step follows.
    UndoStep before = Capture(false);
    Clear();
    if (*before.cells != state_->TMap) RecordStep(std::move(before));
}

void frmTMap::ApproximateTexturesCommand() {
    if (!BeginCommand()) return;
    // exec returns when the dialog closes, and the temporary pointer then destroys it. The entries
    // live on in state_, so the next dialog finds them again.
    MakeApproxDialog()->exec();
}

// The hooks are given by position and must keep the order of ApproxHooks: generate, setNames,
// takeSetNames, strips. They hold this window by pointer and the dialog holds its entries by
// reference, so the dialog must not outlive the window.
std::unique_ptr<frmApprox> frmTMap::MakeApproxDialog() {
    return std::make_unique<frmApprox>(
        state_->entries,
        ApproxHooks{
            [this] { GenerateTextureMapCommand(); }, [this] { return state_->TSetName; },
            [this](const std::array<std::string, kSlotCount>& names) { TakeRulesSetNames(names); },
            [this] {
                // The pictures are taken from the strips as shown, so the dialog's lists show the
                // same tiles the view is drawn with.
                std::array<QImage, kSlotCount> strips;
                for (int i = 0; i < kSlotCount; ++i) {
                    strips[static_cast<std::size_t>(i)] =
                        picBlox[static_cast<std::size_t>(i)]->Image();
                }
                return strips;
            }},
        this);
}

// Runs from the dialog's Generate button. It does not call BeginCommand, as
// ApproximateTexturesCommand did so before the dialog opened. Without entries it shows an error
// and records nothing.
void frmTMap::GenerateTextureMapCommand() {
    UndoStep before = Capture(false);
    if (GenerateTextureMap(state_->entries, state_->HMap, state_->TMap) ==
        GenerateResult::NoEntries) {
        Platform::ToolUi::ShowError(
            this,
            QStringLiteral("There are no gradient-texture lookup entries; cannot "
                           "continue"),
            QStringLiteral("User Error"));
        return;
    }
    // A generation that gives the same map again adds no undo step, though the message still
    // appears.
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
