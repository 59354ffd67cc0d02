/*
 * Builds a fixed-size window whose File menu imports a picture or a ready map, shows it and
 * exports the result. The file commands share one CDialog and one generator: an import fills the
 * generator's grid, and a later export writes whatever that grid then holds. The generator reads
 * and draws directly on the picture area's image, so a successful import ends with update() to
 * repaint it. Imported paths are kept in readFiles_, against which an export checks its target.
 */
#include "HeightMap/Window/frmHMap.h"

#include "HeightMap/Engine/PictureSurface.h"

#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PicturePart.h"

#include "Base/ProgramDirectory.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <filesystem>

namespace HeightMap {

namespace {

constexpr auto kHeightMapFilter = "Compiled Height Maps (*.hmp)|*.hmp";

}  // namespace

frmHMap::frmHMap(QWidget* parent)
    : QMainWindow(parent),
      picHMap(new Platform::ToolUi::PictureArea(Formats::kMapSize, Formats::kMapSize, this)) {
    // ReportError and the question about a large picture read this title back through
    // windowTitle() for their own captions.
    setWindowTitle(QStringLiteral("contourist"));
    // A fixed tool window: a title bar with a close box only, and no resizing.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Qt keeps running when its last tool window closes, but this window is the program.
    setAttribute(Qt::WA_QuitOnClose, true);
    picHMap->setObjectName(QStringLiteral("picHMap"));
    picHMap->setAccessibleName(QStringLiteral("Height map picture"));
    // This is the colour PictureSurface starts from, so cells that a small picture leaves
    // uncovered get the same level here as on the command line.
    picHMap->SetBackColor(SurfaceBackColor());
    setCentralWidget(picHMap);

    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileImport = mnuFile->addAction(QStringLiteral("&Import greyscale heightmap"));
    mnuFileExport = mnuFile->addAction(QStringLiteral("&Export HeightMap"));
    mnuFile->addSeparator();
    mnuFileImportExisting = mnuFile->addAction(QStringLiteral("Import &Pre-Made HeightMap"));
    mnuFile->addSeparator();
    mnuFileQuit = mnuFile->addAction(QStringLiteral("&Quit"));
    mnuFileImport->setObjectName(QStringLiteral("mnuFileImport"));
    mnuFileExport->setObjectName(QStringLiteral("mnuFileExport"));
    mnuFileImportExisting->setObjectName(QStringLiteral("mnuFileImportExisting"));
    mnuFileQuit->setObjectName(QStringLiteral("mnuFileQuit"));
    connect(mnuFileImport, &QAction::triggered, this, &frmHMap::ImportGreyscale);
    connect(mnuFileExport, &QAction::triggered, this, &frmHMap::ExportHeightMap);
    connect(mnuFileImportExisting, &QAction::triggered, this, &frmHMap::ImportExisting);
    connect(mnuFileQuit, &QAction::triggered, this, &frmHMap::Quit);

    // The constraint ties the window to its size hint, and adjustSize applies that size at once,
    // because the centring below reads size().
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // Without a screen the pointer is null and the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableGeometry()));
    }
}

// Sets title, filter, extension and flags afresh, because the three file commands share CDialog
// and would otherwise inherit each other's. The file name is carried over on purpose:
// ExportHeightMap builds its proposal from it.
void frmHMap::SetUpDialog(const QString& title, const QString& filter, const QString& defaultExt,
                          int flags) {
    CDialog.dialogTitle = title;
    CDialog.filter = filter;
    CDialog.defaultExt = defaultExt;
    CDialog.flags = flags;
    // The file name is left as it is.
    CDialog.StartInProgramDirectory();
}

void frmHMap::ReportError(const QString& text) {
    Platform::ToolUi::ShowError(this, text, windowTitle());
}

