// The sound and music engines on the real mixer, written by SDL's disk driver and read back:
// the play modes' track orders over a run of short tracks, a track that does not decode
// skipped with one line, Off silent, and the effects at the sound volume beside the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <thread>

#include "Game/FrontEnd/clsMusic.h"
#include "Game/FrontEnd/clsSound.h"
#include "testing/DiskAudio.h"
#include "testing/TempDir.h"

namespace {

using namespace std::chrono_literals;

// The tests synthesise short tones with sox, load them through clsSound and clsMusic, and let SDL
// write the mixed sound to a file in a temporary folder. Music advances through repeated calls to
// Update in real time, so the results are either the names of the tracks started or the level of
// the samples written meanwhile. In each test the sound engine is initialised before the music
// engine, and the music folders are set before the music engine's Initialise. sox must be on the
// path.
class MusicPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads these variables when audio is opened, so they have to be set before a test
        // initialises clsSound. The final 1 replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        std::filesystem::create_directories(music_);
        std::filesystem::create_directories(sounds_);
    }
    // A steady tone of `seconds` made by sox, in any format sox writes by extension.
    static void Tone(const std::filesystem::path& file, double seconds, int hertz) {
        const std::string command = "sox -n -r 44100 -c 1 '" + file.string() + "' synth " +
                                    std::to_string(seconds) + " sine " + std::to_string(hertz) +
                                    " vol 0.5";
        // A failed ASSERT returns from this helper alone; the calling test runs on without the
        // file.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // The names of the tracks played, one per track started, for `seconds` of updates.
    static std::vector<std::string> Played(Game::FrontEnd::clsMusic& music, double seconds) {
        std::vector<std::string> names;
        // Counting from the present value leaves out a track that was already playing when the
        // call began.
        std::uint64_t starts = music.TracksStarted();
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            music.Update();
            // The start counter is compared, not the name, so a track that follows itself is
            // listed again.
            if (music.TracksStarted() != starts && music.CurrentTrack()) {
                names.push_back(music.CurrentTrack()->stem().string());
            }
            starts = music.TracksStarted();
            // The pause is short beside tracks of 0.2 seconds and more, so consecutive starts are
            // seen one by one.
            std::this_thread::sleep_for(2ms);
        }
        return names;
    }

    // Members are built in the order declared, so dir_ must stay ahead of the paths made from it.
    Testing::TempDir dir_;
    std::filesystem::path output_ = dir_.Path() / "out.raw";
    std::filesystem::path music_ = dir_.Path() / "music";
    std::filesystem::path sounds_ = dir_.Path() / "sounds";
};

TEST_F(MusicPlayTest, EachPlayModeGivesItsTrackOrder) {
    Tone(music_ / "a.ogg", 0.25, 300);
    Tone(music_ / "b.ogg", 0.25, 400);
    Tone(music_ / "c.ogg", 0.25, 500);
    Game::FrontEnd::clsSound sound;
    sound.Initialise(sounds_);
    Game::FrontEnd::clsMusic music;
    music.SetMusicFolders({music_});
    music.Initialise();
    ASSERT_EQ(music.Tracks().size(), 3u);

    // Play in order: by file name, around again.
    music.SetMusicPlayMode(3);
    music.SeedOrder(1);
    auto played = Played(music, 2.2);
    // Tracks of 0.25 s leave room for about eight starts in 2.2 s; asking for six proves two full
    // rounds and allows for delays.
    ASSERT_GE(played.size(), 6u);
    for (std::size_t i = 0; i < played.size(); ++i) {
        // The index wraps with the three tracks: i = 4 gives 4 % 3 = 1, so "b".
        EXPECT_EQ(played[i], std::string(1, static_cast<char>('a' + i % 3))) << i;
    }
}

