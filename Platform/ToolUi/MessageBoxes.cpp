#include "Platform/ToolUi/MessageBoxes.h"

namespace Platform::ToolUi {

namespace {

MessageResponder& Responder() {
    static MessageResponder responder;
    return responder;
}

QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                const QString& title, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    if (Responder()) return Responder()(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

bool AskYesNo(QWidget* parent, const QString& text, const QString& title) {
    return Run(parent, QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No) !=
           QMessageBox::No;
}

bool AskYesNoDefaultNo(QWidget* parent, const QString& text, const QString& title) {
    return Run(parent, QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

void ShowInformation(QWidget* parent, const QString& text, const QString& title) {
    Run(parent, QMessageBox::Information, text, title, QMessageBox::Ok);
}

void ShowError(QWidget* parent, const QString& text, const QString& title) {
    Run(parent, QMessageBox::Critical, text, title, QMessageBox::Ok);
}

void ShowMessage(QWidget* parent, const QString& text, const QString& title) {
    Run(parent, QMessageBox::NoIcon, text, title, QMessageBox::Ok);
}

void SetMessageResponderForTests(MessageResponder responder) { Responder() = std::move(responder); }

}  // namespace Platform::ToolUi
