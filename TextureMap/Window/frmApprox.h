#pragma once
// "Approximate Textures Setup": edits the gradient lookup entries, opens and saves them as a
// rules file (RULES.json, as the command line reads it) and starts the generation. Built anew
// each time it opens; the entries it edits outlive it.

#include "TextureMap/Engine/GradientEntries.h"
#include "TextureMap/Engine/MapGrids.h"

#include "Platform/ToolUi/CommonDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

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
};

class frmApprox : public QDialog {
    Q_OBJECT
public:
    frmApprox(GradientEntries& entries, ApproxHooks hooks, QWidget* parent);

    // Fills the element list with one item per entry and shows entry 1.
    void RefreshElementList();

    // The rules-file buttons, as they run: each asks for the file first. A file that cannot
    // be read or written is named in a message with the reason, and nothing changes.
    void OpenRules();
    void SaveRules();

    int CurrentEntry() const { return currentEntry_; }

    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 4> lblMisc{};
    QLabel* lblTSetY = nullptr;
    QComboBox* cmbElement = nullptr;
    QComboBox* cmbGradient = nullptr;
    QComboBox* cmbTSet = nullptr;
    QComboBox* cmbTexY = nullptr;
    QComboBox* cmbEnable = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOpenRules = nullptr;
    QPushButton* cmdSaveRules = nullptr;
    Platform::ToolUi::CommonDialog CDialog;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowEntry(int index);
    GradientEntry BoxValues() const;
    // A value picked in one of the four boxes goes straight into the entry shown.
    void StoreBox(const std::function<void(GradientEntry&)>& store);
    void NewEntry();
    void SetUpRulesDialog(const QString& title, int flags);

    GradientEntries& entries_;
    ApproxHooks hooks_;
    int currentEntry_ = 0;
};

}  // namespace TextureMap
