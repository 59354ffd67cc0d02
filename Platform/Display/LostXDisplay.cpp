/*
 * Ends the process through write and _exit, so that no exit handler runs over a dead X connection.
 * Both ways in, Xlib's I/O error handler and the check of an xcb connection, print one stored
 * line. Until EndAtOnceWhenTheXDisplayGoes has run, that line carries no program name.
 */
#include "Platform/Display/LostXDisplay.h"

#include <unistd.h>

#if defined(BRASSVOLT_WITH_X11)
#include <X11/Xlib.h>
#endif
#if defined(BRASSVOLT_WITH_XCB)
#include <xcb/xcb.h>
#endif

namespace Platform::Display {

namespace {

constexpr const char* kLost = "the connection to the X display was lost\n";

// Built before the handler is set: the handler itself only writes and ends.
std::string& LostLine() {
    static std::string line = kLost;
    return line;
}

#if defined(BRASSVOLT_WITH_X11)
// Xlib's handler type wants an int, but the call does not come back, so nothing is returned.
int EndAtOnce(::Display*) { EndForTheLostXDisplay(); }
#endif

}  // namespace

void EndForTheLostXDisplay() {
    const std::string& line = LostLine();
    (void)!write(STDERR_FILENO, line.data(), line.size());
    _exit(1);
}

void EndIfTheXcbConnectionBroke([[maybe_unused]] xcb_connection_t* connection) {
#if defined(BRASSVOLT_WITH_XCB)
    if (connection != nullptr && xcb_connection_has_error(connection) != 0) {
        EndForTheLostXDisplay();
    }
#endif
}

void EndAtOnceWhenTheXDisplayGoes(const std::string& program) {
    LostLine() = program + ": " + kLost;
#if defined(BRASSVOLT_WITH_X11)
    XSetIOErrorHandler(EndAtOnce);
#endif
}

}  // namespace Platform::Display
