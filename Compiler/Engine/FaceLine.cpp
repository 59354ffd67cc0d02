#include "Compiler/Engine/FaceLine.h"

#include <string_view>

namespace Compiler {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t CompactFaceLine(char* const text, const std::size_t size) {
    const std::string_view line(text, size);
    const std::size_t cut = line.rfind("AB");
    if (cut == std::string_view::npos) return 0;
    const std::string_view kept = line.substr(0, cut);
    const std::size_t first = kept.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    const std::size_t last = kept.find_last_not_of(' ');

    // Rewritten in place: what is written never overtakes what is still to be read, since
    // a run of blanks gives at most as many commas as it has blanks.
    constexpr std::size_t kWord = 4;  // "FACE" keeps its letters
    std::size_t w = 0;
    std::size_t r = first;
    for (; r < first + kWord && r <= last; ++r) text[w++] = text[r];
    std::size_t run = 0;  // spaces waiting to be turned into separators
    char before = '\0';   // last character written before the run
    for (; r <= last; ++r) {
        const char c = text[r];
        if (c == 'A' || c == 'B' || c == 'C' || c == ':') continue;
        if (c == ' ') {
            ++run;
            continue;
        }
        if (run > 0) {
            std::size_t commas = run / 10 + (run % 10 >= 2 ? 1 : 0);
            if (run == 1 && IsDigit(before) && IsDigit(c)) commas = 1;
            for (; commas > 0; --commas) text[w++] = ',';
            run = 0;
        }
        text[w++] = c;
        before = c;
    }
    // Letters and colons after the last blanks leave a run at the end; it counts alike.
    for (std::size_t commas = run / 10 + (run % 10 >= 2 ? 1 : 0); commas > 0; --commas)
        text[w++] = ',';
    return w;
}

}  // namespace Compiler
