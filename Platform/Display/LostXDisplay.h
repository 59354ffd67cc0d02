#pragma once
// What happens when the X server goes away under a running program (the session ended, the
// server crashed, a forwarded connection dropped). Xlib's own handler calls exit(), whose
// handlers would tear the program's windows down over the dead connection: SDL then waits
// there for the window's unmap for ever, at full speed. With this the process ends at once,
// with status 1 and one line on standard error saying why.

#include <string>

struct xcb_connection_t;

namespace Platform::Display {

// `program` starts the line ("brassvolt: the connection to the X display was lost"). Does
// nothing where there is no Xlib.
void EndAtOnceWhenTheXDisplayGoes(const std::string& program);

// Ends the process at once, as when Xlib finds its display gone: for the toolkits that find
// it themselves (Qt's xcb connection).
[[noreturn]] void EndForTheLostXDisplay();

// The same end when `connection` has broken: for a toolkit that keeps an xcb connection of its
// own and ends the process with exit() when it breaks (Qt's xcb platform), whose exit
// handlers would take the windows down over the dead connection. Does nothing for a null or
// sound connection, nor where there is no xcb.
void EndIfTheXcbConnectionBroke(xcb_connection_t* connection);

}  // namespace Platform::Display
