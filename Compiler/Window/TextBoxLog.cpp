/*
 * Adds the converter's lines to a text box and lets the window handle its events in between, at
 * most once per interval by a replaceable clock.
 */
#include "Compiler/Window/TextBoxLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextCursor>

#include <memory>

namespace Compiler {

TextBoxLog::TextBoxLog(QPlainTextEdit& box, std::function<std::int64_t()> clock)
    : box_(box), clock_(std::move(clock)) {
    if (!clock_) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        // The lambda shares ownership of the timer, so copies of clock_ read the same one.
        clock_ = [timer] { return static_cast<std::int64_t>(timer->elapsed()); };
    }
    last_ = clock_();
}

void TextBoxLog::AppendLine(std::string_view text) {
    // Text goes in at the cursor, which a click in the box may have moved.
    box_.moveCursor(QTextCursor::End);
    box_.insertPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())) +
                         QLatin1Char('\n'));
    box_.moveCursor(QTextCursor::End);
    box_.ensureCursorVisible();
}

void TextBoxLog::ProcessEvents() {
    const std::int64_t now = clock_();
    // With last_ at 100, a call at 114 returns and one at 115 runs the events.
    if (now - last_ < kEventIntervalMs) return;
    last_ = now;
    ++passes_;
    QCoreApplication::processEvents();
}

}  // namespace Compiler
