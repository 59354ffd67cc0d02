/*
 * Picks the time stored for an archive member: a strictly parsed environment value can lower the
 * file's own time but not raise it.
 */
#include "Platform/Archive/SourceDate.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace Platform::Archive {

std::optional<std::time_t> ParseSourceDate(std::string_view value) {
    // from_chars would accept a leading minus, so "-5" is turned away here.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    long long seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // A string of twenty nines overflows long long and ends here.
    if (error != std::errc() || end != value.data() + value.size() ||
        seconds > static_cast<long long>(std::numeric_limits<std::time_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::time_t>(seconds);
}

std::time_t MemberTime(std::time_t modified) {
    const char* value = std::getenv("SOURCE_DATE_EPOCH");
    if (value == nullptr) return modified;
    const std::optional<std::time_t> sourceDate = ParseSourceDate(value);
    // With modified at 200, a value of 100 gives 100 and 300 gives 200.
    return sourceDate && *sourceDate < modified ? *sourceDate : modified;
}

}  // namespace Platform::Archive
