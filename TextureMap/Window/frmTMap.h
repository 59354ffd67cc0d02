#pragma once
// The texture map editor's main window: seven texture-set strips to pick a tile from, a
// 10 x 10-cell view of the map to paint in, the height and texture read-out, and the menus.

#include "TextureMap/Engine/EditHistory.h"
#include "TextureMap/Engine/EditorState.h"

#include "Platform/ToolUi/CommonDialog.h"
#include "Platform/ToolUi/PictureArea.h"

#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace TextureMap {

class frmApprox;

inline constexpr const char* kProgramName = "tilewright";

class frmTMap : public QMainWindow {
    Q_OBJECT
public:
    explicit frmTMap(QWidget* parent = nullptr);
    ~frmTMap() override;

    EditorState& State() { return *state_; }

    // Repaints the visible 10 x 10 window from cell (fromX, fromY).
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

    QAction* mnuFileNew = nullptr;
    QAction* mnuFileImportTMap = nullptr;
    QAction* mnuFileExportTMap = nullptr;
    QAction* mnuFileImportHMap = nullptr;
    QAction* mnuFileQuit = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditRedo = nullptr;
    QAction* mnuOptionsRedraw = nullptr;
    QAction* mnuOptionsClear = nullptr;
    std::array<QAction*, kSlotCount> mnuOptionsLoadSet{};
    QAction* mnuRendererApprox = nullptr;
    QAction* mnuHelpAbout = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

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
    void FileDialog(const QString& title, const QString& filter, const QString& defaultExt,
                    int flags);
    void PickTile(int slot, int y);
    void ViewMouseDown(Qt::MouseButtons buttons, int x, int y);
    void ViewMouseMove(Qt::MouseButtons buttons, int x, int y);
    void ViewMouseUp(Qt::MouseButtons button);
    void PaintAt(int x, int y);
    void ShowReadout(int x, int y);
    void FinishStroke();
    void SetStripPicture(int slot, const QImage& picture);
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
    std::array<QImage, kSlotCount> stripPictures_;
    EditHistory<UndoStep> history_;
    std::shared_ptr<const TextureGrid> stroke_;  // the cells before the stroke under way
    bool importing_ = false;
    bool centred_ = false;
};

}  // namespace TextureMap
