#include "ModelNumber.h"

#include <charconv>

void AppendModelNumber(std::string& out, float value) {
    if (value == 0.0f) {
        out += '0';
        return;
    }
    // The general format with 7 digits is exactly the rule: plain unless the exponent is
    // below -4 or at least 7, trailing zeros dropped, a two-digit signed exponent.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, 7);
    for (char* c = buffer; c != result.ptr; ++c) {
        out += *c == 'e' ? 'E' : *c;
    }
}

std::string FormatModelNumber(float value) {
    std::string text;
    AppendModelNumber(text, value);
    return text;
}
