#include "Compiler/Engine/AseNumbers.h"

#include <charconv>
#include <limits>

namespace Compiler {

namespace AseNumbers {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

namespace {

// The number at the start of text (no blanks before it) when from_chars can read it where
// it stands: no "+", no "D" exponent, not absurdly long. Sets value and returns true then.
bool ReadInPlace(std::string_view text, double& value) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0 || i > 64) return false;
    if (i < text.size()) {
        const char c = text[i];
        if (c == 'D' || c == 'd' || c == '+') return false;
        if (c == 'E' || c == 'e') {
            std::size_t j = i + 1;
            if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
            if (j < text.size() && IsDigit(text[j])) return false;  // the general path
        }
    }
    const auto result = std::from_chars(text.data(), text.data() + i, value);
    return result.ec == std::errc() && result.ptr == text.data() + i;
}

}  // namespace

double LeadingValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    double fast = 0.0;
    if (ReadInPlace(text.substr(i), fast)) return fast;
    // from_chars takes neither a "+" nor a "D" exponent, so the number is copied into a
    // small buffer in the shape it accepts; anything longer than a double can tell apart
    // only loses digits that cannot change the value read.
    char buffer[400];
    std::size_t length = 0;
    auto put = [&](char c) {
        if (length < sizeof buffer) buffer[length++] = c;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') put('-');
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        put(text[i++]);
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        put('.');
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            put(text[i++]);
            ++digits;
        }
    }
    if (digits == 0) return 0.0;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negative = text[j] == '-';
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            put('e');
            if (negative) put('-');
            while (j < text.size() && IsDigit(text[j])) put(text[j++]);
            negativeExponent = negative;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(buffer, buffer + length, value);
    if (result.ec == std::errc::result_out_of_range) {
        if (negativeExponent) return 0.0;
        const bool negative = buffer[0] == '-';
        const double huge = std::numeric_limits<double>::infinity();
        return negative ? -huge : huge;
    }
    return value;
}

std::array<double, 4> FourFields(std::string_view text) {
    std::array<double, 4> fields{};
    fields[0] = LeadingValue(text);
    std::size_t comma = text.find(',');
    for (std::size_t f = 1; f < fields.size() && comma != std::string_view::npos; ++f) {
        const std::size_t start = comma + 1;
        // The value of the last field stops at a further comma by itself.
        comma = f + 1 < fields.size() ? text.find(',', start) : std::string_view::npos;
        fields[f] = LeadingValue(text.substr(start));
    }
    return fields;
}

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace AseNumbers

namespace AseNumbers {

std::string NumberText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace AseNumbers

}  // namespace Compiler
