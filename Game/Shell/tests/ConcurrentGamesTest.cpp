// Two games on one program directory never collide: four real games started together, in
// three rounds, each unpack the same level into a folder of their own (all 12 loads play),
// and four started together on a broken level each write their whole log chain, no log
// taking another's number. Afterwards temp/ is empty again.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Game/Shell/tests/GameBinaryHarness.h"

namespace Game::Shell::Tests {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kGames = 4;

class ConcurrentGamesTest : public GameBinaryTest {
protected:
    void TearDown() override {
        for (const pid_t game : games_) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        games_.clear();
        GameBinaryTest::TearDown();
    }

    // Starts kGames games on `level` together; each writes its moments to its own file.
    std::vector<fs::path> StartRound(const std::string& level, int round) {
        std::vector<fs::path> timings;
        for (int i = 0; i < kGames; ++i) {
            timings.push_back(work_ / ("round" + std::to_string(round) + "-" + std::to_string(i)));
            games_.push_back(SpawnGame(
                {"--program-dir", program_.Path().string(), "--windowed", "--play", level}, false,
                {{}, {{"BRASSVOLT_TIMING_LOG", timings.back().string()}}}));
        }
        return timings;
    }

    // Waits until every timing file holds `event`; the games that got there.
    int WaitForEvent(const std::vector<fs::path>& timings, const std::string& event) {
        int reached = 0;
        for (int look = 0; look < 600; ++look) {
            reached = 0;
            for (const fs::path& file : timings) {
                std::error_code error;
                if (fs::exists(file, error) &&
                    Testing::ReadBytes(file).find(event + " ") != std::string::npos) {
                    ++reached;
                }
            }
            if (reached == kGames) break;
            std::this_thread::sleep_for(100ms);
        }
        return reached;
    }

    // Ends the round's games as a session's end does; the statuses that were not SIGTERM's.
    int EndRound() {
        int others = 0;
        for (const pid_t game : games_) kill(game, SIGTERM);
        for (const pid_t game : games_) {
            int status = 0;
            waitpid(game, &status, 0);
            if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM) ++others;
        }
        games_.clear();
        return others;
    }

    std::vector<pid_t> games_;
    Testing::TempDir work_;
};

TEST_F(ConcurrentGamesTest, FourGamesOnOneProgramDirectoryEachLoadAndLogInFull) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(CopyBuiltArtwork() && CopyBuiltLevels({"Deepcut"})) << "the demo content";
    // Broken: its height map stops after four cells.
    auto files = WriteSampleLevelFiles(work_ / "Broken", "Broken");
    Testing::WriteBytes(work_ / "Broken" / "Broken.hmp", "AAAA");
    PackLevelArchive(Program("levels/Broken.dat"), files);
    StoreDisplayChoice(640, 480, 16, 1);
    ASSERT_FALSE(HasFatalFailure());

    int played = 0;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto timings = StartRound("Deepcut", round);
        played += WaitForEvent(timings, "game-frame");
        EXPECT_EQ(EndRound(), 0) << "a game ended otherwise than by its SIGTERM";
    }
    EXPECT_EQ(played, 3 * kGames) << "level loads that played";
    EXPECT_TRUE(ErrorLogs().empty()) << ErrorLogs().front();

    // Each failed start writes three logs: 12 files, none overwritten, four of each routine.
    const auto timings = StartRound("Broken", 4);
    EXPECT_EQ(WaitForEvent(timings, "menu-frame"), kGames);
    for (int look = 0; look < 100 && ErrorLogs().size() < 3 * kGames; ++look) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(EndRound(), 0);
    std::map<std::string, int> procedures;
    for (const auto& entry : fs::directory_iterator(Program("ErrorLog"))) {
        const std::string text = Testing::ReadBytes(entry.path());
        const auto at = text.find("Procedure: ");
        ASSERT_NE(at, std::string::npos) << entry.path();
        ++procedures[text.substr(at + 11, text.find("\r\n", at) - at - 11)];
    }
    EXPECT_EQ(ErrorLogs().size(), 3u * kGames) << "numbered 1 to 12, none missing";
    EXPECT_EQ(procedures, (std::map<std::string, int>{{"CFileIO::LoadCurrentLevel", kGames},
                                                      {"CFileIO::LoadHeightMap", kGames},
                                                      {"ModMain::LoadNewLevel", kGames}}));
    // Every game's own folder went with it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Program("temp")), fs::directory_iterator()), 0);
}

}  // namespace
}  // namespace Game::Shell::Tests
