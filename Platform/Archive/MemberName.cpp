#include "Platform/Archive/MemberName.h"

namespace Platform::Archive {

bool IsBareMemberName(std::string_view name) {
    // Only dots ("." and ".." above all) name the folder itself or its parent.
    if (name.find_first_not_of('.') == std::string_view::npos) return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::string MemberKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

}  // namespace Platform::Archive
