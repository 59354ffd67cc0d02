#include "Compiler/Engine/ModelNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Compiler {

namespace {

// The general format with 7 digits is exactly the rule: plain unless the exponent is below
// -4 or at least 7, trailing zeros dropped, a two-digit signed exponent.
std::size_t WriteGeneral(char* out, float value) {
    const auto result =
        std::to_chars(out, out + kMaxModelNumberLength, value, std::chars_format::general, 7);
    for (char* c = out; c != result.ptr; ++c) {
        if (*c == 'e') *c = 'E';
    }
    return static_cast<std::size_t>(result.ptr - out);
}

// Powers of ten that bound the plain range; each lies in a gap between floats, so comparing
// a float with the nearest double decides the decimal exponent exactly.
constexpr double kPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
constexpr std::uint64_t kTens[] = {1,       10,       100,       1000,       10000,      100000,
                                   1000000, 10000000, 100000000, 1000000000, 10000000000};

}  // namespace

std::size_t WriteModelNumber(char* out, float value) {
    if (value == 0.0f) {
        out[0] = '0';
        return 1;
    }
    // Model files hold millions of numbers, nearly all between 1E-04 and 1E+07: those are
    // rounded here exactly (the float is M * 2^E, so M * 10^p fits 64 bits) and written
    // plain; the rest take the general path.
    const double magnitude = std::fabs(static_cast<double>(value));
    if (!(magnitude >= kPowers[0] && magnitude < kPowers[11])) return WriteGeneral(out, value);
    int power = 0;  // kPowers[power] <= magnitude < kPowers[power + 1]
    while (power < 10 && magnitude >= kPowers[power + 1]) ++power;
    int e = power - 4;  // decimal exponent: 10^e <= magnitude < 10^(e+1)

    // Every float in this range is normal: value = mantissa * 2^-shift exactly.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
    const int shift = 150 - static_cast<int>((bits >> 23) & 0xFFu);  // >= 0 below 2^24
    const std::uint64_t scaled = mantissa * kTens[6 - e];
    std::uint64_t q = scaled >> shift;
    if (shift > 0) {
        const std::uint64_t rest = scaled & ((std::uint64_t(1) << shift) - 1);
        const std::uint64_t half = std::uint64_t(1) << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }
    if (q == kTens[7]) {  // rounded up to the next power of ten
        if (e == 6) return WriteGeneral(out, value);
        q = kTens[6];
        ++e;
    }

    char digits[7];
    for (int i = 6; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + q % 10);
        q /= 10;
    }
    int last = 6;  // last significant digit kept
    while (last > 0 && digits[last] == '0') --last;
    char* c = out;
    if (value < 0) *c++ = '-';
    if (e >= 0) {
        for (int i = 0; i <= e; ++i) *c++ = digits[i];
        if (last > e) {
            *c++ = '.';
            for (int i = e + 1; i <= last; ++i) *c++ = digits[i];
        }
    } else {
        *c++ = '0';
        *c++ = '.';
        for (int i = -1; i > e; --i) *c++ = '0';
        for (int i = 0; i <= last; ++i) *c++ = digits[i];
    }
    return static_cast<std::size_t>(c - out);
}

void AppendModelNumber(std::string& out, float value) {
    char buffer[kMaxModelNumberLength];
    out.append(buffer, WriteModelNumber(buffer, value));
}

std::string FormatModelNumber(float value) {
    std::string text;
    AppendModelNumber(text, value);
    return text;
}

}  // namespace Compiler
