// archiver's command line on hostile inputs and destinations.
#include "testing/HostileInputs.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing;

TEST(ArchiverHostileInput, EveryRowFailsCleanlyOrFollowsTheFormat) {
    TempDir dir;
    const std::string program = std::string(BRASSVOLT_PROGRAM_DIR) + "/archiver";
    const auto out = dir / "in.dat";
    WriteBytes(dir / "good.hmp", std::string(40000, 'K'));
    std::vector<HostileRow> rows;
    // The archiver packs a map file's bytes as they are, so only a file it cannot read fails.
    // (The rows' names differ from the archive's, which only earns a warning.)
    for (const char* flag : {"--light", "--height", "--texture", "--object"}) {
        AddInputRows(rows, std::string(flag + 2) + ".map", std::string(40000, 'K'), dir.Path(),
                     {Hostile::Empty, Hostile::Truncated, Hostile::RandomBytes, Hostile::TooLong},
                     out, [&](const std::string& in) {
                         return std::vector<std::string>{"--out", out.string(), flag, in};
                     });
    }
    AddOutputRows(rows, dir.Path(), "in.dat", [&](const std::string& to) {
        return std::vector<std::string>{"--out", to, "--height", (dir / "good.hmp").string()};
    });
    // The archive may not replace a file it packs.
    AddOutputIsInputRows(
        rows, "--out", {{"the height map", dir / "good.hmp"}}, [&](const std::string& to) {
            return std::vector<std::string>{"--out", to, "--height", (dir / "good.hmp").string()};
        });
    for (const HostileRow& row : rows) ExpectRow(program, row, dir.Path());
}

}  // namespace
