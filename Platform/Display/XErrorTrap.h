#pragma once
// A failed X request reports an X error, which Xlib's default handler answers by ending the
// program: while one of these lives, errors on the display are counted instead.

struct _XDisplay;  // Xlib's Display

namespace Platform::Display {

class XErrorTrap {
public:
    explicit XErrorTrap(_XDisplay* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;
    // Whether a request made since the trap was set failed (waits for the server's answers).
    bool Failed();

private:
    _XDisplay* display_;
    // Xlib's handler before this one, as a plain function pointer (Xlib's type needs its header).
    void (*previous_)() = nullptr;
};

}  // namespace Platform::Display
