#pragma once
// The tools' common file dialog: one per window, configured before each use the way the
// tools have always configured theirs (title, "Description|pattern|..." filter, default
// extension, numeric flags, initial folder) and remembering the last file name between uses.

#include "Base/ProgramDirectory.h"

#include <QFileDialog>
#include <QString>

#include <functional>
#include <optional>

namespace Platform::ToolUi {

class CommonDialog {
public:
    // Flag values as the tools set them.
    static constexpr int kOverwritePrompt = 2;   // save: ask before replacing a file
    static constexpr int kFileMustExist = 4096;  // open: only an existing file is accepted

    QString dialogTitle;
    // Pairs of description and pattern separated by "|", e.g. "Height Maps (*.hmp)|*.hmp".
    QString filter;
    // "*.hmp", ".hmp" or "hmp": added to a typed name that has no extension.
    QString defaultExt;
    int flags = 0;
    QString initDir;
    // Kept between uses: a dialog opens on the file chosen last time.
    QString fileName;

    // Sets initDir (with a closing separator) to where every tool's dialogs start whatever
    // folder the last one ended in: the program directory when it is writable, else the
    // user's folder for that kind of file (Base::DialogFolder).
    void StartInProgramDirectory(Base::DialogFiles kind = Base::DialogFiles::Work);

    // Show an open or save dialog. Returns true and sets fileName to the chosen full path
    // when the user picks a file; returns false and leaves fileName as it was on cancel, and
    // after refusing a name the dialog cannot represent (UnusableNameText, in an error box).
    bool ShowOpen(QWidget* parent);
    bool ShowSave(QWidget* parent);

    // Tests answer the dialog instead of a person: the responder sees the fully configured
    // (never shown) dialog and returns the chosen path, or nothing to cancel. Pass an empty
    // function to go back to real dialogs.
    using Responder = std::function<std::optional<QString>(const QFileDialog&)>;
    static void SetResponderForTests(Responder responder);

    // The Qt name filters for a "Description|pattern|..." filter. Patterns match regardless
    // of case, as they did on the tools' original platform.
    static QStringList NameFilters(const QString& filter);

    // What the refusal of such a name says.
    static QString UnusableNameText(const QString& name);

private:
    bool Show(QWidget* parent, QFileDialog::AcceptMode mode);
};

}  // namespace Platform::ToolUi
