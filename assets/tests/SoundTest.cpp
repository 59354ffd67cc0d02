// The music and effects in the program directory's music/ and sounds/, decoded and measured:
// every track 60 to 120 s, loud but not clipping, with a steady beat of its own tempo (so no
// two are alike); every effect short, audible from its first milliseconds, not clipping.
// The whole set stays small.

#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace {

const std::filesystem::path kProgram(BRASSVOLT_PROGRAM_DIR);

struct Track {
    const char* file;
    double beatsPerMinute;
};
const Track kTracks[] = {
    {"01_BrassTunnel.ogg", 112},
    {"02_VoltMeadow.ogg", 96},
    {"03_CopperPeaks.ogg", 128},
    {"04_SaltmereTide.ogg", 84},
};

// Both channels averaged, as floats.
std::vector<float> DecodeMono(const std::filesystem::path& file, int& rate) {
    OggVorbis_File ogg;
    std::vector<float> mono;
    if (ov_fopen(file.string().c_str(), &ogg) != 0) return mono;
    rate = static_cast<int>(ov_info(&ogg, -1)->rate);
    const int channels = ov_info(&ogg, -1)->channels;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&ogg, &pcm, 4096, &section);
        if (frames <= 0) break;
        for (long i = 0; i < frames; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += pcm[c][i];
            mono.push_back(sum / static_cast<float>(channels));
        }
    }
    ov_clear(&ogg);
    return mono;
}

// How strongly the rises in loudness repeat after `seconds`: the beat's period scores high,
// another tempo's low.
double RepeatScore(const std::vector<float>& samples, int rate, double seconds) {
    const int hop = rate / 200;  // 5 ms
    std::vector<double> energy;
    for (std::size_t at = 0; at + hop <= samples.size(); at += hop) {
        double sum = 0;
        for (int i = 0; i < hop; ++i) sum += samples[at + i] * samples[at + i];
        energy.push_back(std::log(1e-9 + sum));
    }
    std::vector<double> rise(energy.size(), 0);
    for (std::size_t i = 1; i < energy.size(); ++i)
        rise[i] = std::max(0.0, energy[i] - energy[i - 1]);
    const int lag = static_cast<int>(std::lround(seconds * 200));
    double best = 0;
    for (int l = lag - 1; l <= lag + 1; ++l) {
        double score = 0;
        for (std::size_t i = static_cast<std::size_t>(l); i < rise.size(); ++i)
            score += rise[i] * rise[i - l];
        best = std::max(best, score);
    }
    return best;
}

class MusicTrack : public testing::TestWithParam<Track> {};

TEST_P(MusicTrack, IsAMinuteToTwoLongLoudNotClippingWithTheBeatOfItsTempo) {
    const auto path = kProgram / "music" / GetParam().file;
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    int rate = 0;
    const std::vector<float> samples = DecodeMono(path, rate);
    ASSERT_EQ(rate, 44100);
    const double seconds = static_cast<double>(samples.size()) / rate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);

    double sum = 0;
    float peak = 0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    const double rmsDb = 10 * std::log10(sum / static_cast<double>(samples.size()));
    EXPECT_GT(rmsDb, -24.0) << "loud enough";
    EXPECT_LT(peak, 0.98f) << "no clipping";
    // Sound all through, but for the fade at the end: no silent stretch of 2 s.
    const std::size_t window = 2 * static_cast<std::size_t>(rate);
    for (std::size_t at = 0; at + window < samples.size() - 3 * window; at += window) {
        float loudest = 0;
        for (std::size_t i = at; i < at + window; ++i)
            loudest = std::max(loudest, std::fabs(samples[i]));
        EXPECT_GT(loudest, 0.1f) << "quiet at " << at / rate << " s";
    }
    // Its own beat repeats more strongly than any other track's would.
    const double own = RepeatScore(samples, rate, 60.0 / GetParam().beatsPerMinute);
    for (const Track& other : kTracks) {
        if (other.beatsPerMinute == GetParam().beatsPerMinute) continue;
        EXPECT_GT(own, 1.2 * RepeatScore(samples, rate, 60.0 / other.beatsPerMinute))
            << "the beat of " << other.file << " in " << GetParam().file;
    }
}

// Named after the track (01_BrassTunnel), so the name is the same in every run.
INSTANTIATE_TEST_SUITE_P(Demo, MusicTrack, testing::ValuesIn(kTracks),
                         [](const testing::TestParamInfo<Track>& info) {
                             const std::string file = info.param.file;
                             return file.substr(0, file.find('.'));
                         });

TEST(MusicSet, TracksHaveTempiOfTheirOwnAndTheSetIsSmall) {
    std::set<double> tempi;
    for (const Track& track : kTracks) tempi.insert(track.beatsPerMinute);
    EXPECT_EQ(tempi.size(), std::size(kTracks));
    std::uintmax_t bytes = 0;
    for (const auto* folder : {"music", "sounds"}) {
        for (const auto& entry : std::filesystem::directory_iterator(kProgram / folder)) {
            bytes += entry.file_size();
        }
    }
    EXPECT_LT(bytes, 8u * 1024 * 1024);
}

// 16-bit mono WAV samples after the 44-byte header the generator writes.
std::vector<float> ReadWave(const std::filesystem::path& file, int& channels, int& rate) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> samples;
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF")
        return samples;
    channels = bytes[22] | (bytes[23] << 8);
    rate = bytes[24] | (bytes[25] << 8) | (bytes[26] << 16);
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        samples.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)) / 32768.0f);
    }
    return samples;
}

TEST(SoundEffects, EachIsShortAudibleAtOnceAndNotClipping) {
    for (const char* name : {"move.wav", "enter.wav", "back.wav", "change.wav", "begin.wav",
                             "failed.wav", "step.wav", "screenshot.wav"}) {
        SCOPED_TRACE(name);
        int channels = 0;
        int rate = 0;
        const std::vector<float> samples = ReadWave(kProgram / "sounds" / name, channels, rate);
        ASSERT_FALSE(samples.empty());
        EXPECT_EQ(channels, 1);
        EXPECT_EQ(rate, 44100);
        EXPECT_LT(samples.size(), static_cast<std::size_t>(rate));
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LT(peak, 0.98f);
        // Heard from its first 5 ms: nothing of the latency is spent in the file.
        float early = 0;
        for (int i = 0; i < rate / 200; ++i) early = std::max(early, std::fabs(samples[i]));
        EXPECT_GT(early, 0.01f);
    }
}

}  // namespace
