// The demo levels the build made from assets/levels/<name>/: each archive in the program
// directory's levels/ unpacks, through the game's own unpacker, into exactly the three maps
// named after the level, each whole, and names only texture sets that textures/ holds.

#include "Formats/HeightMapFile.h"
#include "Formats/LightMapFile.h"
#include "Formats/TextureMapFile.h"
#include "Platform/Archive/ArchiveUnpacker.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kProgramDir = BRASSVOLT_PROGRAM_DIR;
const fs::path kLevelSources = fs::path(BRASSVOLT_SOURCE_DIR) / "assets" / "levels";

// The level folders themselves are the list, so a new folder is tested without a change here.
// Directory order is unspecified, hence the sort, which keeps the order of the tests stable. A
// missing source folder throws.
std::vector<std::string> LevelNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kLevelSources))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Counts newline characters, so a last line without one is not counted, and a file that cannot be
// opened gives 0.
std::size_t LineCount(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The tests below run once per folder found, so a vanished level would merely mean fewer tests;
// the minimum here makes that loss show.
TEST(DemoLevels, AtLeastThreeAreMadeFromSources) {
    const std::vector<std::string> names = LevelNames();
    EXPECT_GE(names.size(), 3u);
    for (const std::string& name : names) {
        for (const char* source : {"height.png", "LIGHTS.json", "RULES.json"})
            EXPECT_TRUE(fs::is_regular_file(kLevelSources / name / source))
                << name << "/" << source;
        EXPECT_TRUE(fs::is_regular_file(kProgramDir / "levels" / (name + ".dat"))) << name;
    }
}

// The level's archive unpacked by the game's unpacker into folder.
testing::AssertionResult Unpack(const std::string& name, const fs::path& folder) {
    Platform::Archive::ArchiveUnpacker unpacker;
    unpacker.SetArchivePath(kProgramDir / "levels" / (name + ".dat"));
    unpacker.SetTargetDirectory(folder);
    // The unpacker's own error text travels in the result, so a failing ASSERT_TRUE in the tests
    // prints the cause.
    if (unpacker.ExtractAll() != 0) return testing::AssertionFailure() << unpacker.ErrorText();
    return testing::AssertionSuccess();
}

class DemoLevel : public testing::TestWithParam<std::string> {};

TEST_P(DemoLevel, UnpacksIntoItsThreeWholeMapsNamedAfterIt) {
    const std::string& name = GetParam();
    Testing::TempDir temp;
    ASSERT_TRUE(Unpack(name, temp.Path()));

    std::set<std::string> members;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp.Path()))
        members.insert(entry.path().filename().string());
    // Comparing whole sets catches a stray extra file as well as a missing one, and the folder
    // must hold nothing but what was unpacked.
    EXPECT_EQ(members, (std::set<std::string>{name + ".hmp", name + ".lmp", name + ".tmp"}));

    const fs::path hmp = temp / (name + ".hmp");
    EXPECT_EQ(fs::file_size(hmp), 40000u);
    Formats::HeightLevels levels{};
    // The height and light maps are checked with EXPECT, so a fault in one does not hide the
    // findings on the others.
    const Base::Status heights = Formats::ReadHeightMap(hmp, levels);
    EXPECT_TRUE(heights) << heights.text;
    EXPECT_LE(*std::max_element(levels.begin(), levels.end()), 26);

    const fs::path lmp = temp / (name + ".lmp");
    // The last line needs its newline too, or the count comes to 239999.
    EXPECT_EQ(LineCount(lmp), 240000u);
    std::vector<std::int32_t> colours;
    const Base::Status lights =
        Formats::ReadLightMap(lmp, Formats::LightMapLayout::SixVertex, colours);
    EXPECT_TRUE(lights) << lights.text;

    Formats::TextureMap textures;
    const Base::Status tiles = Formats::ReadTextureMap(temp / (name + ".tmp"), textures);
    // This has to stop the test: the loop below uses the values read as indexes and means nothing
    // after a failed read.
    ASSERT_TRUE(tiles) << tiles.text;
    // Every cell lies on a slot that names a set, so no tile is drawn untextured.
    for (int cell = 0; cell < Formats::kCellCount; ++cell)
        ASSERT_FALSE(textures.names[textures.set[cell]].empty()) << name << ": cell " << cell;
}

TEST_P(DemoLevel, NamesTheSetsOfItsRulesAndTexturesHoldsThem) {
    const std::string& name = GetParam();
    std::ifstream rulesFile(kLevelSources / name / "RULES.json");
    // A missing or malformed rules file throws here, and a missing "sets" key throws below; either
    // one fails the test.
    const nlohmann::json rules = nlohmann::json::parse(rulesFile);
    std::vector<std::string> sets = rules.at("sets").get<std::vector<std::string>>();
    // Pads the list with empty names, so the loop can compare every slot: with three sets in the
    // rules, the archive must leave all slots from 3 on empty.
    sets.resize(Formats::kTextureSlotCount);

    Testing::TempDir temp;
    ASSERT_TRUE(Unpack(name, temp.Path()));
    Formats::TextureMap textures;
    const Base::Status tiles = Formats::ReadTextureMap(temp / (name + ".tmp"), textures);
    ASSERT_TRUE(tiles) << tiles.text;

    for (int slot = 0; slot < Formats::kTextureSlotCount; ++slot) {
        EXPECT_EQ(textures.names[slot], sets[slot]) << name << ": slot " << slot;
        // An unused slot has matched as empty above and has no picture to look for.
        if (sets[slot].empty()) continue;
        QImage set;
        const fs::path path = kProgramDir / "textures" / sets[slot];
        ASSERT_TRUE(set.load(QString::fromStdString(path.string()))) << path;
        // Eight tiles of 32 by 32 pixels, one above the other.
        EXPECT_EQ(set.size(), QSize(32, 256)) << path;
    }
}

// Each level becomes a separate test case, so a failure points to its level.
INSTANTIATE_TEST_SUITE_P(Assets, DemoLevel, testing::ValuesIn(LevelNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // The folder name becomes part of the test's name, where GoogleTest
                             // accepts only letters, digits and underscores; a level folder with a
                             // space or hyphen would be rejected.
                             return info.param;
                         });

}  // namespace
