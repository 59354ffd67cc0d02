#pragma once
// Where a conversion's progress log goes: the window's text box, or standard output on the
// command line. The converter knows nothing of either.

#include <string_view>

namespace Compiler {

class MeshpressLog {
public:
    virtual ~MeshpressLog() = default;

    // Appends one log line (the line end is the receiver's business) and shows its end.
    virtual void AppendLine(std::string_view text) = 0;

    // Called after every log line and every filtered line of a conversion, so that a window
    // can stay responsive; a receiver decides for itself how often that is worth the time.
    virtual void ProcessEvents() {}
};

}  // namespace Compiler