TEST_F(MusicPlayTest, RandomModesNeverRepeatATrackAtOnceAndRandomRepeatPlaysWholeRounds) {
    for (const char* name : {"a", "b", "c", "d"}) {
        Tone(music_ / (std::string(name) + ".ogg"), 0.2, 300 + 100 * (name[0] - 'a'));
    }
    Game::FrontEnd::clsSound sound;
    sound.Initialise(sounds_);
    // Each mode gets a new clsMusic on the same clsSound, so no play order carries over from the
    // mode before.
    for (std::int32_t mode : {0, 2}) {
        Game::FrontEnd::clsMusic music;
        music.SetMusicFolders({music_});
        music.Initialise();
        music.SetMusicPlayMode(mode);
        music.SeedOrder(42);
        const auto played = Played(music, 2.5);
        // Eight starts are two rounds of the four tracks, which the slices below need in order to
        // stay within the list.
        ASSERT_GE(played.size(), 8u) << mode;
        // This also compares tracks 3 and 4, where one round ends and the next begins.
        for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << mode;
        if (mode == 2) {
            // Sorting removes the random order: the round equals a, b, c, d just when each track
            // was played once.
            std::vector<std::string> round(played.begin(), played.begin() + 4);
            std::sort(round.begin(), round.end());
            EXPECT_EQ(round, (std::vector<std::string>{"a", "b", "c", "d"}));
            round.assign(played.begin() + 4, played.begin() + 8);
            std::sort(round.begin(), round.end());
            EXPECT_EQ(round, (std::vector<std::string>{"a", "b", "c", "d"}));
        }
        music.Terminate();
    }
}

TEST_F(MusicPlayTest, LoopingPlaysTheTrackAgainAndAModeChangeWaitsForTheTrackToEnd) {
    Tone(music_ / "a.ogg", 0.4, 300);
    Tone(music_ / "b.ogg", 0.4, 400);
    Game::FrontEnd::clsSound sound;
    sound.Initialise(sounds_);
    Game::FrontEnd::clsMusic music;
    music.SetMusicFolders({music_});
    music.Initialise();
    music.SetMusicPlayMode(3);
    music.Update();
    ASSERT_EQ(music.CurrentTrack(), music_ / "a.ogg");
    // The change comes early in a track of 0.4 s, so the check after 100 ms still falls inside it.
    music.SetMusicPlayMode(1);
    std::this_thread::sleep_for(100ms);
    music.Update();
    EXPECT_EQ(music.CurrentTrack(), music_ / "a.ogg") << "still the track that was playing";
    // Past its end, looping starts it again, and again.
    const auto played = Played(music, 1.5);
    EXPECT_GE(played.size(), 3u);
    EXPECT_EQ(std::count(played.begin(), played.end(), "a"), static_cast<long>(played.size()));
}

TEST_F(MusicPlayTest, ATrackThatDoesNotDecodeIsSkippedWithOneLine) {
    Tone(music_ / "b.ogg", 0.3, 400);
    for (Game::FrontEnd::Effect effect :
         {Game::FrontEnd::Effect::kMenuMove, Game::FrontEnd::Effect::kMenuEnter,
          Game::FrontEnd::Effect::kMenuBack, Game::FrontEnd::Effect::kSettingChange,
          Game::FrontEnd::Effect::kLevelStart, Game::FrontEnd::Effect::kLevelFailed,
          Game::FrontEnd::Effect::kStep, Game::FrontEnd::Effect::kScreenshot}) {
        Tone(sounds_ / Game::FrontEnd::EffectFileName(effect), 0.05, 1000);
    }
    // The file has the right extension and the opening bytes of an Ogg stream, so neither is
    // enough to accept it; decoding has to fail.
    Testing::WriteBytes(music_ / "a.ogg", "OggS and then nothing of Vorbis");
    Testing::WriteBytes(music_ / "c.mp3", std::string(4000, '\0'));
    Game::FrontEnd::clsSound sound;
    sound.Initialise(sounds_);
    Game::FrontEnd::clsMusic music;
    music.SetMusicFolders({music_});
    // Capture begins after the sound engine is up, so the two lines counted come from
    // music.Initialise.
    testing::internal::CaptureStderr();
    music.Initialise();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(music.Tracks(), (std::vector<std::filesystem::path>{music_ / "b.ogg"}));
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2) << printed;
    EXPECT_NE(printed.find("a.ogg"), std::string::npos) << printed;
    EXPECT_NE(printed.find("c.mp3"), std::string::npos) << printed;
    // "a.ogg" would sort first, yet playback begins with "b.ogg", as the bad files were dropped
    // from the list beforehand.
    music.Update();
    EXPECT_EQ(music.CurrentTrack(), music_ / "b.ogg");
}

