/*
 * Puts up modal message boxes and turns the button pressed into a bool, or ignores it for plain
 * notices. Run and Ask first look at one shared responder: if it is set, it gets the configured
 * box and its answer is returned without exec(), otherwise the box is shown and blocks until
 * answered.
 */
#include "Platform/ToolUi/MessageBoxes.h"

#include <QPushButton>

namespace Platform::ToolUi {

namespace {

// Returned by reference so that SetMessageResponderForTests can replace it in place. It starts as
// an empty function, which tests false, so real boxes are the default.
MessageResponder& Responder() {
    static MessageResponder responder;
    return responder;
}

QMessageBox::StandardButton Ask(QMessageBox& box) {
    if (Responder()) return Responder()(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                const QString& title, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    QMessageBox box(icon, title, text, buttons, parent);
    // NoButton stands for no preference and leaves the choice of default to Qt.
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
    // Compared with Yes, where AskYesNo compares with No: a result that is neither button counts
    // as a refusal here.
    return Run(parent, QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

bool AskEitherOr(QWidget* parent, const QString& text, const QString& title, const QString& first,
                 const QString& second) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Only the labels change; the result is still Yes or No, which the comparison below relies on.
    box.button(QMessageBox::Yes)->setText(first);
    box.button(QMessageBox::No)->setText(second);
    box.setDefaultButton(QMessageBox::Yes);
    return Ask(box) != QMessageBox::No;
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
