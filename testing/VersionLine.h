#pragma once
// --version of a real program checked against the version its About text shows, so the two
// cannot drift apart: the About text is read from the window code, never copied.

#include "testing/HostileInputs.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Testing {

// What follows "Version: " on its line of an About text (lines ended by \r, \n or both);
// empty when no line carries a version.
inline std::string AboutVersion(const std::string& about) {
    const std::string marker = "Version: ";
    const std::size_t at = about.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t start = at + marker.size();
    const std::size_t end = about.find_first_of("\r\n", start);
    return about.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

struct VersionRow {
    std::string name;     // the program's file name in the build's program folder
    std::string version;  // what its About text shows
};

// What --version prints after a program's own version: the package's.
inline std::string PackageVersionSuffix() { return " (brassvolt " BRASSVOLT_PROJECT_VERSION ")"; }

// Runs each program with --version: it prints "<name> <version> (brassvolt <package>)" and a
// line feed, alone on stdout, and ends with 0.
inline void ExpectVersionLines(const std::filesystem::path& programDir,
                               std::initializer_list<VersionRow> rows) {
    TempDir dir;
    for (const VersionRow& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.version.empty());
        const ProgramResult result = RunProgram(programDir / row.name, {"--version"}, dir.Path());
        EXPECT_EQ(result.signal, 0) << result.err;
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, row.name + " " + row.version + PackageVersionSuffix() + "\n");
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace Testing
