// The audio output on the real mixer, written by SDL's disk driver into a file and read back:
// gains give their level differences, each format is the one written, a change of format
// keeps the music going from where it was, an effect reaches the output soon after it is
// asked for, and files that are not music are told apart.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>

#include "Formats/WaveFile.h"
#include "Platform/Audio/AudioOutput.h"
#include "testing/DiskAudio.h"
#include "testing/TempDir.h"

namespace {

using namespace std::chrono_literals;
using Platform::Audio::AudioOutput;
using Platform::Audio::OutputFormat;

// A steady sine of `amplitude` at `hertz`, as a mono 16-bit WAV file.
void WriteTone(const std::filesystem::path& file, double seconds, float amplitude,
               double hertz = 1000) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hertz *
                                                             static_cast<double>(i) / 44100));
    }
    Testing::WriteBytes(file, Formats::WaveFileBytes(Formats::ToPcm16(samples), 1, 44100));
}

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        WriteTone(dir_.Path() / "tone.wav", 0.3, 0.5f);
    }
    std::unique_ptr<AudioOutput> Open(OutputFormat format = {}) {
        auto opened = AudioOutput::Open(format);
        EXPECT_TRUE(opened.ok()) << opened.status().text;
        if (!opened.ok()) return nullptr;
        return std::move(opened).value();
    }
    // Bytes per sample frame of the stereo 16-bit output.
    static constexpr std::uintmax_t kFrameBytes = 4;

    Testing::TempDir dir_;
    std::filesystem::path output_ = dir_.Path() / "out.raw";
};

TEST_F(AudioOutputTest, EffectAndMusicGainsGiveTheirLevelDifferences) {
    auto output = Open();
    ASSERT_TRUE(output);
    const auto clip = output->LoadClip(dir_.Path() / "tone.wav");
    ASSERT_TRUE(clip.ok()) << clip.status().text;
    WriteTone(dir_.Path() / "music.wav", 4.0, 0.5f, 500);
    Testing::DiskAudioWatch watch(output_);
    std::this_thread::sleep_for(50ms);

    // From the clip's middle: past the output's latency, before its end.
    struct Step {
        double gainDb;
        std::uintmax_t from = 0;
    };
    std::vector<Step> effects = {{0.0}, {-6.0}, {-12.5}, {-30.0}, {-50.0}};
    for (Step& step : effects) {
        step.from = watch.Size();
        output->PlayClip(*clip, static_cast<float>(std::pow(10.0, step.gainDb / 20)));
        std::this_thread::sleep_for(400ms);
    }
    // The menu's music volumes 100, 75, 50, 30, 10, 3 and 1 %: the quiet end too, which the
    // mixer's own 128 volume steps put decibels off or to silence.
    std::vector<Step> music = {{0.0}, {-12.5}, {-25.0}, {-35.0}, {-45.0}, {-48.5}, {-49.5}};
    ASSERT_TRUE(output->PlayMusic(dir_.Path() / "music.wav"));
    for (Step& step : music) {
        output->SetMusicGain(static_cast<float>(std::pow(10.0, step.gainDb / 20)));
        step.from = watch.Size();
        std::this_thread::sleep_for(400ms);
    }
    output.reset();

    const std::vector<float> samples = Testing::ReadDiskSamples(output_, 16);
    auto levelAt = [&samples](std::uintmax_t from) {
        const std::size_t begin = from / 2 + 44100 * 2 * 60 / 1000;  // 60 ms on, both channels
        return Testing::LevelDb(samples, begin, begin + 44100 * 2 * 150 / 1000);
    };
    // A 0.5 sine is -9.03 dB full scale.
    for (const Step& step : effects) {
        EXPECT_NEAR(levelAt(step.from), -9.03 + step.gainDb, 0.5) << "effect at " << step.gainDb;
    }
    for (const Step& step : music) {
        RecordProperty("music_error_db_at_" + std::to_string(step.gainDb),
                       std::to_string(levelAt(step.from) - (-9.03 + step.gainDb)));
        EXPECT_NEAR(levelAt(step.from), -9.03 + step.gainDb, 0.5) << "music at " << step.gainDb;
    }
}

