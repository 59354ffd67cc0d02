#pragma once
// The archiver's window: the archive destination and up to four level files, each with a
// Browse button, and "&Compile" to pack them into the level archive. "&Compile" refuses what
// the command line refuses (no level file, an archive name with no base name) and, where the
// command line warns of files named unlike the archive, asks whether to pack anyway.

#include "Platform/ToolUi/CommonDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace Archiver {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // The controls, public as on the original form so that tests can drive them.
    QLabel* lblOutput;
    QLineEdit* txtOutput;
    QPushButton* cmdArchive;
    QGroupBox* fraLevelFiles;
    QLineEdit* txtLightMap;
    QPushButton* cmdLMap;
    QLineEdit* txtHeightMap;
    QPushButton* cmdHmap;
    QLineEdit* txtTexMap;
    QPushButton* cmdTMap;
    QLineEdit* txtObjMap;
    QPushButton* cmbOMap;
    QPushButton* cmdCompile;
    QPushButton* cmdQuit;
    Platform::ToolUi::CommonDialog CDialog;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What one Browse button asks of the common dialog, and the field it fills.
    struct BrowseButton {
        QPushButton* button;
        QLineEdit* field;
        bool save;
        QString title;
        QString filter;
        QString defaultExt;
        int flags;
    };

    // Sets up CDialog for one Browse button and, when a file is chosen, puts its full path
    // into the button's field; a cancelled dialog leaves the field as it was.
    void Browse(const BrowseButton& browse);
    void cmdCompile_Click();
    void cmdQuit_Click();

    bool centred_ = false;
};

}  // namespace Archiver
