#pragma once
// "Approximate Textures Setup": edits the gradient lookup entries and starts the generation.
// Built anew each time it opens; the entries it edits outlive it.

#include "TextureMap/Engine/GradientEntries.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <functional>

namespace TextureMap {

class frmApprox : public QDialog {
    Q_OBJECT
public:
    // generate runs the generation (with its messages) when "&Generate" is pressed.
    frmApprox(GradientEntries& entries, std::function<void()> generate, QWidget* parent);

    // Fills the element list with one item per entry and shows entry 1.
    void RefreshElementList();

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowEntry(int index);
    GradientEntry BoxValues() const;
    // A value picked in one of the four boxes goes straight into the entry shown.
    void StoreBox(const std::function<void(GradientEntry&)>& store);
    void NewEntry();

    GradientEntries& entries_;
    std::function<void()> generate_;
    int currentEntry_ = 0;
};

}  // namespace TextureMap