// Ogg Vorbis, the format of the game's own music, made by sox (the mixer's WAV music
// reports no position).
TEST_F(AudioOutputTest, EachFormatIsTheOneWrittenAndAChangeKeepsTheMusicGoing) {
    const std::filesystem::path music = dir_.Path() / "music.ogg";
    ASSERT_EQ(
        std::system(
            ("sox -n -r 44100 -c 1 '" + music.string() + "' synth 10 sine 440 vol 0.5").c_str()),
        0);
    auto output = Open({2, 16});
    ASSERT_TRUE(output);
    ASSERT_TRUE(output->PlayMusic(music));
    double lastPosition = 0;
    for (const OutputFormat format :
         {OutputFormat{1, 8}, OutputFormat{2, 8}, OutputFormat{1, 16}, OutputFormat{2, 16}}) {
        SCOPED_TRACE(testing::Message()
                     << format.channels << " channels, " << format.bits << " bits");
        std::this_thread::sleep_for(300ms);
        const double before = output->MusicPosition();
        EXPECT_GT(before, lastPosition);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(output->Reopen(format));
        const double reopenMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        RecordProperty("reopen_ms", std::to_string(reopenMs));
        EXPECT_EQ(output->Opened().channels, format.channels);
        EXPECT_EQ(output->Opened().bits, format.bits);
        EXPECT_EQ(output->Opened().isSigned, format.bits == 16);
        EXPECT_TRUE(output->MusicPlaying());
        EXPECT_GE(output->MusicPosition(), before - 0.05);
        lastPosition = output->MusicPosition();

        // The reopened device starts its file afresh: measure what it writes in a while.
        Testing::DiskAudioWatch watch(output_);
        std::this_thread::sleep_for(50ms);
        const std::uintmax_t from = watch.Size();
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(400ms);
        const std::uintmax_t to = watch.Size();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double expected = 44100.0 * format.channels * format.bits / 8;
        EXPECT_NEAR((to - from) / seconds / expected, 1.0, 0.25);
        // The music is there, a -9 dB tone, read in the format itself.
        const std::vector<float> samples = Testing::ReadDiskSamples(output_, format.bits, from);
        EXPECT_NEAR(Testing::LevelDb(samples, 0, samples.size()), -9.03, 1.0);
    }
}

TEST_F(AudioOutputTest, AnEffectIsHandedToTheOutputWithin30Milliseconds) {
    auto output = Open();
    ASSERT_TRUE(output);
    const auto clip = output->LoadClip(dir_.Path() / "tone.wav");
    ASSERT_TRUE(clip.ok());
    // The watcher sees the clip's first audible buffer; the file shows that buffer was one
    // the device was handed, with the tone's samples in it.
    struct Heard {
        std::atomic<std::int64_t> at{0};
        std::atomic<int> clip{-1};
    } heard;
    output->WatchHeard(
        [](Platform::Audio::ClipId id, void* data) {
            auto* h = static_cast<Heard*>(data);
            h->clip = id;
            h->at = std::chrono::steady_clock::now().time_since_epoch().count();
        },
        &heard);
    Testing::DiskAudioWatch watch(output_);
    std::this_thread::sleep_for(100ms);
    for (int i = 0; i < 5; ++i) {
        heard.at = 0;
        const std::uintmax_t written = watch.Size();
        const auto asked = std::chrono::steady_clock::now();
        output->PlayClip(*clip, 1.0f);
        std::this_thread::sleep_for(400ms);
        ASSERT_NE(heard.at.load(), 0) << "the clip was never heard";
        EXPECT_EQ(heard.clip.load(), *clip);
        const double ms = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::time_point(
                                  std::chrono::steady_clock::duration(heard.at.load())) -
                              asked)
                              .count();
        EXPECT_LT(ms, 30.0);
        RecordProperty("latency_ms_" + std::to_string(i), std::to_string(ms));
        const std::vector<float> samples = Testing::ReadDiskSamples(output_, 16, written);
        EXPECT_GT(Testing::Peak(samples, 0, samples.size()), 0.45);
    }
    output->WatchHeard(nullptr, nullptr);
}

