/*
 * Holds one block of the device in memory and refills it from the requested position whenever a
 * read falls outside it.
 */
#include "Platform/ToolUi/ByteWindow.h"

#include <algorithm>

namespace Platform::ToolUi {

ByteWindow::ByteWindow(QIODevice& device)
    : device_(device),
      size_(static_cast<std::size_t>(std::max<qint64>(device.size(), 0))),
      block_(kBlock) {}

void ByteWindow::Load(std::size_t at) {
    filled_ = 0;
    start_ = at;
    // filled_ is already 0 here, so a failed seek or a position past the end leaves an empty
    // window.
    if (at >= size_ || !device_.seek(static_cast<qint64>(at))) return;
    const qint64 got = device_.read(block_.data(), static_cast<qint64>(kBlock));
    filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::string_view ByteWindow::substr(std::size_t at, std::size_t count) {
    count = std::min(count, kBlock);
    // The subtraction is unsigned: a position before start_ wraps to a huge number and so also
    // causes a load.
    if (at - start_ >= filled_ || at - start_ + count > filled_) Load(at);
    if (at - start_ >= filled_) return {};
    return std::string_view(block_.data() + (at - start_),
                            std::min(count, filled_ - (at - start_)));
}

}  // namespace Platform::ToolUi
