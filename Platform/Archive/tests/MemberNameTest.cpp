/*
 * Pins down which member names count as bare file names, and that names differing only in ASCII
 * case share a key.
 */
#include "Platform/Archive/MemberName.h"

#include <gtest/gtest.h>

namespace {

TEST(MemberName, OnlyBareFileNamesPass) {
    struct Case {
        const char* name;
        bool bare;
    };
    // Dots inside a name are fine, as in hill..hmp, but a name of dots alone is not, and a control
    // character such as a line break is refused too.
    for (const Case& c :
         {Case{"hill.hmp", true}, Case{"my level.lmp", true}, Case{".hidden", true},
          Case{"hill..hmp", true}, Case{"", false}, Case{".", false}, Case{"..", false},
          Case{"...", false}, Case{"../hill.hmp", false}, Case{"levels/hill.hmp", false},
          Case{"levels\\hill.hmp", false}, Case{"/etc/passwd", false}, Case{"C:hill.hmp", false},
          Case{"C:\\hill.hmp", false}, Case{"hill.hmp/", false}, Case{"hill\n.hmp", false}}) {
        EXPECT_EQ(Platform::Archive::IsBareMemberName(c.name), c.bare) << '"' << c.name << '"';
    }
}

TEST(MemberName, KeysIgnoreAsciiCase) {
    EXPECT_EQ(Platform::Archive::MemberKey("Hill.HMP"), Platform::Archive::MemberKey("hill.hmp"));
    // A key equal for all names would pass the check above; this one rules it out.
    EXPECT_NE(Platform::Archive::MemberKey("hill.hmp"), Platform::Archive::MemberKey("hill.lmp"));
}

}  // namespace