TEST_F(AudioOutputTest, OnlyFilesTheMixerDecodesCountAsMusic) {
    auto output = Open();
    ASSERT_TRUE(output);
    Testing::WriteBytes(dir_.Path() / "broken.ogg", "OggS but nothing after it");
    Testing::WriteBytes(dir_.Path() / "empty.flac", "");
    EXPECT_TRUE(output->CanPlayMusic(dir_.Path() / "tone.wav"));
    for (const char* name : {"broken.ogg", "empty.flac", "missing.ogg"}) {
        const Base::Status status = output->CanPlayMusic(dir_.Path() / name);
        EXPECT_FALSE(status) << name;
        EXPECT_NE(status.text.find(name), std::string::npos) << status.text;
        EXPECT_FALSE(output->PlayMusic(dir_.Path() / name));
        EXPECT_FALSE(output->MusicPlaying());
    }
}

TEST_F(AudioOutputTest, ADriverThatDoesNotExistIsAFailureWithItsReason) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto opened = AudioOutput::Open({});
    EXPECT_FALSE(opened.ok());
    EXPECT_NE(opened.status().text.find("SDL audio"), std::string::npos) << opened.status().text;
}

}  // namespace

namespace {

// SDL's choice of driver on a machine with no sound card (as the test machines are) fails
// quietly, leaving the one line about it to the game; with a card it simply opens.
TEST_F(AudioOutputTest, SdlsOwnChoiceOfDriverPrintsNothingWhenThereIsNoCard) {
    unsetenv("SDL_AUDIODRIVER");
    testing::internal::CaptureStderr();
    auto opened = AudioOutput::Open({});
    const std::string printed = testing::internal::GetCapturedStderr();
    if (opened.ok()) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(printed, "");
}

}  // namespace

namespace {

// An open that finds no card leaves SDL's audio running, to spare the game's start the wait
// for SDL's hot-plug thread; the next open still starts on the driver named then, and plays.
TEST_F(AudioOutputTest, AnOpenAfterOneThatFoundNoCardStartsOnTheDriverNamedThen) {
    unsetenv("SDL_AUDIODRIVER");
    testing::internal::CaptureStderr();
    auto none = AudioOutput::Open({});
    testing::internal::GetCapturedStderr();
    if (none.ok()) GTEST_SKIP() << "this machine has a sound device";

    setenv("SDL_AUDIODRIVER", "disk", 1);
    auto output = Open();
    ASSERT_TRUE(output);
    const auto clip = output->LoadClip(dir_.Path() / "tone.wav");
    ASSERT_TRUE(clip.ok()) << clip.status().text;
    Testing::DiskAudioWatch watch(output_);
    std::this_thread::sleep_for(50ms);
    const std::uintmax_t from = watch.Size();
    output->PlayClip(*clip, 1.0f);
    std::this_thread::sleep_for(400ms);
    output.reset();
    const std::vector<float> samples = Testing::ReadDiskSamples(output_, 16);
    const std::size_t begin = from / 2 + 44100 * 2 * 60 / 1000;
    EXPECT_NEAR(Testing::LevelDb(samples, begin, begin + 44100 * 2 * 150 / 1000), -9.03, 0.5);

    // And a failing driver after it still fails with its reason, not with the last one's.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto failed = AudioOutput::Open({});
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.status().text.find("SDL audio"), std::string::npos) << failed.status().text;
}

}  // namespace