// Chooses a file, reads its size, asks about a larger picture, then loads and converts. The grid
// and the picture area change only after the load has succeeded, so a cancelled or failed import
// leaves the earlier map on show.
void frmHMap::ImportGreyscale() {
    // Every kind at once first, so a picture shows whatever its kind; then the three kinds the
    // tool has always offered, and PNG.
    SetUpDialog(QStringLiteral("Import Greyscale picture"),
                QStringLiteral("All pictures|*.bmp;*.jpg;*.jpeg;*.Gif;*.png|"
                               "Windows Bitmaps|*.bmp|JPEG|*.jpg|Compuserve Gif|*.Gif|"
                               "Portable Network Graphics|*.png"),
                QStringLiteral("*.bmp"), Platform::ToolUi::CommonDialog::kFileMustExist);
    if (!CDialog.ShowOpen(this)) return;

    const QSize map(Formats::kMapSize, Formats::kMapSize);
    const Base::Result<QSize> size = Platform::ToolUi::ReadPictureSize(CDialog.fileName);
    if (!size) {
        ReportError(QString::fromStdString(size.status().text));
        return;
    }
    // A larger picture would otherwise lose all but its corner without a word.
    const bool scale =
        (size->width() > map.width() || size->height() > map.height()) &&
        !Platform::ToolUi::AskEitherOr(
            this,
            QStringLiteral("The picture is %1 x %2 pixels, larger than the 200 x 200 map.\n"
                           "Use its top-left 200 x 200 pixels, or scale the whole picture "
                           "to 200 x 200?")
                .arg(size->width())
                .arg(size->height()),
            windowTitle(), QStringLiteral("&Top-left 200 x 200"),
            QStringLiteral("&Scale whole picture"));
    // scale is true only for a larger picture whose question was answered with the second button.
    // The && keeps the question from appearing for a picture that fits.
    const Base::Result<Platform::ToolUi::PicturePart> picture =
        scale ? Platform::ToolUi::LoadPictureFitted(CDialog.fileName, map)
              : Platform::ToolUi::LoadPictureCorner(CDialog.fileName, map);
    if (!picture) {
        ReportError(QString::fromStdString(picture.status().text));
        return;
    }
    // Remembered only after a successful load, so a file that could not be read does not block a
    // later export to its name.
    readFiles_.Remember("picture", Platform::ToolUi::ToPath(CDialog.fileName));
    // SetPicture must come first: ConvertPicture takes the colours from the area's image and
    // overwrites them with greys.
    picHMap->SetPicture(picture->picture);
    generator_.ConvertPicture(picHMap->MutableImage());
    picHMap->update();
}

void frmHMap::ExportHeightMap() {
    SetUpDialog(QStringLiteral("Export Height Map"), QString::fromLatin1(kHeightMapFilter),
                QStringLiteral("*.hmp"), Platform::ToolUi::CommonDialog::kOverwritePrompt);
    // After a picture import the name remembered is the picture's: offer the height map of
    // that name in the program directory, so accepting the dialog never proposes to replace
    // the picture. A height map's own name is offered as it is.
    const QString remembered = CDialog.fileName;
    const QFileInfo last(remembered);
    // completeBaseName drops only the last suffix, so photo.jpg proposes photo.hmp and a.b.png
    // proposes a.b.hmp. Case is ignored, so MAP.HMP counts as a height map and is offered
    // unchanged.
    if (!remembered.isEmpty() &&
        last.suffix().compare(QStringLiteral("hmp"), Qt::CaseInsensitive) != 0) {
        CDialog.fileName =
            Platform::ToolUi::ToQString(Base::DialogFolder(Base::DialogFiles::Work) /
                                        Platform::ToolUi::ToPath(last.completeBaseName() + ".hmp"));
    }
    if (!CDialog.ShowSave(this)) {
        // After a cancel the proposed name must go, or the next dialog would start from a file
        // nobody chose.
        CDialog.fileName = remembered;
        return;
    }

    // The user may have picked another name in the dialog, and its overwrite prompt alone would
    // let an imported file be replaced.
    if (const Base::Status apart =
            readFiles_.CheckSave("height map", Platform::ToolUi::ToPath(CDialog.fileName));
        !apart) {
        ReportError(QString::fromStdString(apart.text));
        return;
    }
    const Base::Status exported = generator_.Export(Platform::ToolUi::ToPath(CDialog.fileName));
    if (!exported) ReportError(QString::fromStdString(exported.text));
}

// Reads into the window's existing grid, so cells that a short file does not set keep the levels
// of the previous import, not zero.
void frmHMap::ImportExisting() {
    SetUpDialog(QStringLiteral("Import Existing Height Map"), QString::fromLatin1(kHeightMapFilter),
                QStringLiteral("*.hmp"), Platform::ToolUi::CommonDialog::kFileMustExist);
    if (!CDialog.ShowOpen(this)) return;

    std::string error;
    if (!generator_.ImportExisting(Platform::ToolUi::ToPath(CDialog.fileName), error)) {
        ReportError(QString::fromStdString(error));
        return;
    }
    readFiles_.Remember("height map", Platform::ToolUi::ToPath(CDialog.fileName));
    // Reached only after a successful read, so the area and the grid stay in step. DrawLevels then
    // shows the whole grid, kept cells included.
    picHMap->Cls();
    generator_.DrawLevels(picHMap->MutableImage());
    picHMap->update();
}

void frmHMap::Quit() {
    if (Platform::ToolUi::AskYesNo(this, QStringLiteral("Are you sure you want to quit?"),
                                   QStringLiteral("Quit?"))) {
        close();
    }
}

}  // namespace HeightMap
