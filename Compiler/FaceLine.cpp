#include "FaceLine.h"

#include <cstddef>
#include <string_view>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void CompactFaceLine(std::string& line) {
    const std::size_t cut = line.rfind("AB");
    if (cut == std::string::npos) {
        line.clear();
        return;
    }
    std::string_view kept(line.data(), cut);
    const std::size_t first = kept.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        line.clear();
        return;
    }
    kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);

    constexpr std::size_t kWord = 4;  // "FACE" keeps its letters
    std::string out(kept.substr(0, kWord));
    out.reserve(kept.size());
    std::size_t run = 0;  // spaces waiting to be turned into separators
    char before = '\0';   // last character written before the run
    for (std::size_t i = kWord; i < kept.size(); ++i) {
        const char c = kept[i];
        if (c == 'A' || c == 'B' || c == 'C' || c == ':') continue;
        if (c == ' ') {
            ++run;
            continue;
        }
        if (run > 0) {
            std::size_t commas = run / 10 + (run % 10 >= 2 ? 1 : 0);
            if (run == 1 && IsDigit(before) && IsDigit(c)) commas = 1;
            out.append(commas, ',');
            run = 0;
        }
        out += c;
        before = c;
    }
    // Letters and colons after the last blanks leave a run at the end; it counts alike.
    out.append(run / 10 + (run % 10 >= 2 ? 1 : 0), ',');
    line = std::move(out);
}
