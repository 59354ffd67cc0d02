#pragma once
// The model compiler's only window: asks for the ASE file and the model file, runs the
// conversion while it opens and shows the log until it is closed.

#include "Platform/ToolUi/CommonDialog.h"
#include "Compiler/Window/TextBoxLog.h"
#include "Compiler/Engine/clsMeshpress.h"

#include <QPlainTextEdit>
#include <QWidget>

#include <memory>

namespace Compiler {

class frmTest : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 722;  // the whole window, frame included
    static constexpr int kHeight = 362;

    explicit frmTest(QWidget* parent = nullptr);

    QPlainTextEdit* Text1() const { return text1_; }
    // The converter of the one conversion, once it has started (null before).
    const clsMeshpress* Converter() const { return converter_.get(); }

public slots:
    // What the window does as it loads: the open dialog, the save dialog, then the
    // conversion. A cancelled dialog leaves the window empty.
    void FormLoad();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* text1_;
    Platform::ToolUi::CommonDialog cd1_;
    std::unique_ptr<TextBoxLog> log_;
    std::unique_ptr<clsMeshpress> converter_;
};

}  // namespace Compiler
