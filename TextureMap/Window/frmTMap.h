#pragma once
// The texture map editor's main window: seven texture-set strips to pick a tile from, a
// view of the map to paint in (10 x 10 cells at 1x, more or fewer at the other zoom levels,
// or the whole map), the height and texture read-out, and the menus.

#include "TextureMap/Engine/EditHistory.h"
#include "TextureMap/Engine/EditorState.h"
#include "TextureMap/Engine/ViewZoom.h"
#include "TextureMap/Preview/ScaledTiles.h"

#include "Base/DistinctFiles.h"
#include "Platform/ToolUi/CommonDialog.h"
#include "Platform/ToolUi/PictureArea.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QWheelEvent;

namespace TextureMap {

class frmApprox;
class OutlineOverlay;

// What a press of the left button in the view does: paint the cells the pointer passes
// over, fill the connected region of the cell under it, or paint the rectangle dragged out.
enum class MapTool { Brush, Fill, Rectangle };

inline constexpr const char* kProgramName = "tilewright";

class frmTMap : public QMainWindow {
    Q_OBJECT
public:
    // Shrinks the view (never the strips or the menu bar) when the window does not fit its
    // screen, and keeps the window inside the screen.
    void FitViewToScreen();
    explicit frmTMap(QWidget* parent = nullptr);
    ~frmTMap() override;

    EditorState& State() { return *state_; }

    // Repaints the visible window (VisibleCells() square) from cell (fromX, fromY).
    void Redraw(int fromX, int fromY);
    // Every cell becomes the brush; then the view is redrawn.
    void Clear();

    // The menu commands, as the menu entries run them.
    void NewMapCommand();
    void ImportTextureMapCommand();
    void ExportTextureMapCommand();
    void ImportHeightMapCommand();
    void QuitCommand();
    void UndoCommand();
    void RedoCommand();
    void RedrawCommand();
    void ClearCommand();
    void LoadTextureSetCommand(int slot);
    void ApproximateTexturesCommand();
    void AboutCommand();
    void ZoomInCommand();
    void ZoomOutCommand();
    // Below the smallest level: the view grown to hold all 200 x 200 cells at the largest
    // cell size the screen has room for, down to 2 pixels a cell; on a screen too small even
    // for that, grown as far as the screen allows, the rest of the map a scroll away.
    void WholeMapCommand();
    // level indexes kZoomCellPixels; the view keeps its 320 x 320 size and its middle cell.
    void ZoomToCommand(int level);

    int ZoomLevel() const { return zoom_; }
    bool ShowsWholeMap() const { return wholeMap_; }
    // The cells the view shows across (and down).
    int VisibleCells() const { return VisibleCellsAt(viewPixels_, ViewCellPixels()); }
    // Pixels a cell takes in the view: the level's, or the whole map's own size.
    int ViewCellPixels() const { return wholeMap_ ? wholeCellPixels_ : CellPixels(zoom_); }
    // Whether the map or its texture-set names differ from what was last exported or
    // imported (or from the new map): the title says so, and quitting asks first.
    bool HasUnsavedChanges() const;
    MapTool Tool() const { return tool_; }
    // What "&Generate" of the approximate-textures dialog runs.
    void GenerateTextureMapCommand();
    // The approximate-textures dialog over this window, as F12 opens it: it edits the
    // editor's entries, which live as long as the editor, and its rules files carry the
    // editor's texture-set names.
    std::unique_ptr<frmApprox> MakeApproxDialog();

    // The About box's text, lines joined by a carriage return alone.
    static QString AboutText();

    // Controls, named as the window's layout names them.
    std::array<Platform::ToolUi::PictureArea*, kSlotCount> picBlox{};
    QGroupBox* Frame1 = nullptr;
    QLabel* lblX = nullptr;
    QLabel* lblY = nullptr;
    QLabel* lblH = nullptr;
    QLabel* lblT = nullptr;
    Platform::ToolUi::PictureArea* picTexture = nullptr;
    QScrollBar* scrlVert = nullptr;
    QScrollBar* scrlHoriz = nullptr;
    Platform::ToolUi::CommonDialog CDialog;
    // The frame around the chosen tile, over its strip, and the outline over the view of the
    // cell under the pointer (or of the rectangle being dragged).
    OutlineOverlay* brushFrame = nullptr;
    OutlineOverlay* cellOutline = nullptr;

    QAction* mnuFileNew = nullptr;
    QAction* mnuFileImportTMap = nullptr;
    QAction* mnuFileExportTMap = nullptr;
    QAction* mnuFileImportHMap = nullptr;
    QAction* mnuFileQuit = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditRedo = nullptr;
    QAction* mnuEditBrush = nullptr;
    QAction* mnuEditFill = nullptr;
    QAction* mnuEditRectangle = nullptr;
    QAction* mnuViewZoomIn = nullptr;
    QAction* mnuViewZoomOut = nullptr;
    QAction* mnuViewWholeMap = nullptr;
    std::array<QAction*, kZoomLevelCount> mnuViewLevel{};
    QAction* mnuOptionsRedraw = nullptr;
    QAction* mnuOptionsClear = nullptr;
    std::array<QAction*, kSlotCount> mnuOptionsLoadSet{};
    QAction* mnuRendererApprox = nullptr;
    QAction* mnuHelpAbout = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // The close box asks before unsaved changes are lost, and only then.
    void closeEvent(QCloseEvent* event) override;
    // The view's wheel and its pointer leaving it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TextureSets {
        std::array<std::string, kSlotCount> names;
        std::array<QImage, kSlotCount> pictures;
    };
    // What one undo step restores: always the cells, and the texture sets for the steps that
    // change them (new map, import).
    struct UndoStep {
        std::shared_ptr<const TextureGrid> cells;
        std::optional<TextureSets> textureSets;
    };

