/*
 * Computes each instrument sample by sample and adds it to what the buffer already holds, so notes
 * overlap freely and the sum may pass full scale until Normalise rescales it. The Add functions
 * supply a voice, a function of the time since the note began, and Render handles timing, panning
 * and mixing. Some voices keep filter state or draw from a shared Noise, so the order of samples
 * and of calls affects the result.
 */
#include "assets/Sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Sound {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Attack, then an exponential fall with time constant `decay`, then a release after the
// note's length.
float Envelope(double t, double length, double attack, double decay, double sustain,
               double release) {
    if (t < 0) return 0;
    double level =
        t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
    // The release multiplies the level reached so far instead of replacing it, so there is no
    // jump, and no click, at the note's end.
    if (t > length) level *= std::exp(-(t - length) / release);
    return static_cast<float>(level);
}

// Mixes `frames` of a voice into `out`, panned by equal power.
template <class Voice>
void Render(StereoBuffer& out, const NoteAt& at, double tail, Voice voice) {
    // A negative start is moved to 0, and the voice still begins at its own time 0.
    const auto first = static_cast<std::size_t>(std::max(0.0, at.start) * kRate);
    const std::size_t frames = static_cast<std::size_t>((at.length + tail) * kRate);
    // Pan -1 gives angle 0, all left; pan 0 gives a quarter of pi, about 0.707 on each side; pan 1
    // is all right. The squares of the gains always add up to the level squared.
    const float angle = static_cast<float>((at.pan + 1) * std::numbers::pi / 4);
    const float left = std::cos(angle) * at.level;
    const float right = std::sin(angle) * at.level;
    // A note running past the end of the buffer is cut there, not wrapped or grown.
    for (std::size_t i = 0; i < frames && first + i < out.Frames(); ++i) {
        // Called once per frame in rising order from 0, which the filters and noise differences
        // inside the voices rely on.
        const float s = voice(static_cast<double>(i) / kRate);
        out.samples[2 * (first + i)] += s * left;
        out.samples[2 * (first + i) + 1] += s * right;
    }
}

}  // namespace

float Noise::Next() {
    // A linear congruential step that relies on unsigned arithmetic wrapping at 32 bits. Changing
    // a constant changes every snare and hat.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<std::int32_t>(state_)) / 2147483648.0f;
}

// Note 69 is 440 Hz and each 12 notes double it: 81 gives 880, 57 gives 220.
double MidiHertz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

void AddLead(StereoBuffer& out, const NoteAt& at, int midiNote, LeadTimbre timbre) {
    const double f = MidiHertz(midiNote);
    float smooth = 0;
    Render(out, at, 0.25, [&](double t) {
        // The factor strays from 1 by at most 0.004, fading in over the first third of a second.
        // The bell below works from `f` and `t` directly, so it has no vibrato.
        const double vibrato = 1 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t * 3);
        const double phase = std::fmod(f * vibrato * t, 1.0);
        float s = 0;
        switch (timbre) {
            case LeadTimbre::kPulse:
                s = phase < 0.3 ? 0.6f : -0.4f;
                break;
            case LeadTimbre::kBell:
                // Two-operator FM: a bright strike that mellows.
                s = static_cast<float>(std::sin(
                    kTwoPi * f * t + 2.0 * std::exp(-t * 4) * std::sin(kTwoPi * 3.5 * f * t)));
                break;
            case LeadTimbre::kSoftSaw:
                s = static_cast<float>(2 * phase - 1) * 0.7f;
                break;
        }
        // One pole of low-pass takes the edge off the square and saw waves.
        smooth += 0.25f * (s - smooth);
        const double decay = timbre == LeadTimbre::kBell ? 0.35 : 0.6;
        return smooth * Envelope(t, at.length, 0.01, decay, 0.45, 0.08);
    });
}

void AddBass(StereoBuffer& out, const NoteAt& at, int midiNote) {
    const double f = MidiHertz(midiNote);
    float smooth = 0;
    Render(out, at, 0.1, [&](double t) {
        const double phase = std::fmod(f * t, 1.0);
        const float saw = static_cast<float>(2 * phase - 1);
        const float sub = static_cast<float>(std::sin(kTwoPi * f * t));
        // The filter closes as the note goes on: a pluck.
        const float cutoff = 0.05f + 0.25f * static_cast<float>(std::exp(-t * 12));
        // The coefficient falls from 0.30 towards 0.05, dulling the saw. The sine is added after
        // the filter, so the fundamental stays strong.
        smooth += cutoff * (saw - smooth);
        return (0.6f * smooth + 0.5f * sub) * Envelope(t, at.length, 0.005, 0.25, 0.6, 0.04);
    });
}

void AddPad(StereoBuffer& out, const NoteAt& at, int midiNote) {
    const double f = MidiHertz(midiNote);
    Render(out, at, 0.6, [&](double t) {
        // The slightly sharp second sine beats slowly against the first, at 0.66 Hz for a 220 Hz
        // note. Dividing by the summed weights, 1.75, keeps the result within -1..1.
        const double s = std::sin(kTwoPi * f * t) + 0.5 * std::sin(kTwoPi * f * 1.003 * t) +
                         0.25 * std::sin(kTwoPi * f * 2.0 * t);
        return static_cast<float>(s / 1.75) * Envelope(t, at.length, 0.3, 1.0, 0.7, 0.4);
    });
}

void AddKick(StereoBuffer& out, const NoteAt& at) {
    Render(out, at, 0.0, [&](double t) {
        // The pitch falls from 150 Hz to 45 Hz: the thump.
        const double phase = 45 * t + (150 - 45) / 30.0 * (1 - std::exp(-t * 30));
        return static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t * 9));
    });
}

void AddSnare(StereoBuffer& out, const NoteAt& at, Noise& noise) {
    float last = 0;
    Render(out, at, 0.0, [&](double t) {
        // One number is taken per frame written, so a longer or shorter hit shifts the noise of
        // all later sounds sharing this source.
        const float n = noise.Next();
        const float bright = n - last;  // a first difference: the noise's highs
        last = n;
        const float tone = static_cast<float>(std::sin(kTwoPi * 185 * t) * std::exp(-t * 25));
        return 0.5f * bright * static_cast<float>(std::exp(-t * 18)) + 0.5f * tone;
    });
}

void AddHat(StereoBuffer& out, const NoteAt& at, Noise& noise) {
    float last = 0;
    Render(out, at, 0.0, [&](double t) {
        const float n = noise.Next();
        const float bright = n - last;
        last = n;
        // Falls to about a third in 14 ms, against 56 ms for the snare's noise.
        return 0.5f * bright * static_cast<float>(std::exp(-t * 70));
    });
}

void Normalise(StereoBuffer& out, float peak) {
    float loudest = 0;
    for (float s : out.samples) loudest = std::max(loudest, std::fabs(s));
    // Silence stays silence; going on would divide by zero. Otherwise quiet buffers are raised as
    // well as loud ones lowered: a loudest sample of 1.7 with peak 0.85 gives a scale of 0.5.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : out.samples) s *= scale;
}

}  // namespace Sound
