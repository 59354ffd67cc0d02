#pragma once
// How the desktop recognises a program's windows: the icon every window of the running
// application shows (the title bar, the task list; _NET_WM_ICON on X11) and the desktop
// file the windows belong to (<program>.desktop), so the task list groups them under the
// menu entry.

#include <QIcon>
#include <QString>

namespace Platform::ToolUi {

// The program's built-in icon at every size it carries; a null icon for an unknown name.
QIcon ProgramWindowIcon(const QString& program);

// Sets both on the running QGuiApplication, for every window it opens from now on.
void SetProgramIdentity(const QString& program);

}  // namespace Platform::ToolUi
