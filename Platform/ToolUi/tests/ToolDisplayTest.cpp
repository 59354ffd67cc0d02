// Every tool started for its window where no display can be opened: one line on stderr that
// says so, exit 1 (never Qt's abort with its hint to reinstall the program).
#include "testing/HostileInputs.h"
#include "testing/ScopedVariable.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(ToolDisplay, EveryToolWithoutADisplaySaysSoInOneLineAndExitsOne) {
    // RunProgram takes DISPLAY and WAYLAND_DISPLAY away; the platform is the row's.
    struct Row {
        std::optional<std::string> platform;
        std::string reason;
    };
    const Row rows[] = {
        {std::nullopt, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"xcb", "DISPLAY is not set"},
    };
    Testing::TempDir dir;
    for (const Row& row : rows) {
        Testing::ScopedVariable platform("QT_QPA_PLATFORM", row.platform);
        for (const char* tool :
             {"contourist", "glowsmith", "tilewright", "meshpress", "archiver"}) {
            SCOPED_TRACE(std::string(tool) + " " + row.platform.value_or("(no platform)"));
            const Testing::ProgramResult result = Testing::RunProgram(
                std::filesystem::path(BRASSVOLT_PROGRAM_DIR) / tool, {}, dir.Path());
            EXPECT_EQ(result.signal, 0);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.err,
                      std::string(tool) + ": no display could be opened (" + row.reason + ")\n");
            EXPECT_EQ(result.out, "");
        }
    }
}

}  // namespace
