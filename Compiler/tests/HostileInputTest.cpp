// meshpress's command line on hostile inputs and destinations.
#include "testing/ExporterAse.h"
#include "testing/HostileInputs.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing;

TEST(MeshpressHostileInput, EveryRowFailsCleanlyOrFollowsTheFormat) {
    TempDir dir;
    const std::string program = std::string(BRASSVOLT_PROGRAM_DIR) + "/meshpress";
    const auto out = dir / "out.dat";
    const std::string ase = Testing::ExporterAse::Write({{"\"grass.bmp\""}}, {Testing::ExporterAse::Grid(3, 2)});
    WriteBytes(dir / "good.ase", ase);
    // The dump beside the ASE file must be writable by whoever runs the read-only row.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
    std::vector<HostileRow> rows;
    // The reader goes by keywords, not by blocks: the file a hundred times over is a model of
    // a hundred objects, and a text without a GEOMOBJECT line (empty, or random bytes) is a
    // model of none.
    AddInputRows(rows, "in.ase", ase, dir.Path(),
                 {Hostile::Empty, Hostile::RandomBytes, Hostile::TooLong}, out,
                 [&](const std::string& in) { return std::vector<std::string>{in, out.string()}; });
    AddOutputRows(rows, dir.Path(), "out.dat", [&](const std::string& to) {
        return std::vector<std::string>{(dir / "good.ase").string(), to};
    });
    for (const HostileRow& row : rows) ExpectRow(program, row, dir.Path());
}

}  // namespace
