// The soak of the real game: the sanitizer build under its own X server for SOAK_SECONDS
// (default 600) of random menu and game keys, held and tapped, with a scripted pass woven in
// that starts every level, changes every setting row and goes through the display change
// twice; then the quit through the menu. It fails on a crash, an exit status other than 0, a
// sanitizer report, and resident memory after the first minute above 110 % of the median of
// the samples from 60 to 70 s. Not part of `make test`: `make soak` runs it.
//
// SOAK_SECONDS, SOAK_SEED (the random keys again), SOAK_OUT (default build/<preset>/soak) and
// SOAK_ASAN_OPTIONS change the run; SOAK_OUT keeps rss.csv, summary.txt and any sanitizer
// report.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "Game/Shell/tests/GameBinaryHarness.h"
#include "Game/Shell/tests/MenuShot.h"
#include "Game/Shell/soak/RssSampler.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Game::Shell::Tests::MenuRow;
using Game::Shell::Tests::MenuView;
using Game::Shell::Tests::ReadMenu;
using Game::Shell::Tests::SameText;

// The soak's own QImage work needs no display; the game gets the X server's.
[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

constexpr std::int32_t kWidth = 1024;
constexpr double kWarmUpEnd = 60, kBaselineEnd = 70, kAllowedGrowth = 10;
constexpr int kQuarantineMegabytes = 4;

std::string Env(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// The only two Enter presses that leave the game's loop: "Okay" on the quit question and on
// the display-change question.
bool EnterLeavesTheGame(const MenuView& view) {
    return (view.page == 7 && view.highlightedRow == 2) ||
           (view.page == 8 && view.highlightedRow == 3);
}

struct Step {
    std::string name;
    std::function<bool()> run;
    int tries = 0;
};

class Soak : public Game::Shell::Tests::GameBinaryTest {
protected:
    void SetUp() override {
        GameBinaryTest::SetUp();
        seconds_ = std::stod(Env("SOAK_SECONDS", "600"));
        seed_ = static_cast<std::uint32_t>(
            std::stoul(Env("SOAK_SEED", std::to_string(std::random_device{}()))));
        random_.seed(seed_);
        out_ = Env("SOAK_OUT", BRASSVOLT_SOAK_OUT);
        std::filesystem::create_directories(out_);
        for (const auto& old : std::filesystem::directory_iterator(out_)) {
            if (old.path().filename().string().rfind("sanitizer", 0) == 0) {
                std::filesystem::remove(old.path());
            }
        }
        // Whatever the game or the libraries under it write to the home folder stays in the
        // test's own folders, beside its settings.
        setenv("HOME", config_.Path().c_str(), 1);
        const std::string log = (out_ / "sanitizer").string();
        // AddressSanitizer holds freed memory back (256 MB by default) to catch its use after
        // the free; the game frees tens of MB a second in small pieces, and what the
        // quarantine holds swings its resident size by more than the growth judged here,
        // either way. A small quarantine still catches a use soon after the free.
        // SOAK_ASAN_OPTIONS adds options for the game (quarantine_size_mb=256 as usual).
        std::string asan = "detect_leaks=1:abort_on_error=0:quarantine_size_mb=" +
                           std::to_string(kQuarantineMegabytes) + ":log_path=" + log;
        if (const std::string extra = Env("SOAK_ASAN_OPTIONS", ""); !extra.empty()) {
            asan += ":" + extra;
        }
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        asanOptions_ = asan;
        setenv("UBSAN_OPTIONS",
               ("print_stacktrace=1:halt_on_error=1:exitcode=86:log_path=" + log).c_str(), 1);
        setenv("LSAN_OPTIONS",
               ("suppressions=" + std::string(BRASSVOLT_SOURCE_DIR) +
                "/scripts/lsan.supp:print_suppressions=0")
                   .c_str(),
               1);
    }

    // The built program directory's content (levels, textures) in the test's own one.
    int CopyProgramDirectory() {
        const std::filesystem::path built(BRASSVOLT_PROGRAM_DIR);
        int levels = 0;
        for (const auto& entry : std::filesystem::directory_iterator(built)) {
            if (!entry.is_directory()) continue;
            std::filesystem::copy(entry.path(), Program(entry.path().filename().string()),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        for (const auto& entry : std::filesystem::directory_iterator(Program("levels"))) {
            if (entry.path().extension() == ".dat") ++levels;
        }
        return levels;
    }

    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

    // The game's exit, once it has happened: "exit N" or "signal N".
    std::optional<std::string> Ended() {
        if (GameRunning()) return std::nullopt;
        return gameStatus_ >= 128 ? "signal " + std::to_string(gameStatus_ - 128)
                                  : "exit " + std::to_string(gameStatus_);
    }

    MenuView View() { return ReadMenu(Shot(window_), kWidth); }

    // The menu as it stands once the picture has caught up with the last key: two looks
    // 250 ms apart that agree.
    std::optional<MenuView> SettledView() {
        for (int i = 0; i < 6; ++i) {
            std::this_thread::sleep_for(250ms);
            const MenuView a = View();
            std::this_thread::sleep_for(250ms);
            const MenuView b = View();
            if (a.page == b.page && a.highlightedRow == b.highlightedRow) return b;
        }
        return std::nullopt;
    }

    // Taps `key` until the menu shows `page` with `row` highlighted; each tap waits only
    // until the menu moves, not for the end of the way.
    bool Reach(const std::string& key, int page, int row) {
        for (int taps = 0; taps < 16; ++taps) {
            const MenuView before = View();
            if (before.page == page && before.highlightedRow == row) return true;
            TapUntil(
                window_, key,
                [&](const QImage& image) {
                    const MenuView now = ReadMenu(image, kWidth);
                    return now.page != before.page || now.highlightedRow != before.highlightedRow;
                },
                1);
        }
        return false;
    }

    bool ToMainPage() {
        for (int i = 0; i < 3; ++i) {
            if (View().page == 0) return true;
            if (TapUntil(window_, "Escape",
                         [](const QImage& image) { return ReadMenu(image, kWidth).page == 0; })) {
                return true;
            }
        }
        return false;
    }

    // Taps `key` on the highlighted row until its text changes (false at the end of a range).
    bool ChangeSetting(const std::string& key, int row) {
        const QImage before = MenuRow(Shot(window_), kWidth, row);
        return TapUntil(
            window_, key,
            [&](const QImage& image) {
                return ReadMenu(image, kWidth).highlightedRow == row &&
                       !SameText(MenuRow(image, kWidth, row), before);
            },
            3);
    }

    // From anywhere to `row` of the settings page `page` (1 new game, 2 graphics, 3 audio).
    bool OpenRow(int page, int row) {
        return ToMainPage() && Reach("Down", 0, page - 1) && Reach("Return", page, 0) &&
               Reach("Down", page, row);
    }

    // The setting rows of one page, each changed with `first` (or, at the end of its range,
    // the other way); one way through the menu for all of them.
    bool ChangeRows(int page, const std::vector<std::pair<int, std::string>>& rows) {
        if (!OpenRow(page, rows.front().first)) return false;
        for (const auto& [row, first] : rows) {
            if (!Reach("Down", page, row)) return false;
            const std::string other = first == "Right" ? "Left" : "Right";
            if (!ChangeSetting(first, row) && !ChangeSetting(other, row)) return false;
            settingsChanged_.insert(page * 10 + row);
        }
        return true;
    }

    // The `n`th level of the list (1 first): Left to the first, where it holds, then Right
    // n - 1 times, each seen to change the name; "Begin", and the terrain instead of the menu.
    bool StartLevel(int n) {
        if (!OpenRow(1, 0)) return false;
        for (int taps = 0; taps < levelCount_ + 4 && ChangeSetting("Left", 0); ++taps) {
        }
        for (int i = 1; i < n; ++i) {
            if (!ChangeSetting("Right", 0)) return false;
            settingsChanged_.insert(10);
        }
        const QImage name = MenuRow(Shot(window_), kWidth, 0);
        if (!Reach("Down", 1, 6)) return false;
        const bool inGame = TapUntil(window_, "Return", [](const QImage& image) {
            return ReadMenu(image, kWidth).textLeft < 0 && (image.pixel(512, 384) & 0xFFFFFF) != 0;
        });
        if (!inGame) return false;
        ++levelStarts_;
        if (std::none_of(levelNames_.begin(), levelNames_.end(),
                         [&](const QImage& seen) { return SameText(seen, name); })) {
            levelNames_.push_back(name);
        }
        return true;
    }

    // "Change Display Settings", "Okay", the set-up dialog's "&Go!" on its first mode and Yes
    // to its warning: the engines shut down and start again in the same process.
    bool ChangeDisplay() {
        if (!(ToMainPage() && Reach("Down", 0, 1) && Reach("Return", 2, 0) &&
              Reach("Return", 8, 4) && Reach("Up", 8, 3))) {
            return false;
        }
        std::string setup;
        for (int i = 0; setup.empty() && i < 5; ++i) {
            Tap(window_, "Return");
            for (int look = 0; setup.empty() && look < 30; ++look) {
                std::this_thread::sleep_for(100ms);
                setup = FindWindow("Display Device Setup");
            }
        }
        if (setup.empty()) return false;
        Key(setup, "Return");
        const std::string warning = WaitForWindow("Warning");
        if (warning.empty()) return false;
        Key(warning, "Return");
        window_ = WaitForWindow("Brassvolt", "1024x768");
        if (window_.empty()) return false;
        ++displayChanges_;
        return true;
    }

    // One random press: mostly the arrows, Enter and Escape that the menu and the game read,
    // sometimes F12 or a key neither reads; tapped (80 ms) or held (0.3 to 2 s), sometimes two
    // arrows at once. Enter is held back while it would end the game's loop.
    void RandomPress() {
        static const std::vector<std::pair<std::string, int>> kKeys = {
            {"Up", 14},      {"Down", 14},     {"Left", 12},   {"Right", 12},
            {"Return", 10},  {"Escape", 6},    {"F12", 1},     {"space", 2},
            {"Up Right", 2}, {"Down Left", 2}, {"Up Left", 1}, {"Down Right", 1}};
        std::vector<int> weights;
        for (const auto& k : kKeys) weights.push_back(k.second);
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        const std::string keys = kKeys[pick(random_)].first;
        if (keys == "Return") {
            const auto view = SettledView();
            if (!view || EnterLeavesTheGame(*view)) {
                ++enterHeldBack_;
                return;
            }
        }
        const bool hold = std::uniform_real_distribution<double>(0, 1)(random_) < 0.35;
        const double seconds =
            hold ? std::uniform_real_distribution<double>(0.3, 2.0)(random_) : 0.08;
        std::istringstream split(keys);
        std::string down, up, key;
        while (split >> key) {
            down += " keydown " + key;
            up += " keyup " + key;
        }
        X("xdotool windowfocus --sync " + window_ + down + " sleep " + std::to_string(seconds) +
          up + " 2>/dev/null");
        ++presses_;
        if (hold) ++held_;
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 250)(random_)));
    }

    // The scripted pass: a display change first (its one-off costs belong to the warm-up),
    // the levels with the setting pages between them, a second display change half-way. The
    // first way tried on each row is the one that changes its starting value.
    std::deque<Step> Script() {
        using Rows = std::vector<std::pair<int, std::string>>;
        const std::vector<std::pair<int, Rows>> pages = {
            {1, {{3, "Right"}}},
            {2, {{2, "Right"}, {3, "Right"}, {4, "Right"}, {5, "Right"}}},
            {3,
             {{0, "Left"},
              {1, "Left"},
              {2, "Right"},
              {3, "Right"},
              {4, "Left"},
              {5, "Left"},
              {6, "Right"}}}};
        std::deque<Step> steps;
        steps.push_back({"display change", [this] { return ChangeDisplay(); }});
        for (int n = 1; n <= std::max<int>(levelCount_, static_cast<int>(pages.size())); ++n) {
            if (n <= levelCount_) {
                steps.push_back(
                    {"level " + std::to_string(n), [this, n] { return StartLevel(n); }});
            }
            if (n <= static_cast<int>(pages.size())) {
                const auto& [page, rows] = pages[static_cast<std::size_t>(n - 1)];
                steps.push_back(
                    {"settings page " + std::to_string(page),
                     [this, page = page, rows = rows] { return ChangeRows(page, rows); }});
            }
            if (n == 2) steps.push_back({"display change", [this] { return ChangeDisplay(); }});
        }
        return steps;
    }

    double seconds_ = 600;
    std::uint32_t seed_ = 0;
    std::mt19937 random_;
    std::filesystem::path out_;
    std::string asanOptions_;
    Clock::time_point start_;
    std::string window_;
    int levelCount_ = 0;
    int presses_ = 0, held_ = 0, enterHeldBack_ = 0, levelStarts_ = 0, displayChanges_ = 0;
    std::vector<QImage> levelNames_;
    std::set<int> settingsChanged_;
};

TEST_F(Soak, RandomKeysEveryLevelEverySettingThenQuitThroughTheMenu) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    levelCount_ = CopyProgramDirectory();
    ASSERT_GT(levelCount_, 0) << "no level in " << BRASSVOLT_PROGRAM_DIR << "/levels";
    ASSERT_TRUE(std::filesystem::exists(Program("textures/Logo.bmp")));
    // The stored choice (1024 x 768 x 32, software) skips the set-up dialog at the start.
    StoreDisplayChoice(kWidth, 768, 32, 1);
    if (HasFatalFailure()) return;
    std::printf("soak: %.0f s, seed %u, %d levels, output in %s\n", seconds_, seed_, levelCount_,
                out_.c_str());
    std::fflush(stdout);
    StartGame({"--program-dir", program_.Path().string(), "--windowed"});
    window_ = WaitForWindow("Brassvolt", "1024x768");
    ASSERT_FALSE(window_.empty()) << "the game's window did not open";
    start_ = Clock::now();
    Game::Shell::Soak::RssSampler sampler(game_, out_ / "rss.csv", 2s);

    std::deque<Step> steps = Script();
    const std::size_t stepCount = steps.size();
    const double stepEvery = seconds_ * 0.9 / static_cast<double>(stepCount);
    std::vector<std::string> failedSteps;
    std::size_t stepsDone = 0, slotsUsed = 0;
    std::optional<std::string> ended;
    auto runStep = [&] {
        Step step = steps.front();
        steps.pop_front();
        ++slotsUsed;
        std::printf("soak: %5.0f s  %s\n", Elapsed(), step.name.c_str());
        std::fflush(stdout);
        if (step.run()) {
            ++stepsDone;
        } else if (++step.tries < 3) {
            steps.push_back(step);  // tried again later, from wherever the keys left the menu
        } else {
            failedSteps.push_back(step.name);
        }
    };
    while (!ended && Elapsed() < seconds_) {
        if (!steps.empty() && Elapsed() >= stepEvery * static_cast<double>(slotsUsed)) {
            runStep();
        } else {
            RandomPress();
        }
        ended = Ended();
    }
    // A short run still covers the whole scripted pass.
    while (!ended && !steps.empty()) {
        runStep();
        ended = Ended();
    }
    const double keysEnd = Elapsed();
    int quitStatus = -1;
    if (!ended) {
        ASSERT_TRUE(ToMainPage()) << "the menu's main page could not be reached for the quit";
        quitStatus = QuitThroughTheMenu(window_, kWidth);
    }
    sampler.Stop();

    // The figures.
    const std::vector<Game::Shell::Soak::RssSample> samples = sampler.Samples();
    const Game::Shell::Soak::RssFigures rss =
        Game::Shell::Soak::Summarise(samples, kWarmUpEnd, kBaselineEnd);
    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(out_)) {
        if (entry.path().filename().string().rfind("sanitizer", 0) == 0) {
            reports.push_back(entry.path());
        }
    }
    std::ostringstream summary;
    summary << "soak summary (seed " << seed_ << ")\n"
            << "  game ASAN_OPTIONS " << asanOptions_ << " (+ strict_string_checks=0)\n"
            << "  ran " << static_cast<int>(keysEnd) << " s of keys, "
            << (ended ? "the game ended early: " + *ended
                      : "quit through the menu: exit status " + std::to_string(quitStatus))
            << "\n"
            << "  random presses " << presses_ << " (" << held_ << " held, " << presses_ - held_
            << " tapped), Enter held back " << enterHeldBack_ << "\n"
            << "  levels started " << levelStarts_ << " times, " << levelNames_.size() << " of "
            << levelCount_ << " levels\n"
            << "  setting rows changed " << settingsChanged_.size() << " of 13\n"
            << "  display changes " << displayChanges_ << "\n"
            << "  scripted steps " << stepsDone << " of " << stepCount << " done";
    for (const auto& name : failedSteps) summary << ", failed: " << name;
    summary << "\n  RSS samples " << samples.size() << " (every 2 s, "
            << (out_ / "rss.csv").string() << ")\n";
    if (rss.haveBaseline) {
        summary << "  RSS at 60 s " << rss.atFrom << " kB, baseline (median 60-70 s) "
                << rss.baseline << " kB, max after 60 s " << rss.peakAfter << " kB, final "
                << rss.final << " kB, growth " << rss.growthPercent << " %\n";
    } else {
        summary << "  RSS: no sample after 60 s, memory not judged (final " << rss.final
                << " kB)\n";
    }
    summary << "  sanitizer reports " << reports.size() << "\n";
    std::printf("%s", summary.str().c_str());
    std::ofstream(out_ / "summary.txt") << summary.str();

    EXPECT_FALSE(ended) << "the game ended during the soak: " << *ended;
    EXPECT_EQ(quitStatus, 0) << "the quit through the menu";
    for (const auto& report : reports) {
        ADD_FAILURE() << "sanitizer report " << report << ":\n" << Testing::ReadBytes(report);
    }
    EXPECT_TRUE(failedSteps.empty());
    EXPECT_EQ(static_cast<int>(levelNames_.size()), levelCount_) << "levels started";
    EXPECT_EQ(settingsChanged_.size(), 13u) << "setting rows changed";
    if (rss.haveBaseline) {
        EXPECT_LE(rss.growthPercent, kAllowedGrowth) << "resident memory";
    }
}

}  // namespace
