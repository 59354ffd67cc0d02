#include "assets/Sound/Songs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace Sound {
namespace {

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

// Eighth-note rhythms of one bar of tune: 1 where a note starts.
constexpr std::array<std::array<int, 8>, 6> kRhythms = {{
    {1, 0, 1, 0, 1, 1, 0, 0},
    {1, 0, 0, 1, 0, 0, 1, 0},
    {1, 1, 1, 0, 1, 0, 0, 0},
    {1, 0, 1, 1, 0, 1, 0, 1},
    {1, 0, 0, 0, 1, 0, 1, 0},
    {0, 0, 1, 0, 1, 0, 1, 1},
}};

// A deterministic choice 0..n-1 (the standard distributions differ between libraries).
int Pick(std::mt19937& random, int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
}

// The MIDI note of scale step `step` (0 = tonic, 7 = the octave above) over `root`.
int Note(const Song& song, int step) {
    const auto& scale = song.minor ? kMinor : kMajor;
    const int octave = step >= 0 ? step / 7 : -((6 - step) / 7);
    const int inScale = step - octave * 7;
    return song.root + 12 * octave + scale[static_cast<std::size_t>(inScale)];
}

// One bar of tune: the scale steps and eighth positions of its notes.
struct Motif {
    std::array<int, 8> steps{};
    std::array<int, 8> starts{};
};

Motif MakeMotif(std::mt19937& random, int chord, int& step) {
    Motif motif;
    motif.starts = kRhythms[static_cast<std::size_t>(Pick(random, kRhythms.size()))];
    for (int slot = 0; slot < 8; ++slot) {
        if (!motif.starts[slot]) continue;
        if (slot % 4 == 0) {
            // On the strong beats a tone of the chord, the one nearest the tune's last note.
            int best = chord;
            for (int candidate = chord - 7; candidate <= chord + 14; ++candidate) {
                const int inChord = ((candidate - chord) % 7 + 7) % 7;
                if (inChord != 0 && inChord != 2 && inChord != 4) continue;
                if (std::abs(candidate - step) < std::abs(best - step)) best = candidate;
            }
            step = best;
        } else {
            static constexpr std::array<int, 6> kMoves = {-2, -1, -1, 1, 1, 2};
            step += kMoves[static_cast<std::size_t>(Pick(random, kMoves.size()))];
        }
        step = std::clamp(step, 0, 11);
        motif.steps[slot] = step;
    }
    return motif;
}

}  // namespace

const std::vector<Song>& DemoSongs() {
    static const std::vector<Song> songs = {
        {"01_BrassTunnel.ogg", 45, true, 112, {0, 5, 2, 6}, LeadTimbre::kPulse, 11, 85},
        {"02_VoltMeadow.ogg", 50, false, 96, {0, 4, 5, 3}, LeadTimbre::kBell, 23, 90},
        {"03_CopperPeaks.ogg", 41, false, 128, {0, 5, 3, 4}, LeadTimbre::kSoftSaw, 37, 80},
        {"04_SaltmereTide.ogg", 43, true, 84, {0, 3, 4, 0}, LeadTimbre::kBell, 41, 95},
    };
    return songs;
}

StereoBuffer RenderSong(const Song& song) {
    const double beat = 60.0 / song.beatsPerMinute;
    const double bar = 4 * beat;
    const double eighth = beat / 2;
    const int sections = std::max(2, static_cast<int>(std::lround(song.seconds / (8 * bar))));
    const int bars = sections * 8;
    StereoBuffer out(bars * bar + 1.5);
    std::mt19937 random(song.seed);
    Noise noise(song.seed * 7919u);

    // Two eight-bar tunes, A and B, each of four two-bar phrases played A A' B A'.
    std::array<std::array<Motif, 8>, 2> tunes;
    for (auto& tune : tunes) {
        int step = 7;
        for (int b = 0; b < 8; ++b) {
            const int chord = song.chords[static_cast<std::size_t>(b) % song.chords.size()];
            // Bars 2 and 6 answer bar 0 and 4 with the same rhythm and a new ending.
            tune[static_cast<std::size_t>(b)] = MakeMotif(random, chord, step);
            if (b == 2) tune[2].starts = tune[0].starts;
        }
    }

    for (int b = 0; b < bars; ++b) {
        const double t0 = b * bar;
        const int section = b / 8;
        const bool intro = section == 0 && b < 4;
        const bool last = b >= bars - 2;
        const float fade = last ? static_cast<float>(bars - b) / 3.0f : 1.0f;
        const int chord = song.chords[static_cast<std::size_t>(b) % song.chords.size()];

        // The chord, softly, all bar.
        for (int tone : {0, 2, 4}) {
            AddPad(out, {t0, bar * 0.95, 0.07f * fade, tone == 2 ? -0.5f : 0.5f},
                   Note(song, chord + tone) + 12);
        }
        // The bass: the chord's root with a push on the fifth.
        static constexpr std::array<std::pair<int, int>, 4> kBass = {
            {{0, 0}, {3, 0}, {4, 4}, {6, 0}}};
        for (const auto& [slot, tone] : kBass) {
            AddBass(out, {t0 + slot * eighth, eighth * 0.9, 0.34f * fade, 0.0f},
                    Note(song, chord + tone));
        }
        // The beat: kick on one and three, snare on two and four, hats on the eighths.
        for (int slot = 0; slot < 8; ++slot) {
            const double t = t0 + slot * eighth;
            if (slot % 4 == 0 || (slot == 7 && b % 2 == 1)) AddKick(out, {t, 0.35, 0.55f * fade});
            if (!intro && slot % 4 == 2) AddSnare(out, {t, 0.2, 0.32f * fade, 0.1f}, noise);
            AddHat(out, {t, 0.06, (slot % 2 ? 0.10f : 0.16f) * fade, 0.4f}, noise);
        }
        if (section == 0) continue;  // the first section brings in the band, then the tune
        // A in odd sections, B in even ones after the first.
        const Motif& motif = tunes[static_cast<std::size_t>(section % 2 == 1 ? 0 : 1)]
                                  [static_cast<std::size_t>(b % 8)];
        for (int slot = 0; slot < 8; ++slot) {
            if (!motif.starts[slot]) continue;
            int length = 1;
            while (slot + length < 8 && !motif.starts[slot + length] && length < 3) ++length;
            AddLead(out, {t0 + slot * eighth, length * eighth * 0.85, 0.30f * fade, -0.2f},
                    Note(song, motif.steps[slot]) + 24, song.lead);
        }
    }
    // Loud, with room below full scale for the encoder's ripple.
    Normalise(out, 0.85f);
    return out;
}

}  // namespace Sound
