/*
 * Checks LevelNameRefusal against a table of folder names, half of them chosen to sit just beside
 * a rule. Each refused name must also give the expected reason, which pins down the order of the
 * rules: "." ends in a dot as well, but has to be refused as only dots.
 */
#include "Level/Engine/LevelName.h"

#include <gtest/gtest.h>

namespace Level::Tests {
namespace {

struct NameRow {
    std::string name;
    bool accepted;
    std::string reason;  // a part of the refusal, for a refused row
};

// Near misses are accepted: "Console" only begins like CON, and COM0 lies outside the digits 1 to
// 9. "nul.level" is refused because the device check looks only at the part before the first dot.
TEST(LevelName, TakesWhatTheGameCanListUnpackAndShowOnEveryPlatform) {
    const std::vector<NameRow> rows = {
        {"Meadowvale", true, ""},
        {"Salt Mere", true, ""},
        {"v1.2-final_b", true, ""},
        {"\xC3\x8Ele", true, ""},  // UTF-8, as the menu draws it
        {"Console", true, ""},
        {"COM0", true, ""},
        {".hidden", true, ""},
        {"", false, "empty"},
        {".", false, "only dots"},
        {"..", false, "only dots"},
        {"back\\slash", false, "backslash"},
        {"c:drive", false, "colon"},
        {"tab\there", false, "control character"},
        {"what?", false, "< > \" | ? *"},
        {"a*b", false, "< > \" | ? *"},
        {"pipe|d", false, "< > \" | ? *"},
        {"\"quoted\"", false, "< > \" | ? *"},
        {"ends.", false, "ends in a space or a dot"},
        {"ends ", false, "ends in a space or a dot"},
        {"CON", false, "device name"},
        {"nul.level", false, "device name"},
        {"Com3", false, "device name"},
        {"lpt9", false, "device name"},
    };
    for (const NameRow& row : rows) {
        SCOPED_TRACE("\"" + row.name + "\"");
        const std::optional<std::string> refusal = LevelNameRefusal(row.name);
        // If a good name is refused, value_or prints the refusal; if a bad one is accepted, there
        // is none to print.
        EXPECT_EQ(!refusal.has_value(), row.accepted) << refusal.value_or("");
        if (refusal) {
            EXPECT_NE(refusal->find(row.reason), std::string::npos) << *refusal;
        }
    }
}

}  // namespace
}  // namespace Level::Tests