// The disk file's level over a stretch of updates.
double LevelWhile(Game::FrontEnd::clsMusic& music, const std::filesystem::path& output,
                  std::chrono::milliseconds length, const std::function<void()>& every = {}) {
    Testing::DiskAudioWatch watch(output);
    std::this_thread::sleep_for(60ms);  // what was asked before is out by now
    // Samples written before this point belong to the earlier settings and are left out of the
    // measurement.
    const std::uintmax_t from = watch.Size();
    const auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) {
        music.Update();
        // Calling an empty std::function throws, hence the test. A given one runs about every 20
        // ms, once per pass.
        if (every) every();
        std::this_thread::sleep_for(20ms);
    }
    const auto samples = Testing::ReadDiskSamples(output, 16, from);
    return Testing::LevelDb(samples, 0, samples.size());
}

TEST_F(MusicPlayTest, OffIsSilentAndTheEffectsPlayAtTheSoundVolumeBesideTheMusic) {
    // At 30 seconds the tone outlasts all the measurements together, so no gap between tracks can
    // lower a level.
    Tone(music_ / "a.ogg", 30, 300);
    Tone(sounds_ / "move.wav", 0.02, 2000);
    Game::FrontEnd::clsSound sound;
    sound.Initialise(sounds_);
    Game::FrontEnd::clsMusic music;
    music.SetMusicFolders({music_});
    music.Initialise();
    std::int16_t full = 100;
    music.SetMusicVolume(full);
    music.Update();

    const double musicOn = LevelWhile(music, output_, 300ms);
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2) = 0.354, and 20 * log10(0.354) is -9.03
    // dB.
    EXPECT_NEAR(musicOn, -9.03, 1.0) << "the 0.5 tone at full volume";
    std::int16_t volume = 75;
    music.SetMusicVolume(volume);
    // 25 points below full cost 12.5 dB, half a decibel per point. Zero does not follow that line,
    // which would give -50 dB; it is checked as silence, reported as -200.
    EXPECT_NEAR(LevelWhile(music, output_, 300ms), -9.03 - 12.5, 0.5);
    volume = 0;
    music.SetMusicVolume(volume);
    EXPECT_EQ(LevelWhile(music, output_, 300ms), -200) << "0 % is silence";
    // Full volume is restored first, so the silence that follows is due to the status and not to
    // the volume.
    music.SetMusicVolume(full);

    music.SetMusicStatus(0);
    EXPECT_EQ(LevelWhile(music, output_, 300ms), -200) << "Music: Off";
    // The effect lasts 20 ms and is started again on each pass. The bound of -40 merely tells
    // sound from silence, as the gaps between the starts vary.
    const double effects = LevelWhile(music, output_, 300ms,
                                      [&] { sound.PlayEffect(Game::FrontEnd::Effect::kMenuMove); });
    EXPECT_GT(effects, -40.0) << "Music: Off leaves the effects";
    sound.SetSoundEnable(0);
    EXPECT_EQ(LevelWhile(music, output_, 300ms,
                         [&] { sound.PlayEffect(Game::FrontEnd::Effect::kMenuMove); }),
              -200)
        << "both Off";
    // Status 0 is off and -1 is on. The level returns to that of full volume without a new
    // SetMusicVolume, so switching off keeps the setting.
    music.SetMusicStatus(-1);
    EXPECT_NEAR(LevelWhile(music, output_, 300ms), -9.03, 1.0) << "On again";
}

}  // namespace
