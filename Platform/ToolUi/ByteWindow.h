#pragma once
// A file's bytes read through a small window that moves along with the reader, for the
// walks over a picture file's structure (to its end mark, or to the rows it keeps): they
// look at every part of the file, and reading them from a mapping would make all of the
// file resident in the process at once. Reads past the end give 0, as a file that ended
// early gives nothing more.

#include <QIODevice>

#include <cstddef>
#include <string_view>
#include <vector>

namespace Platform::ToolUi {

class ByteWindow {
public:
    // device: open for reading and seekable; its position is moved.
    explicit ByteWindow(QIODevice& device);

    std::size_t size() const { return size_; }
    // The byte at `at`, or 0 past the end (or where the device could not be read).
    unsigned operator[](std::size_t at) {
        if (at - start_ >= filled_) Load(at);
        return at - start_ < filled_ ? static_cast<unsigned char>(block_[at - start_]) : 0;
    }
    // Up to count (at most kBlock) bytes from at, fewer at the end; valid to the next call.
    std::string_view substr(std::size_t at, std::size_t count);

    static constexpr std::size_t kBlock = 64 * 1024;

private:
    void Load(std::size_t at);

    QIODevice& device_;
    std::size_t size_;
    std::vector<char> block_;
    std::size_t start_ = 0;
    std::size_t filled_ = 0;
};

// The same reads over bytes already in memory.
class ByteView {
public:
    explicit ByteView(std::string_view bytes) : bytes_(bytes) {}
    std::size_t size() const { return bytes_.size(); }
    unsigned operator[](std::size_t at) const {
        return at < bytes_.size() ? static_cast<unsigned char>(bytes_[at]) : 0;
    }
    std::string_view substr(std::size_t at, std::size_t count) const {
        return at < bytes_.size() ? bytes_.substr(at, count) : std::string_view();
    }

private:
    std::string_view bytes_;
};

}  // namespace Platform::ToolUi
