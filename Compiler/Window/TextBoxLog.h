#pragma once
// The conversion log shown in the window's text box.

#include "Compiler/Engine/MeshpressLog.h"

#include <QPlainTextEdit>

#include <cstdint>
#include <functional>

namespace Compiler {

class TextBoxLog : public MeshpressLog {
public:
    // How long the converter may keep the window waiting. Letting the window process its
    // events after every single line makes a large model crawl (most of the time goes into
    // looking for events that are not there) while showing nothing a person could see.
    static constexpr std::int64_t kEventIntervalMs = 15;

    // clock: milliseconds of a monotonic clock; tests pass their own.
    explicit TextBoxLog(QPlainTextEdit& box, std::function<std::int64_t()> clock = {});

    // Appends the line and its line end and scrolls to it.
    void AppendLine(std::string_view text) override;
    // Processes pending events once at least kEventIntervalMs have passed since last time.
    void ProcessEvents() override;

    int EventPasses() const { return passes_; }

private:
    QPlainTextEdit& box_;
    std::function<std::int64_t()> clock_;
    std::int64_t last_ = 0;
    int passes_ = 0;
};

}  // namespace Compiler
