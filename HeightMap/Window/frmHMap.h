#pragma once
// contourist's window: one picture area showing the map being made and the File menu with
// its three file commands and Quit. All the work is done by HeightMapGenerator.

#include "HeightMap/Engine/HeightMapGenerator.h"

#include "Base/DistinctFiles.h"
#include "Platform/ToolUi/CommonDialog.h"
#include "Platform/ToolUi/PictureArea.h"

#include <QAction>
#include <QMainWindow>

namespace HeightMap {

class frmHMap : public QMainWindow {
    Q_OBJECT
public:
    explicit frmHMap(QWidget* parent = nullptr);

    const HeightMapGenerator& Generator() const { return generator_; }

    // The window's controls, owned by the window (Qt parent), reachable for tests.
    Platform::ToolUi::PictureArea* picHMap;
    QAction* mnuFileImport;
    QAction* mnuFileExport;
    QAction* mnuFileImportExisting;
    QAction* mnuFileQuit;
    Platform::ToolUi::CommonDialog CDialog;

private:
    void ImportGreyscale();
    void ExportHeightMap();
    void ImportExisting();
    void Quit();

    void SetUpDialog(const QString& title, const QString& filter, const QString& defaultExt,
                     int flags);
    void ReportError(const QString& text);

    HeightMapGenerator generator_;
    // What was imported, so that an export never replaces the picture it was made from.
    Base::ReadFiles readFiles_;
};

}  // namespace HeightMap
