// glowsmith's command line on hostile inputs and destinations.
#include "testing/HostileInputs.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing;

// Used twice: written to good.json for the rows that vary something else, and handed to
// AddInputRows as the content for lights.json.
const char* const kLights =
    R"({"ambient": "#202020", "lights": [{"x": 100, "y": 100, "z": 30, "range": 80,)"
    R"( "start": "#FFFFFF", "end": "#000000"}]})";

// Each group of rows varies one path and keeps the other files good, so a failure can be laid to
// that path. The lambdas build the whole argument list around the path they are handed.
TEST(GlowsmithHostileInput, EveryRowFailsCleanlyOrFollowsTheFormat) {
    TempDir dir;
    const std::string program = std::string(BRASSVOLT_PROGRAM_DIR) + "/glowsmith";
    const auto out = dir / "out.lmp";
    // One byte for each cell of the 200 by 200 map, all at the same height. Both good files must
    // exist before the rows run, as nearly every argument list names them.
    WriteBytes(dir / "good.hmp", std::string(40000, 'K'));
    WriteBytes(dir / "good.json", kLights);
    std::vector<HostileRow> rows;
    const auto withHeightMap = [&](const std::string& in) {
        return std::vector<std::string>{
            "--heightmap", in,      "--lights",  (dir / "good.json").string(),
            "--v2",        "--out", out.string()};
    };
    // The height map tilewright takes and no other: all 40000 cells, none below "A"; bytes
    // after the 40000th do not count.
    AddInputRows(rows, "in.hmp", std::string(40000, 'K'), dir.Path(), {Hostile::TooLong}, out,
                 withHeightMap);
    AddNotRegularRows(rows, "in.hmp", dir.Path(), out, withHeightMap);
    const auto withLights = [&](const std::string& in) {
        return std::vector<std::string>{
            "--heightmap", (dir / "good.hmp").string(), "--lights", in, "--v2", "--out",
            out.string()};
    };
    // The list that holds TooLong for the height map is empty here: ignoring surplus bytes is a
    // rule of the height map alone.
    AddInputRows(rows, "lights.json", kLights, dir.Path(), {}, out, withLights);
    AddNotRegularRows(rows, "lights.json", dir.Path(), out, withLights);
    AddJsonSettingsRows(rows, "lights.json", dir.Path(), out, withLights);
    AddOutputRows(rows, dir.Path(), "out.lmp", [&](const std::string& to) {
        return std::vector<std::string>{"--heightmap",
                                        (dir / "good.hmp").string(),
                                        "--lights",
                                        (dir / "good.json").string(),
                                        "--v2",
                                        "--out",
                                        to};
    });
    // The preview's own rows; the light map beside it goes to a folder everyone may write to,
    // as the read-only row runs as another user.
    const auto shared = dir / "shared";
    std::filesystem::create_directories(shared);
    // Set separately because the process's umask may take write permission away from a folder as
    // it is created.
    std::filesystem::permissions(shared, std::filesystem::perms::all);
    AddOutputRows(rows, dir.Path(), "out.png", [&](const std::string& to) {
        return std::vector<std::string>{"--heightmap",
                                        (dir / "good.hmp").string(),
                                        "--lights",
                                        (dir / "good.json").string(),
                                        "--v2",
                                        "--out",
                                        (shared / "beside-preview.lmp").string(),
                                        "--preview",
                                        to};
    });
    // No output may land on an input, nor on the other output.
    const auto lightsTo = [&](const std::string& to) {
        // The path goes to --out here. The --preview rows below reuse this list with a harmless
        // --out and add their path at the end.
        return std::vector<std::string>{"--heightmap",
                                        (dir / "good.hmp").string(),
                                        "--lights",
                                        (dir / "good.json").string(),
                                        "--v2",
                                        "--out",
                                        to};
    };
    const std::vector<NamedInput> inputs = {{"the height map", dir / "good.hmp"},
                                            {"the lights", dir / "good.json"}};
    AddOutputIsInputRows(rows, "--out", inputs, lightsTo);
    AddOutputIsInputRows(rows, "--preview", inputs, [&](const std::string& to) {
        // The light map gets a path of its own, so the clash with an input can come from --preview
        // alone.
        std::vector<std::string> arguments = lightsTo((dir / "beside.lmp").string());
        arguments.insert(arguments.end(), {"--preview", to});
        return arguments;
    });
    const auto both = dir / "both.lmp";
    std::vector<std::string> twice = lightsTo(both.string());
    // The same file spelled another way: with the extra "." the two arguments differ as text, so
    // comparing the strings would not find the clash.
    twice.insert(twice.end(), {"--preview", (dir / "." / "both.lmp").string()});
    rows.push_back(
        {"--preview is --out", twice, 1, "both.lmp", both, false, 0, "is the same file as --out"});
    // The rows run in the order they were added, while dir still lives; its files go when it is
    // destroyed.
    for (const HostileRow& row : rows) ExpectRow(program, row, dir.Path());
}

}  // namespace
