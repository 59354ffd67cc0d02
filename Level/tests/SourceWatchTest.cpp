// brassvolt-level --watch: when a build is due, and the real program rebuilding a level
// each time one of its sources is saved, until SIGTERM ends it.
#include "Level/Engine/SourceWatch.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <thread>

#include "testing/HostileInputs.h"
#include "testing/TempDir.h"

namespace Level::Tests {
namespace {

SourceState State(std::int64_t time) {
    SourceState state;
    state.sources.push_back({"LIGHTS.json", true, time, 10});
    return state;
}

TEST(SourceWatch, BuildsOnceAfterAQuietMomentAndNotForWhatWasBuilt) {
    struct Look {
        SourceState state;
        std::int64_t at;
        bool due;
    };
    SourceState refused;
    refused.refusal = "two height pictures";
    const std::vector<Look> looks = {
        {State(1), 0, false},    // as built
        {State(2), 50, false},   // saved: the quiet moment starts
        {State(2), 200, false},  // 150 ms of it
        {State(3), 240, false},  // saved again: it starts again
        {State(3), 420, false},  // 180 ms
        {State(3), 440, true},   // 200 ms: build
        {State(3), 490, false},  // built (the caller says so below)
        {State(1), 540, false},  // saved back as the first build had it: a change too
        {State(1), 760, true},
        {refused, 800, false},  // a folder that is no level is still a change to build
        {refused, 1000, true},
    };
    SourceWatch watch;
    watch.Built(State(1));
    for (const Look& look : looks) {
        SCOPED_TRACE(look.at);
        const bool due = watch.Look(look.state, look.at);
        EXPECT_EQ(due, look.due);
        if (due) watch.Built(look.state);
    }
}

TEST(SourceWatch, NothingIsDueWhileTheSourcesStayAsBuilt) {
    SourceWatch watch;
    watch.Built(State(1));
    for (std::int64_t at = 0; at < 2000; at += 50) EXPECT_FALSE(watch.Look(State(1), at));
}

const std::filesystem::path kSources =
    std::filesystem::path(BRASSVOLT_SOURCE_DIR) / "assets" / "levels";
const std::filesystem::path kBuilt = BRASSVOLT_PROGRAM_DIR;

std::int64_t ArchiveTime(const std::filesystem::path& archive) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(archive, error);
    return error ? 0 : time.time_since_epoch().count();
}

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

TEST(BrassvoltLevelWatch, RebuildsTheLevelWhenASourceIsSavedUntilSigterm) {
    Testing::TempDir dir;
    const std::filesystem::path folder = dir / "Vale";
    std::filesystem::copy(kSources / "Meadowvale", folder,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path program = dir / "program";
    std::filesystem::create_directories(program);
    const std::filesystem::path archive = program / "levels" / "Vale.dat";
    const std::filesystem::path out = dir / "out.txt";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::setenv("TMPDIR", dir.Path().c_str(), 1);
        const std::string tool = (kBuilt / "brassvolt-level").string();
        ::execl(tool.c_str(), tool.c_str(), folder.c_str(), "--program-dir", program.c_str(),
                "--watch", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto lines = [&] {
        const std::string text = Testing::ReadBytes(out);
        std::size_t count = 0;
        for (std::size_t at = text.find(": wrote "); at != std::string::npos;
             at = text.find(": wrote ", at + 1)) {
            ++count;
        }
        return count;
    };
    EXPECT_TRUE(WaitFor([&] { return lines() == 1; }, std::chrono::seconds(60)))
        << Testing::ReadBytes(out);
    const std::int64_t first = ArchiveTime(archive);
    const std::string firstBytes = Testing::ReadBytes(archive);
    EXPECT_NE(first, 0);

    // The designer saves a brighter ambient light.
    std::string lights = Testing::ReadBytes(folder / "LIGHTS.json");
    const std::size_t ambient = lights.find("\"ambient\"");
    ASSERT_NE(ambient, std::string::npos);
    const std::size_t hash = lights.find('#', ambient);
    lights.replace(hash, 7, "#808080");
    Testing::WriteBytes(folder / "LIGHTS.json", lights);
    EXPECT_TRUE(WaitFor([&] { return lines() == 2; }, std::chrono::seconds(60)))
        << Testing::ReadBytes(out);
    EXPECT_NE(Testing::ReadBytes(archive), firstBytes);
    // One line a build, each naming the archive and the build's time.
    EXPECT_NE(Testing::ReadBytes(out).find("Vale: wrote " + archive.string() + " in "),
              std::string::npos);
    EXPECT_EQ(Testing::ReadBytes(out).find("glowsmith --heightmap"), std::string::npos);

    ASSERT_EQ(::kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

}  // namespace
}  // namespace Level::Tests
