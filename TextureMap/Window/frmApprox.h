#pragma once
// "Approximate Textures Setup": the gradient lookup entries as a table, each edited in its
// row; New adds one from the boxes below the table, which never write into an entry already
// made. Opens and saves the entries as a rules file (RULES.json, as the command line reads
// it) and starts the generation. Built anew each time it opens; the entries it edits outlive
// it.

#include "TextureMap/Engine/GradientEntries.h"
#include "TextureMap/Engine/MapGrids.h"

#include "Platform/ToolUi/CommonDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <array>
#include <functional>
#include <string>

namespace TextureMap {

// What the dialog asks of the editor that opens it.
struct ApproxHooks {
    // "&Generate": the generation, with its messages.
    std::function<void()> generate;
    // The editor's texture-set names, which "Save Rules..." writes beside the entries.
    std::function<std::array<std::string, kSlotCount>()> setNames;
    // "Open Rules...": the opened file's set names, for the editor's slots.
    std::function<void(const std::array<std::string, kSlotCount>&)> takeSetNames;
    // The editor's strips as they look now, for the pictures of the chosen tiles.
    std::function<std::array<QImage, kSlotCount>()> strips;
};

class frmApprox : public QDialog {
    Q_OBJECT
public:
    // The table's columns, in order.
    enum Column { kOrder, kGradient, kMinHeight, kMaxHeight, kSet, kRow, kEnabled, kColumnCount };

    frmApprox(GradientEntries& entries, ApproxHooks hooks, QWidget* parent);

    // Fills the table with one row per entry, each edited in place.
    void RefreshElementList();

    // The rules-file buttons, as they run: each asks for the file first. A file that cannot
    // be read or written is named in a message with the reason, and nothing changes.
    void OpenRules();
    void SaveRules();

    // The entry of the selected row (1..EntryCount), or 0 when none is selected.
    int CurrentEntry() const;
    void SelectEntry(int index);

    // The editor of one entry's field in the table: a QSpinBox, QComboBox or QCheckBox.
    QWidget* CellEditor(int entry, Column column) const;

    QTableWidget* tblEntries = nullptr;
    // The boxes New takes its entry's values from.
    QSpinBox* spnGradient = nullptr;
    QSpinBox* spnMinHeight = nullptr;
    QSpinBox* spnMaxHeight = nullptr;  // "any" below 0: no upper bound
    QComboBox* cmbTSet = nullptr;
    QSpinBox* spnTexY = nullptr;
    QCheckBox* chkEnable = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdMoveUp = nullptr;
    QPushButton* cmdMoveDown = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOpenRules = nullptr;
    QPushButton* cmdSaveRules = nullptr;
    Platform::ToolUi::CommonDialog CDialog;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GradientEntry BoxValues() const;
    void FillRow(int row);
    // Stores a change made in row's editors into its entry; a band turned upside down takes
    // its other bound along, so the entry stays one the rules file can hold.
    void StoreRow(int row, Column changed);
    void ShowTilePictures(QComboBox* box, int tileRow) const;
    void NewEntry();
    void DeleteEntry();
    void MoveEntry(int step);
    void UpdateButtons();
    void SetUpRulesDialog(const QString& title, int flags);

    GradientEntries& entries_;
    ApproxHooks hooks_;
    std::array<QImage, kSlotCount> strips_;
    std::array<std::string, kSlotCount> setNames_;
};

}  // namespace TextureMap
