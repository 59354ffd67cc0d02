#pragma once
// The lines of an ASE file as the converter holds them while it rewrites them.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Compiler {

// One line being rewritten; the lines themselves live in AseLines.
using AseLine = std::pmr::string;

// The lines of a file, held compactly: a model has millions of them, and a string object
// per line (32 bytes besides its text) costs more than the text. All text lives in one
// buffer and each line has only its 4-byte start; a line ends where the next begins or at
// a NUL before that (a line rewritten shorter in place). A line rewritten longer than its
// place keeps its text apart; that happens once per object at most. NUL never occurs in
// a line: the reader refuses files that hold one.
class AseLines {
public:
    AseLines() = default;
    AseLines(const AseLines&) = delete;
    AseLines& operator=(const AseLines&) = delete;
    AseLines(AseLines&& other) noexcept;
    AseLines& operator=(AseLines&& other) noexcept;
    ~AseLines();

    std::size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t i) const;

    void clear();
    // Room for lines and bytes of text, so that reading does not move what it has read.
    void reserve(std::size_t lines, std::size_t bytes);
    void emplace_back(std::string_view line);
    // n lines of text line.
    void assign(std::size_t n, std::string_view line);
    // Appends empty lines up to n.
    void resize(std::size_t n);
    // Line i becomes text.
    void Set(std::size_t i, std::string_view text);
    void Blank(std::size_t i) { Set(i, {}); }
    // Closes up the room that blanked and shortened lines left and gives it back.
    void Compact();

    class const_iterator {
    public:
        const_iterator(const AseLines& lines, std::size_t i) : lines_(&lines), i_(i) {}
        std::string_view operator*() const { return (*lines_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return i_ != other.i_; }

    private:
        const AseLines* lines_;
        std::size_t i_;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

private:
    void Grow(std::size_t bytes);

    char* text_ = nullptr;  // std::malloc'd, so that it grows and shrinks with realloc
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::vector<std::uint32_t> starts_;  // line i is text_[starts_[i] .. starts_[i + 1])
    std::unordered_map<std::uint32_t, std::string> longer_;  // lines grown past their place
};

}  // namespace Compiler
