// The tools whose windows have no About box print the tool set's version.
#include "Platform/ToolUi/ToolMain.h"

#include "testing/VersionLine.h"

#include <gtest/gtest.h>

namespace Platform::ToolUi::Tests {
namespace {

TEST(ToolVersion, ToolsWithoutAboutBoxPrintTheProjectVersion) {
    const std::string version = ProjectVersion().toStdString();
    Testing::ExpectVersionLines(
        BRASSVOLT_PROGRAM_DIR,
        {{"contourist", version}, {"meshpress", version}, {"archiver", version}});
}

}  // namespace
}  // namespace Platform::ToolUi::Tests
