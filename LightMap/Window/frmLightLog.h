#pragma once
// The progress window of a compile: the task text and two bars, the current phase and the
// whole compile.

#include <QDialog>
#include <QLabel>
#include <QProgressBar>

namespace LightMap {

class frmLightLog : public QDialog {
    Q_OBJECT
public:
    explicit frmLightLog(QWidget* owner);

    void SetTask(const QString& task);
    void SetBars(int current, int overall);
    // Shows the window centred on its owner without blocking.
    void ShowCentred();

    QLabel* lblTask;
    QProgressBar* ProgressBar1;  // current phase
    QProgressBar* ProgressBar2;  // overall
};

}  // namespace LightMap
