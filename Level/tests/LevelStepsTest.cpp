/*
 * Checks the plan that PlanLevel makes from a level's folder, scratch directory and archive path,
 * without running a tool or touching a file. CommandLineText turns each planned step into the
 * printed line that the tests compare. The cases cover step order and map names, arguments with
 * spaces and quotes, and the optional fitting flag.
 */
#include "Level/Engine/LevelSteps.h"

#include <gtest/gtest.h>

namespace Level::Tests {
namespace {

TEST(LevelSteps, TheFourCommandLinesInOrderOnMapsNamedAfterTheLevel) {
    const LevelFolder level{"Hill", "src/Hill", "src/Hill/height.gif", "src/Hill/LIGHTS.json",
                            "src/Hill/RULES.json"};
    const LevelPlan plan = PlanLevel(level, "/scratch", "/program/levels/Hill.dat");
    // Stops the test on a wrong count, because the loop below indexes plan.steps once for each
    // expected line and would run past a shorter plan.
    ASSERT_EQ(plan.steps.size(), 4u);
    const std::vector<std::string> lines = {
        "contourist --import src/Hill/height.gif --export /scratch/Hill.hmp",
        "glowsmith --heightmap /scratch/Hill.hmp --lights src/Hill/LIGHTS.json --v2 --out "
        "/scratch/Hill.lmp",
        "tilewright --heightmap /scratch/Hill.hmp --rules src/Hill/RULES.json --export "
        "/scratch/Hill.tmp",
        "archiver --out /program/levels/Hill.dat --light /scratch/Hill.lmp --height "
        "/scratch/Hill.hmp "
        "--texture /scratch/Hill.tmp",
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(CommandLineText(plan.steps[i]), lines[i]);
    EXPECT_EQ(plan.maps, (std::vector<std::filesystem::path>{
                             "/scratch/Hill.hmp", "/scratch/Hill.lmp", "/scratch/Hill.tmp"}));
}

TEST(LevelSteps, ArgumentsStayWholeAndThePrintedLineQuotesThem) {
    const LevelFolder level{"Salt 'n' $HOME", "a b", "a b/height.png", "a b/LIGHTS.json",
                            "a b/RULES.json"};
    const LevelPlan plan = PlanLevel(level, "/s", "/p/levels/Salt 'n' $HOME.dat");
    EXPECT_EQ(plan.steps[0].arguments,
              (std::vector<std::string>{"--import", "a b/height.png", "--export",
                                        "/s/Salt 'n' $HOME.hmp"}));
    // Only arguments that need it are quoted. Inside single quotes a shell leaves $HOME alone, and
    // each ' in the name becomes '\'': close the quote, add an escaped one, open it again.
    EXPECT_EQ(CommandLineText(plan.steps[0]),
              "contourist --import 'a b/height.png' --export '/s/Salt '\\''n'\\'' $HOME.hmp'");
}

TEST(LevelSteps, APictureLargerThanTheMapIsFittedWhole) {
    const LevelFolder level{"Hill", "src/Hill", "src/Hill/height.png", "src/Hill/LIGHTS.json",
                            "src/Hill/RULES.json"};
    const LevelPlan plan = PlanLevel(level, "/scratch", "/program/levels/Hill.dat", true);
    // The fourth argument adds --fit at the end of the line; the three-argument call below leaves
    // it off.
    EXPECT_EQ(CommandLineText(plan.steps[0]),
              "contourist --import src/Hill/height.png --export /scratch/Hill.hmp --fit");
    // Only contourist's line changes.
    EXPECT_EQ(CommandLineText(plan.steps[1]),
              CommandLineText(PlanLevel(level, "/scratch", "/program/levels/Hill.dat").steps[1]));
}

}  // namespace
}  // namespace Level::Tests
