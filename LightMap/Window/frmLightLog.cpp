/*
 * Builds a small modeless tool window with a task label and two percentage bars, and leaves all
 * updating to its caller: SetTask and SetBars pass their values straight to the child widgets, and
 * ShowCentred places the window and returns at once.
 */
#include "LightMap/Window/frmLightLog.h"

#include <QVBoxLayout>

namespace LightMap {

namespace {

QLabel* BoldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Values are percentages; QProgressBar ignores a setValue outside the range set here.
QProgressBar* Bar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

}  // namespace

frmLightLog::frmLightLog(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Compiling..."));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BoldLabel(QStringLiteral("Current Task:"), this));
    lblTask = new QLabel(QStringLiteral("<<TASK>>"), this);
    lblTask->setMinimumWidth(300);
    layout->addWidget(lblTask);
    layout->addWidget(BoldLabel(QStringLiteral("Current:"), this));
    ProgressBar1 = Bar(this);
    layout->addWidget(ProgressBar1);
    layout->addWidget(BoldLabel(QStringLiteral("Overall:"), this));
    ProgressBar2 = Bar(this);
    layout->addWidget(ProgressBar2);
    ProgressBar1->setAccessibleName(QStringLiteral("Current task progress"));
    ProgressBar2->setAccessibleName(QStringLiteral("Overall progress"));
    // Must follow the last addWidget, because the size hint comes from the filled layout; later
    // task texts cannot resize the window.
    setFixedSize(sizeHint());
}

void frmLightLog::SetTask(const QString& task) { lblTask->setText(task); }

void frmLightLog::SetBars(int current, int overall) {
    ProgressBar1->setValue(current);
    ProgressBar2->setValue(overall);
}

void frmLightLog::ShowCentred() {
    if (parentWidget()) {
        const QRect owner = parentWidget()->frameGeometry();
        // Half this window's size is taken off the owner's centre; the constructor fixed that
        // size, so it is valid before the first show.
        move(owner.center() - rect().center());
    }
    show();
}

}  // namespace LightMap
