#pragma once
// What a level archive member may be called: a bare file name that lands directly in the
// folder it is extracted to, on every platform the game runs on.

#include <string>
#include <string_view>

namespace Platform::Archive {

// True for a name without any folder part: not empty, not only dots ("." or ".."), no "/" or "\",
// no drive letter or other ":", no control characters.
bool IsBareMemberName(std::string_view name);

// The name folded to lower case (ASCII), so that "Hill.hmp" and "hill.hmp", which are one
// file on a case-insensitive file system, count as the same member.
std::string MemberKey(std::string_view name);

}  // namespace Platform::Archive