    void BuildControls(QWidget* client);
    void BuildMenus();
    void BuildViewMenu();
    void BuildToolEntries(QMenu* edit);
    // The one way the level or the view's size changes (grown for the whole map, or 320 x
    // 320): the cell under anchor (a pixel of the view, its middle when none) stays under
    // it, the scroll bars take the new range and the view is redrawn.
    void SetView(int level, bool wholeMap, std::optional<QPointF> anchor);
    // One level in (direction > 0) or out, the whole map lying below the smallest level.
    void StepZoom(int direction, std::optional<QPointF> anchor);
    // The view's border, scroll bars and the window follow the view's size.
    void LayOutView();
    void KeepOnScreen();
    // The whole map's view on this window's screen.
    WholeMapView WholeMapFit() const;
    int FittingViewPixels() const;
    void ViewWheel(const QWheelEvent& event);
    // The tiles scaled to the level's cell size, remade when a strip or the level changed.
    const ScaledTiles& Tiles();
    // The map cell under view pixel (x, y); outside the grid as well.
    QPoint CellAt(int x, int y) const;
    // The point under view pixel (x, y), in map cells.
    QPointF MapPoint(int x, int y) const;
    void ShowBrush();
    void OutlineAt(int x, int y);
    void FillAt(int x, int y);
    void FinishRectangle();
    void FileDialog(const QString& title, const QString& filter, const QString& defaultExt,
                    int flags);
    void PickTile(int slot, int y);
    // The keyboard on the map and the strips: arrows move the cell cursor (the view scrolls
    // to keep it in sight) or the chosen tile, Space paints the chosen tile at the cursor.
    bool MapKey(const QKeyEvent& key);
    bool StripKey(int slot, const QKeyEvent& key);
    void ShowCellCursor();
    void ViewMouseDown(Qt::MouseButtons buttons, int x, int y);
    void ViewMouseMove(Qt::MouseButtons buttons, int x, int y);
    void ViewMouseUp(Qt::MouseButtons button);
    void PaintAt(int x, int y);
    void ShowReadout(int x, int y);
    void FinishStroke();
    // The map and its set names as they now are count as saved; the title follows.
    void MarkSaved();
    void ShowSavedState();
    // Whether unsaved changes may go: true when there are none or the user says so.
    bool AgreeToLoseChanges();
    void SetStripPicture(int slot, const QImage& picture);
    // A picture the game cannot use as it is (not 32 x 256, or outside textures/, where a
    // map's set names are looked up) is loaded only when the user says so; true to load.
    bool AgreeToTextureSet(const QString& file, const QImage& picture);
    // Loads every slot's strip from textures/ by its set name; names the sets that are not
    // there in one message, their strips left empty.
    void LoadStripsOfSetNames();
    // An opened rules file's set names become the slots' names, with their strips: one
    // undo step, none when the names are the ones already held.
    void TakeRulesSetNames(const std::array<std::string, kSlotCount>& names);
    UndoStep Capture(bool withSlots) const;
    void Restore(const UndoStep& step);
    void RecordStep(UndoStep before);
    void UpdateUndoActions();
    // Whether a command may start: never half-way through an import. A stroke still open
    // (its release never came, or a shortcut was pressed mid-stroke) is finished first, so
    // that it stays one undo step of its own.
    bool BeginCommand();

    std::unique_ptr<EditorState> state_;
    // What was imported, so that an export never replaces the height map with a texture map.
    Base::ReadFiles readFiles_;
    std::array<QImage, kSlotCount> stripPictures_;
    EditHistory<UndoStep> history_;
    std::shared_ptr<const TextureGrid> stroke_;  // the cells before the stroke under way
    QPointF strokeLast_;  // where the stroke's pointer was last, in map cells
    // The map and set names as last saved, to tell unsaved changes by.
    std::shared_ptr<const TextureGrid> savedCells_;
    std::array<std::string, kSlotCount> savedSetNames_;
    bool closeAgreed_ = false;             // Quit has asked already
    QPoint cellCursor_{0, 0};              // the map cell the keyboard works on
    std::optional<QPoint> rectangleFrom_;  // the cell the rectangle drag began on
    QPoint rectangleTo_;
    MapTool tool_ = MapTool::Brush;
    int zoom_ = kDefaultZoom;
    int viewPixels_ = kViewPixels;
    int wholeCellPixels_ = kZoomCellPixels[kWholeMapZoom];
    bool wholeMap_ = false;
    std::optional<QPoint> placeBeforeGrowing_;
    int wheelDelta_ = 0;  // wheel turns below one notch, kept for the next event
    ScaledTiles tiles_;
    bool tilesStale_ = true;
    QWidget* client_ = nullptr;
    QFrame* viewBorder_ = nullptr;
    bool importing_ = false;
    bool centred_ = false;
};

}  // namespace TextureMap
