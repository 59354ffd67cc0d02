#include "Compiler/Engine/AseLines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace Compiler {

AseLines::AseLines(AseLines&& other) noexcept
    : text_(std::exchange(other.text_, nullptr)),
      used_(std::exchange(other.used_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      starts_(std::move(other.starts_)),
      longer_(std::move(other.longer_)) {
    other.starts_.clear();
    other.longer_.clear();
}

AseLines& AseLines::operator=(AseLines&& other) noexcept {
    if (this != &other) {
        std::free(text_);
        text_ = std::exchange(other.text_, nullptr);
        used_ = std::exchange(other.used_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        starts_ = std::move(other.starts_);
        longer_ = std::move(other.longer_);
        other.starts_.clear();
        other.longer_.clear();
    }
    return *this;
}

AseLines::~AseLines() { std::free(text_); }

std::string_view AseLines::operator[](std::size_t i) const {
    const std::uint32_t start = starts_[i];
    const std::size_t room = starts_[i + 1] - start;
    if (room == 0 || text_[start] == '\0') {
        if (!longer_.empty()) {
            const auto found = longer_.find(static_cast<std::uint32_t>(i));
            if (found != longer_.end()) return found->second;
        }
        return {};
    }
    const char* const at = text_ + start;
    const auto* nul = static_cast<const char*>(std::memchr(at, '\0', room));
    return {at, nul != nullptr ? static_cast<std::size_t>(nul - at) : room};
}

void AseLines::clear() {
    std::free(text_);
    text_ = nullptr;
    used_ = capacity_ = 0;
    starts_.clear();
    starts_.shrink_to_fit();
    longer_.clear();
}

void AseLines::Grow(std::size_t bytes) {
    if (used_ + bytes <= capacity_) return;
    // realloc of a large block remaps its pages instead of copying them, and pages never
    // written cost nothing, so doubling costs neither time nor memory.
    const std::size_t wanted = std::max({used_ + bytes, capacity_ * 2, std::size_t(4096)});
    void* grown = std::realloc(text_, wanted);
    if (grown == nullptr) throw std::bad_alloc();
    text_ = static_cast<char*>(grown);
    capacity_ = wanted;
}

void AseLines::reserve(std::size_t lines, std::size_t bytes) {
    starts_.reserve(lines + 1);
    Grow(bytes);
}

void AseLines::emplace_back(std::string_view line) {
    if (starts_.empty()) starts_.push_back(0);
    Grow(line.size());
    if (!line.empty()) std::memcpy(text_ + used_, line.data(), line.size());
    used_ += line.size();
    starts_.push_back(static_cast<std::uint32_t>(used_));
}

void AseLines::assign(std::size_t n, std::string_view line) {
    clear();
    for (std::size_t i = 0; i < n; ++i) emplace_back(line);
}

void AseLines::resize(std::size_t n) {
    while (size() < n) emplace_back({});
}

void AseLines::Set(std::size_t i, std::string_view text) {
    const std::uint32_t start = starts_[i];
    const std::size_t room = starts_[i + 1] - start;
    if (!longer_.empty()) longer_.erase(static_cast<std::uint32_t>(i));
    if (text.size() <= room) {
        if (!text.empty()) std::memmove(text_ + start, text.data(), text.size());
        if (text.size() < room) text_[start + text.size()] = '\0';
        return;
    }
    if (room > 0) text_[start] = '\0';
    longer_.emplace(static_cast<std::uint32_t>(i), std::string(text));
}

void AseLines::Compact() {
    std::size_t to = 0;
    for (std::size_t i = 0; i + 1 < starts_.size(); ++i) {
        const std::uint32_t start = starts_[i];
        std::size_t length = 0;
        if (starts_[i + 1] > start && text_[start] != '\0') length = (*this)[i].size();
        // Lines kept apart stay apart: their place is gone once the lines close up.
        if (longer_.count(static_cast<std::uint32_t>(i)) != 0) length = 0;
        if (length > 0 && to != start) std::memmove(text_ + to, text_ + start, length);
        starts_[i] = static_cast<std::uint32_t>(to);
        to += length;
    }
    if (!starts_.empty()) starts_.back() = static_cast<std::uint32_t>(to);
    used_ = to;
    // Shrinking in place hands the freed pages back.
    if (text_ != nullptr) {
        void* shrunk = std::realloc(text_, std::max<std::size_t>(used_, 1));
        if (shrunk != nullptr) {
            text_ = static_cast<char*>(shrunk);
            capacity_ = std::max<std::size_t>(used_, 1);
        }
    }
}

}  // namespace Compiler
