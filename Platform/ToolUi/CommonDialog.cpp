/*
 * Runs Qt's file dialog from the settings held in the object's public fields. ShowOpen and
 * ShowSave both go through Show, which builds a new dialog each time, translates the filter and
 * extension into Qt's form, and obtains a name from the user or from a test's responder. Only an
 * accepted, representable name is written to fileName, where the next dialog picks it up.
 */
#include "Platform/ToolUi/CommonDialog.h"

#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/ScreenFit.h"

#include "Base/ProgramDirectory.h"

#include <QFileInfo>

namespace Platform::ToolUi {

namespace {

// One responder serves every CommonDialog in the process, so a test that sets it must clear it
// again. The local static is created on first use.
CommonDialog::Responder& TestResponder() {
    static CommonDialog::Responder responder;
    return responder;
}

// "*.Gif" becomes "*.Gif *.gif *.GIF" so that the filter shows files of any case.
QString CaseVariants(const QString& patterns) {
    QStringList out;
    for (const QString& pattern : patterns.split(';', Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        for (const QString& variant : {trimmed, trimmed.toLower(), trimmed.toUpper()}) {
            // A pattern already in lower case equals its own lower variant, so "*.hmp" gives just
            // "*.hmp *.HMP".
            if (!out.contains(variant)) out << variant;
        }
    }
    return out.join(' ');
}

// Reduces "*.hmp" and ".hmp" to "hmp"; a bare extension passes through unchanged.
QString Suffix(QString ext) {
    if (ext.startsWith(QLatin1String("*.")))
        ext.remove(0, 2);
    else if (ext.startsWith('.'))
        ext.remove(0, 1);
    return ext;
}

}  // namespace

QStringList CommonDialog::NameFilters(const QString& filter) {
    QStringList filters;
    const QStringList parts = filter.split('|');
    // Parts are taken in pairs, and a last description without a pattern is dropped: "A|*.a|B"
    // gives one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The description is shown as it stands; the patterns go in the last parentheses,
        // which the dialog hides.
        filters << parts[i] + " (" + CaseVariants(parts[i + 1]) + ")";
    }
    if (filters.isEmpty()) filters << QStringLiteral("All files (*)");
    return filters;
}

QString CommonDialog::UnusableNameText(const QString& name) {
    return QStringLiteral("The name \"") + QFileInfo(name).fileName() +
           QStringLiteral(
               "\" holds bytes that are not UTF-8 and cannot be used in this window."
               " Rename the file, or give its name on the command line.");
}

void CommonDialog::SetResponderForTests(Responder responder) {
    TestResponder() = std::move(responder);
}

void CommonDialog::StartInProgramDirectory(Base::DialogFiles kind) {
    // Appending an empty path component adds the closing separator.
    initDir = ToQString(Base::DialogFolder(kind) / "");
}

bool CommonDialog::ShowOpen(QWidget* parent) { return Show(parent, QFileDialog::AcceptOpen); }
bool CommonDialog::ShowSave(QWidget* parent) { return Show(parent, QFileDialog::AcceptSave); }

bool CommonDialog::Show(QWidget* parent, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, dialogTitle, initDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt's option is the negative of the flag: it is set when kOverwritePrompt is absent.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, (flags & kOverwritePrompt) == 0);
    } else {
        dialog.setFileMode((flags & kFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                         : QFileDialog::AnyFile);
    }
    dialog.setNameFilters(NameFilters(filter));
    dialog.setDefaultSuffix(Suffix(defaultExt));
    if (!fileName.isEmpty()) dialog.selectFile(fileName);

    std::optional<QString> chosen;
    // The responder is asked after all configuration, so a test sees what a user would. Without
    // one, the comma expression fits the dialog to the screen before exec shows it.
    if (TestResponder()) {
        chosen = TestResponder()(dialog);
    } else if ((FitIntoScreen(dialog, Sizing::kResizable), dialog.exec()) == QDialog::Accepted &&
               !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().constFirst();
    }
    // Cancelling and an empty answer both end here, before fileName is touched.
    if (!chosen || chosen->isEmpty()) return false;
    // The dialog lists a name whose bytes are not UTF-8 with U+FFFD in their place: it cannot
    // name that file, and a save would write one of another name. Refused, as nothing chosen.
    if (NameNeedsBytes(*chosen)) {
        ShowError(parent, UnusableNameText(*chosen), dialogTitle);
        return false;
    }
    // The absolute path stays valid if the working directory changes later.
    fileName = QFileInfo(*chosen).absoluteFilePath();
    return true;
}

}  // namespace Platform::ToolUi
