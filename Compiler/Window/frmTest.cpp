/*
 * Lays out a fixed-size window filled by one read-only text box and runs a conversion in it.
 * FormLoad asks for the ASE file, then for the model file, and a cancelled dialog ends it before
 * any converter exists. Otherwise the converter gets both paths and a log that writes into the
 * text box. The converter holds the log by raw pointer, and the window owns both.
 */
#include "Compiler/Window/frmTest.h"

#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"

#include <QScrollBar>
#include <QFont>
#include <QResizeEvent>
#include <QShowEvent>

namespace Compiler {

// CustomizeWindowHint turns off the default decorations, so just the title, system menu and close
// button named here remain, with no minimize or maximize.
frmTest::frmTest(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      text1_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("frmTest"));
    setWindowTitle(QStringLiteral("ASE File Compiler..."));
    setFixedSize(kWidth, kHeight);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAccessibleName(QStringLiteral("Conversion log"));
    text1_->verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll the conversion log"));
    text1_->horizontalScrollBar()->setAccessibleName(
        QStringLiteral("Scroll the conversion log sideways"));
    text1_->setReadOnly(true);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text1_->setFont(QFont(QStringLiteral("Verdana"), 9));
    text1_->setGeometry(rect());
}

void frmTest::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // 722 x 362 is the whole window; once the window manager has framed it, the client
    // area gives the frame its share.
    const QSize frame = frameGeometry().size() - size();
    // The size test lets the shrinking happen just once, however often the window is shown. A
    // frame adding 10 x 30 leaves a client area of 712 x 332, which no longer matches.
    if (!frame.isEmpty() && size() == QSize(kWidth, kHeight))
        setFixedSize(kWidth - frame.width(), kHeight - frame.height());
}

void frmTest::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the text box, so it must follow each size change here, including the one
    // showEvent causes.
    text1_->setGeometry(rect());
}

void frmTest::FormLoad() {
    cd1_.dialogTitle = QStringLiteral("Please Select an ASE file to convert");
    cd1_.defaultExt = QStringLiteral(".ASE");
    cd1_.filter = QStringLiteral("Ascii Scene Exports (*.ASE)|*.ASE");
    cd1_.flags = Platform::ToolUi::CommonDialog::kFileMustExist;
    cd1_.StartInProgramDirectory();
    if (!cd1_.ShowOpen(this)) return;
    // The save dialog reuses cd1_ and clears fileName, so the ASE path has to be copied first.
    const QString asePath = cd1_.fileName;

    cd1_.dialogTitle = QStringLiteral("Please Select a location for the converted Model");
    // A name typed without an extension gets the one the filter shows.
    cd1_.defaultExt = QStringLiteral(".Dat");
    cd1_.fileName.clear();
    cd1_.filter = QStringLiteral("Data File (*.Dat)|*.Dat");
    cd1_.flags = Platform::ToolUi::CommonDialog::kOverwritePrompt;
    cd1_.StartInProgramDirectory();
    if (!cd1_.ShowSave(this)) return;

    log_ = std::make_unique<TextBoxLog>(*text1_);
    converter_ = std::make_unique<clsMeshpress>();
    converter_->LogBox = log_.get();
    converter_->ExportTo = Platform::ToolUi::ToPath(cd1_.fileName).string();
    if (const Base::Status apart =
            converter_->CheckOutputs(Platform::ToolUi::ToPath(asePath).string());
        !apart) {
        Platform::ToolUi::ShowError(this, QString::fromStdString(apart.text), windowTitle());
    }
    // Runs even after the message box above: LOAD refuses such paths itself, which puts the error
    // report in the log too.
    converter_->LOAD(Platform::ToolUi::ToPath(asePath).string());
}

}  // namespace Compiler
