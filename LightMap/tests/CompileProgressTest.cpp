// The progress a compile reports: task texts in order, both bars once per column of each
// counted phase, and the preview that version 1 draws.

#include "LightMap/tests/EngineTestSupport.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace LightMap {
namespace {

struct Recorder : CompileObserver {
    void TaskChanged(const std::string& task) override { tasks.push_back(task); }
    void ProgressChanged(int current, int overall) override { bars.emplace_back(current, overall); }
    void DrawPixel(int, int, std::int32_t) override { ++pixels; }
    void RefreshPreview() override { ++refreshes; }

    std::vector<std::string> tasks;
    std::vector<std::pair<int, int>> bars;
    int pixels = 0;
    int refreshes = 0;
};

TEST(CompileProgress, VersionOneCountsSixPhasesAndDrawsItsPreview) {
    Testing::TempDir dir;
    LightingEngine engine;
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(engine.GenerateLight({}, dir / "v1.lmp", {}, recorder, error)) << error;

    ASSERT_EQ(recorder.tasks.size(), 7U);
    const std::vector<std::string> phases(recorder.tasks.begin(), recorder.tasks.end() - 1);
    EXPECT_EQ(phases,
              (std::vector<std::string>{"Generating Mesh and Vertex Information...",
                                        "Preparing to light vertices...", "Lighting vertices...",
                                        "Final light Processing Pass...", "Rendering Light Map...",
                                        "Saving File..."}));
    // The last text is the time the compile took (its format has a table of its own); on a
    // loaded machine even a compile without lights can take over half a second.
    const std::string done = recorder.tasks.back();
    const std::string prefix = "Complete, Time Elapsed : 0mins 0";
    EXPECT_TRUE(done.size() == prefix.size() + 2 && done.starts_with(prefix) &&
                done[prefix.size()] >= '0' && done[prefix.size()] <= '9' && done.back() == 's')
        << done;

    // 200 columns per phase, then the full bars once the file is written.
    ASSERT_EQ(recorder.bars.size(), 6U * 200U + 1U);
    EXPECT_EQ(recorder.bars[0], std::make_pair(0, 0));       // mesh: after column 0, 200 cells
    EXPECT_EQ(recorder.bars[1], std::make_pair(1, 0));       // 400 cells
    EXPECT_EQ(recorder.bars[199], std::make_pair(100, 16));  // mesh done: 40000 of 240000
    EXPECT_EQ(recorder.bars[200], std::make_pair(0, 16));    // preparing: before column 0
    EXPECT_EQ(recorder.bars[400], std::make_pair(0, 33));    // lighting starts at 80000
    EXPECT_EQ(recorder.bars[1199], std::make_pair(99, 99));  // saving, before the last column
    EXPECT_EQ(recorder.bars.back(), std::make_pair(100, 100));
    for (std::size_t i = 1; i < recorder.bars.size(); ++i) {
        ASSERT_LE(recorder.bars[i - 1].second, recorder.bars[i].second) << i;
    }
    EXPECT_EQ(recorder.pixels, 160000);
    EXPECT_EQ(recorder.refreshes, 1);
}

TEST(CompileProgress, VersionTwoCountsFourPhasesAndDrawsNothing) {
    Testing::TempDir dir;
    LightingEngine engine;
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(engine.GenerateLight2({}, dir / "v2.lmp", {}, recorder, error)) << error;

    EXPECT_EQ(recorder.tasks,
              (std::vector<std::string>{"Generating Mesh and Vertex Information...",
                                        "Lighting vertices...", "Final light Processing Pass...",
                                        "Saving File..."}));
    ASSERT_EQ(recorder.bars.size(), 4U * 200U + 1U);
    EXPECT_EQ(recorder.bars[199], std::make_pair(100, 25));
    EXPECT_EQ(recorder.bars[200], std::make_pair(0, 25));  // lighting: preparing not counted
    EXPECT_EQ(recorder.bars[799], std::make_pair(99, 99));
    EXPECT_EQ(recorder.bars.back(), std::make_pair(100, 100));
    EXPECT_EQ(recorder.pixels, 0);
    EXPECT_EQ(recorder.refreshes, 0);
}

TEST(CompileProgress, AFileThatCannotBeWrittenStopsAtSavingAndNamesIt) {
    Testing::TempDir dir;
    LightingEngine engine;
    Recorder recorder;
    std::string error;
    const auto path = dir / "missing-folder" / "out.lmp";
    EXPECT_FALSE(engine.GenerateLight(AmbientColour{}, path, {}, recorder, error));
    EXPECT_EQ(recorder.tasks.back(), "Saving File...");
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_EQ(recorder.pixels, 160000);  // the preview was drawn before the save failed
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace LightMap
