#pragma once
// The light map generator's main window: import a height map, place and edit point lights
// (in the lists, or with the mouse on the preview, which marks them and shows their lighting
// as they change), set the ambient colour, compile (version 1, or version 2 for the game; both
// draw the preview), look at an imported light map, and keep the lights in a LIGHTS.json
// between sessions.

#include "LightMap/Engine/LightSource.h"
#include "LightMap/Engine/LightingEngine.h"
#include "LightMap/Window/ColourSwatch.h"
#include "LightMap/Window/LightHistory.h"
#include "LightMap/Window/LightPreview.h"
#include "LightMap/Window/LivePreview.h"
#include "LightMap/Window/frmLightLog.h"

#include "Base/DistinctFiles.h"
#include "Platform/ToolUi/CommonDialog.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>

namespace LightMap {

class frmLMapGen : public QMainWindow {
    Q_OBJECT
public:
    explicit frmLMapGen(QWidget* parent = nullptr);
    ~frmLMapGen() override;

    // The state the commands work on.
    const LightList& Lights() const { return Lights_; }
    // The About box's text, each line ended by a line feed.
    static QString AboutText();
    int LightCount() const { return static_cast<int>(Lights_.size()); }
    std::int32_t AmbientColour() const { return AmbientColour_; }
    LightingEngine& Engine() { return engine_; }
    // The progress window of the last compile (null before the first, and after version 2
    // closed it).
    frmLightLog* LightLog() const { return lightLog_; }

    // Whether the lights or the ambient colour differ from those last saved or opened.
    bool HasUnsavedChanges() const;

    // Empties the light list and adds an entry for every enabled light in number order,
    // selecting each as it is added.
    void RefreshLightList();

    LightPreview* picLMap;
    QComboBox* cmbLight;
    QPushButton* cmdNew;
    QPushButton* cmdDelete;
    QComboBox* cmbSrcX;
    QComboBox* cmbSrcY;
    QComboBox* cmbSrcZ;
    QComboBox* cmbRange;
    ColourSwatch* picSource;
    ColourSwatch* PicDest;
    QStatusBar* StatBar;
    Platform::ToolUi::CommonDialog CDialog;

    QAction* mnuFileImportHMap;
    QAction* mnuFileImportLMap;
    QAction* mnuFileOpenLights;
    QAction* mnuFileSaveLights;
    QAction* mnuFileOpenTextureMap;
    QAction* mnuFileQuit;
    QAction* mnuEditUndo;
    QAction* mnuEditRedo;
    QAction* mnuCompilerCompile;
    QAction* mnuCompilerCompileV2;
    QAction* mnuCompilerAmbient;
    QAction* mnuHelpAbout;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    QWidget* BuildControls();
    void SetDialog(const QString& title, const QString& filter, int flags, bool clearName);

    void ImportHeightMap();
    void ImportLightMap();
    void OpenLights();
    void SaveLights();
    void OpenTextureMap();
    void Compile(CompileVersion version);
    void SetAmbient();
    void Quit();
    void About();

    void NewLight();
    void DeleteLight();
    void LightSelected();
    void SourceChanged();
    void PickSwatch(ColourSwatch* swatch, bool start);
    void ShowCoordinates(int px, int py);
    // The preview's pointer commands: pick a light, put the selected one on a pixel, step a
    // light's range.
    void SelectLight(int number);
    void PlaceSelectedLight(int px, int py);
    void StepRange(int number, int steps);
    // A Ctrl+click: a light that shows at once, 20 levels over the ground at pixel (px, py).
    void AddLightAt(int px, int py);
    void EndDrag();
    void Undo();
    void Redo();
    void ApplyState(const LightState& state);
    LightState CurrentState() const;
    // Records a change as an undo step and shows in the title whether it is saved.
    void RecordChange();
    void ShowSavedState();
    void MarkSaved();
    bool AgreeToLoseChanges();
    // The ground the preview shows the light on: the texture map's tiles, the relief of the
    // heights, or none before either is there.
    void ShowGround(bool lit);
    // Marks every enabled light on the preview, the selected one standing out.
    void ShowMarkers();
    // A light or the ambient colour changed: marks the lights and has them lit on the preview.
    void LightsChanged();
    void ShowLivePicture(const QImage& picture);
    struct AmbientColour AmbientBytes() const;

    // The light the selected entry stands for, or null.
    LightSource* SelectedLight();

    LightingEngine engine_;
    LightList Lights_;
    std::int32_t AmbientColour_ = 0;
    QPointer<frmLightLog> lightLog_;
    LivePreview* livePreview_;
    bool compiling_ = false;
    // What was imported or opened, so that no save replaces it with another kind of file.
    Base::ReadFiles readFiles_;
    LightHistory history_;
    LightState saved_;
    bool dragging_ = false;
    bool closeAgreed_ = false;
    QImage relief_;    // null until a height map is imported
    QImage textured_;  // null until a texture map is opened
};

}  // namespace LightMap
