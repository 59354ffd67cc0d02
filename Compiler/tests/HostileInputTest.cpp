// meshpress's command line on hostile inputs and destinations.
#include "testing/ExporterAse.h"
#include "testing/HostileInputs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Testing;

TEST(MeshpressHostileInput, EveryRowFailsCleanlyOrFollowsTheFormat) {
    TempDir dir;
    const std::string program = std::string(BRASSVOLT_PROGRAM_DIR) + "/meshpress";
    const auto out = dir / "out.dat";
    const std::string ase =
        Testing::ExporterAse::Write({{"\"grass.bmp\""}}, {Testing::ExporterAse::Grid(3, 2)});
    WriteBytes(dir / "good.ase", ase);
    // The dump beside the ASE file must be writable by whoever runs the read-only row.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
    std::vector<HostileRow> rows;
    // The reader goes by keywords, not by blocks: the file a hundred times over is a model of
    // a hundred objects. A file with no keyword line at all (empty) or with NUL bytes (random
    // bytes) is no ASE file and is refused, where it once made a model of no objects.
    AddInputRows(rows, "in.ase", ase, dir.Path(), {Hostile::TooLong}, out,
                 [&](const std::string& in) {
                     return std::vector<std::string>{in, out.string()};
                 });
    // More files that are no ASE text: a picture, the model with a NUL in it, and prose.
    std::string withNul = ase;
    withNul[withNul.find("*GEOMOBJECT")] = '\0';
    const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0";
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"picture.ase", std::string(png, sizeof png - 1)},
             {"nul.ase", withNul},
             {"prose.ase", "Not a model.\r\nNot even * one.\r\n"}}) {
        WriteBytes(dir / name, bytes);
        rows.push_back({name, {(dir / name).string(), out.string()}, 1, name, out, false});
    }
    AddOutputRows(rows, dir.Path(), "out.dat", [&](const std::string& to) {
        return std::vector<std::string>{(dir / "good.ase").string(), to};
    });
    // The dump beside the ASE file is an output too. Its name follows from the ASE file's, so
    // each row gets a copy of the model under the name its dump needs.
    const std::string dumpSuffix = "_Intermediate.txt";
    AddKeptOutputRows(rows, dir.Path(), "dump.ase" + dumpSuffix, [&](const std::string& to) {
        const std::string input = to.substr(0, to.size() - dumpSuffix.size());
        WriteBytes(input, ase);
        return std::vector<std::string>{input, (dir / "beside-dump.dat").string()};
    });
    AddSpecialOutputRows(rows, dir.Path(), "dump.ase" + dumpSuffix, [&](const std::string& to) {
        const std::string input = to.substr(0, to.size() - dumpSuffix.size());
        WriteBytes(input, ase);
        return std::vector<std::string>{input, (dir / "beside-dump.dat").string()};
    });
    // The model may land neither on the ASE file nor on the dump beside it.
    AddOutputIsInputRows(rows, "OUT.dat", {{"the ASE file", dir / "good.ase"}},
                         [&](const std::string& to) {
                             return std::vector<std::string>{(dir / "good.ase").string(), to};
                         });
    const auto dump = dir / ("good.ase" + dumpSuffix);
    rows.push_back({"OUT.dat is the dump",
                    {(dir / "good.ase").string(), dump.string()},
                    1,
                    dump.filename().string(),
                    dump,
                    false,
                    0,
                    "is the same file as"});
    for (const HostileRow& row : rows) ExpectRow(program, row, dir.Path());
}

}  // namespace
