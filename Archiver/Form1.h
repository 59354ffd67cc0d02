#pragma once
// The archiver's window: the archive destination and up to four level files, each with a
// Browse button, and "&Compile" to pack them into the level archive.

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
    ToolUi::CommonDialog CDialog;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdArchive_Click();
    void cmdLMap_Click();
    void cmdHmap_Click();
    void cmdTMap_Click();
    void cmbOMap_Click();
    void cmdCompile_Click();
    void cmdQuit_Click();

    // Sets up CDialog for one Browse button and, when a file is chosen, puts its full path
    // into field; a cancelled dialog leaves field as it was.
    void Browse(QLineEdit* field, bool save, const QString& title, const QString& filter,
                const QString& defaultExt, int flags);

    bool centred_ = false;
};

}  // namespace Archiver
