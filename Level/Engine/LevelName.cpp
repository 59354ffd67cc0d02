#include "Level/Engine/LevelName.h"

#include "Platform/Archive/MemberName.h"

#include <array>
#include <string_view>

namespace Level {

namespace {

// Windows keeps these device names for itself, whatever extension follows them.
bool IsDeviceName(const std::string& name) {
    std::string stem = Platform::Archive::MemberKey(name.substr(0, name.find('.')));
    static constexpr std::array<std::string_view, 4> kPlain = {"con", "prn", "aux", "nul"};
    for (std::string_view device : kPlain) {
        if (stem == device) return true;
    }
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::optional<std::string> LevelNameRefusal(const std::string& name) {
    if (name.empty()) return "is empty";
    if (name.find_first_not_of('.') == std::string::npos) {
        return "is only dots, which name a folder, not a level";
    }
    // The members are stored under <name>.hmp and so on: the unpacker refuses any name that
    // could reach outside the folder it unpacks into.
    if (!Platform::Archive::IsBareMemberName(name + ".hmp")) {
        return "holds a slash, a backslash, a colon or a control character, which a level's "
               "file names may not";
    }
    if (name.find_first_of("<>\"|?*") != std::string::npos) {
        return "holds one of < > \" | ? *, which a file name on Windows may not";
    }
    if (name.back() == ' ' || name.back() == '.') {
        return "ends in a space or a dot, which Windows drops from a file name";
    }
    if (IsDeviceName(name))
        return "is a device name on Windows (CON, PRN, AUX, NUL, COM1, LPT1, ...)";
    return std::nullopt;
}

}  // namespace Level
