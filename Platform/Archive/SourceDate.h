#pragma once
// The reproducible-builds convention: when SOURCE_DATE_EPOCH holds a time (whole seconds
// since 1970), no member of an archive carries a later time, so two builds of one commit
// pack the same bytes whenever their files were made.

#include <ctime>
#include <optional>
#include <string_view>

namespace Platform::Archive {

// The time a SOURCE_DATE_EPOCH value names: decimal digits only, no sign, no blanks, and it
// must fit; anything else (as an unset variable) names none.
std::optional<std::time_t> ParseSourceDate(std::string_view value);

// The member time to store for a file last written at modified: SOURCE_DATE_EPOCH's time
// when the variable is set and earlier, otherwise modified itself.
std::time_t MemberTime(std::time_t modified);

}  // namespace Platform::Archive
