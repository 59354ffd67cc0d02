#pragma once
// Numbers as the ASE reader reads them: the leading decimal number of a text, and the
// comma-separated fields of the intermediate "n,x,y,z" lines.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Compiler {

namespace AseNumbers {

// The leading decimal number of text: optional blanks, an optional sign, digits with an
// optional "." fraction and an optional exponent (E or D), read up to the first character
// that cannot continue it. A text without a number reads as 0. A magnitude too large for a
// double reads as infinity (callers refuse it); one too small reads as 0.
double LeadingValue(std::string_view text);

// The fields of "n,a,b,c": n is the leading value of the whole text, then the fields
// between the commas, the last one being the rest of the text. Missing fields read as 0.
std::array<double, 4> FourFields(std::string_view text);

// text without the spaces at both ends (tabs stay, as they always did).
std::string_view TrimSpaces(std::string_view text);

}  // namespace AseNumbers

namespace AseNumbers {

// A number read from the file as error texts quote it: "12", "2.5", "1e+300".
std::string NumberText(double value);

}  // namespace AseNumbers

}  // namespace Compiler
