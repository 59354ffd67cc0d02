#include "Platform/Archive/MemberName.h"

#include <gtest/gtest.h>

namespace {

TEST(MemberName, OnlyBareFileNamesPass) {
    struct Case {
        const char* name;
        bool bare;
    };
    for (const Case& c : {Case{"hill.hmp", true}, Case{"my level.lmp", true}, Case{".hidden", true},
                          Case{"hill..hmp", true}, Case{"", false}, Case{".", false},
                          Case{"..", false}, Case{"...", false}, Case{"../hill.hmp", false},
                          Case{"levels/hill.hmp", false}, Case{"levels\\hill.hmp", false},
                          Case{"/etc/passwd", false}, Case{"C:hill.hmp", false},
                          Case{"C:\\hill.hmp", false}, Case{"hill.hmp/", false},
                          Case{"hill\n.hmp", false}}) {
        EXPECT_EQ(Platform::IsBareMemberName(c.name), c.bare) << '"' << c.name << '"';
    }
}

TEST(MemberName, KeysIgnoreAsciiCase) {
    EXPECT_EQ(Platform::MemberKey("Hill.HMP"), Platform::MemberKey("hill.hmp"));
    EXPECT_NE(Platform::MemberKey("hill.hmp"), Platform::MemberKey("hill.lmp"));
}

}  // namespace
