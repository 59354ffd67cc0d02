// tilewright's command line on hostile inputs and destinations.
#include "testing/BitmapFiles.h"
#include "testing/HostileInputs.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing;

// Valid rules, used as the good file where another argument is at fault and as the starting text
// for the damaged rules files.
const char* const kRules = R"({"sets": ["grass.bmp", "rock.bmp"], "entries": [)"
                           R"({"gradient": 0, "slot": 0, "row": 0, "enabled": true},)"
                           R"({"gradient": 3, "slot": 1, "row": 2, "enabled": true}]})";

TEST(TilewrightHostileInput, EveryRowFailsCleanlyOrFollowsTheFormat) {
    TempDir dir;
    const std::string program = std::string(BRASSVOLT_PROGRAM_DIR) + "/tilewright";
    const auto out = dir / "out.tmp";
    WriteBytes(dir / "good.hmp", std::string(40000, 'K'));
    WriteBytes(dir / "good.json", kRules);
    std::vector<HostileRow> rows;
    // The command line refuses a short or garbled height map; its first 40000 bytes are cells.
    const auto withHeightMap = [&](const std::string& in) {
        return std::vector<std::string>{
            "--heightmap", in, "--rules", (dir / "good.json").string(), "--export", out.string()};
    };
    AddInputRows(rows, "in.hmp", std::string(40000, 'K'), dir.Path(), {Hostile::TooLong}, out,
                 withHeightMap);
    AddNotRegularRows(rows, "in.hmp", dir.Path(), out, withHeightMap);
    const auto withRules = [&](const std::string& in) {
        return std::vector<std::string>{
            "--heightmap", (dir / "good.hmp").string(), "--rules", in, "--export", out.string()};
    };
    AddInputRows(rows, "rules.json", kRules, dir.Path(), {}, out, withRules);
    AddNotRegularRows(rows, "rules.json", dir.Path(), out, withRules);
    AddJsonSettingsRows(rows, "rules.json", dir.Path(), out, withRules);
    AddOutputRows(rows, dir.Path(), "out.tmp", [&](const std::string& to) {
        return std::vector<std::string>{"--heightmap", (dir / "good.hmp").string(),
                                        "--rules",     (dir / "good.json").string(),
                                        "--export",    to};
    });
    // The preview's own rows: the rules' two sets beside the rules file, and the texture map
    // beside the preview in a folder everyone may write to, as the read-only row runs as
    // another user.
    for (const char* set : {"grass.bmp", "rock.bmp"}) {
        ASSERT_TRUE(WriteTextureSet(dir / set, [](int row, int, int) {
            return static_cast<std::uint32_t>(0x204000 + 0x10 * row);
        }));
    }
    const auto shared = dir / "shared";
    std::filesystem::create_directories(shared);
    std::filesystem::permissions(shared, std::filesystem::perms::all);
    AddOutputRows(rows, dir.Path(), "out.png", [&](const std::string& to) {
        return std::vector<std::string>{"--heightmap", (dir / "good.hmp").string(),
                                        "--rules",     (dir / "good.json").string(),
                                        "--export",    (shared / "beside-preview.tmp").string(),
                                        "--preview",   to};
    });
    // No output may land on an input, nor on the other output.
    const auto rulesTo = [&](const std::string& to) {
        return std::vector<std::string>{"--heightmap", (dir / "good.hmp").string(),
                                        "--rules",     (dir / "good.json").string(),
                                        "--export",    to};
    };
    const std::vector<NamedInput> inputs = {{"the height map", dir / "good.hmp"},
                                            {"the rules", dir / "good.json"}};
    AddOutputIsInputRows(rows, "--export", inputs, rulesTo);
    AddOutputIsInputRows(rows, "--preview", inputs, [&](const std::string& to) {
        std::vector<std::string> arguments = rulesTo((dir / "beside.tmp").string());
        arguments.insert(arguments.end(), {"--preview", to});
        return arguments;
    });
    const auto both = dir / "both.tmp";
    std::vector<std::string> twice = rulesTo(both.string());
    twice.insert(twice.end(), {"--preview", (dir / "." / "both.tmp").string()});
    rows.push_back({"--preview is --export", twice, 1, "both.tmp", both, false, 0,
                    "is the same file as --export"});
    // The preview is drawn from the set bitmaps beside the rules: it may replace none. (A set
    // of a name the program's own textures folder lacks, so that this one is the one drawn.)
    WriteBytes(dir / "own-set.json", R"({"sets": ["hostile-own-set.bmp"], "entries": [)"
                                     R"({"gradient": 0, "slot": 0, "row": 0, "enabled": true}]})");
    ASSERT_TRUE(WriteTextureSet(dir / "hostile-own-set.bmp", [](int row, int, int) {
        return static_cast<std::uint32_t>(0x402000 + 0x10 * row);
    }));
    AddOutputIsInputRows(rows, "--preview", {{"a texture set", dir / "hostile-own-set.bmp"}},
                         [&](const std::string& to) {
                             return std::vector<std::string>{
                                 "--heightmap", (dir / "good.hmp").string(),
                                 "--rules",     (dir / "own-set.json").string(),
                                 "--export",    (dir / "beside.tmp").string(),
                                 "--preview",   to};
                         });
    for (const HostileRow& row : rows) ExpectRow(program, row, dir.Path());
}

}  // namespace
