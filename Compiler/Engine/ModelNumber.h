#pragma once
// The number format of the model data file.

#include <cstddef>
#include <string>

namespace Compiler {

// Appends value in its shortest plain decimal form with at most 7 significant digits
// ("0", "10", "-10", "1.5", "0.3333333"); magnitudes of 1E+07 and above or below 1E-04
// (after rounding to 7 digits) take the exponent form "1.234568E+07", "1E-05". Negative
// zero is written as 0.
void AppendModelNumber(std::string& out, float value);

// The same into out, which has room for kMaxModelNumberLength characters; returns how many
// were written.
inline constexpr std::size_t kMaxModelNumberLength = 16;  // "-1.234568E+07"
std::size_t WriteModelNumber(char* out, float value);

std::string FormatModelNumber(float value);

}  // namespace Compiler
