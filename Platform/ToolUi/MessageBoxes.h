#pragma once
// The tools' modal message boxes: questions with Yes and No, information and errors.

#include <QMessageBox>
#include <QString>

#include <functional>

namespace Platform::ToolUi {

// "Are you sure you want to quit?" style question with Yes and No. True unless the answer
// is No (closing the box counts as not No, as it always did).
bool AskYesNo(QWidget* parent, const QString& text, const QString& title);
// The same question with No as the default button, for a question where Enter pressed without
// reading must not do what cannot be taken back.
bool AskYesNoDefaultNo(QWidget* parent, const QString& text, const QString& title);

// A question with two answers named by their own buttons (on the Yes and No buttons, for the
// test responder), first the default. True for the first; closing the box counts as it too.
bool AskEitherOr(QWidget* parent, const QString& text, const QString& title, const QString& first,
                 const QString& second);

void ShowInformation(QWidget* parent, const QString& text, const QString& title);
void ShowError(QWidget* parent, const QString& text, const QString& title);
// A plain box with an OK button and no icon.
void ShowMessage(QWidget* parent, const QString& text, const QString& title);

// Tests answer message boxes instead of a person: the responder sees the configured (never
// shown) box and returns the button pressed. An empty function restores real boxes.
using MessageResponder = std::function<QMessageBox::StandardButton(const QMessageBox&)>;
void SetMessageResponderForTests(MessageResponder responder);

}  // namespace Platform::ToolUi
