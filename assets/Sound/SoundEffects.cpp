/*
 * Draws each effect with the synthesiser into a short stereo buffer, scales it to its own peak and
 * averages the two channels into mono. Make holds these shared steps, and BuildEffects hands it
 * one drawing function per sound. The noise source runs on from one effect to the next, so their
 * order shapes the samples.
 */
#include "assets/Sound/SoundEffects.h"

#include "assets/Sound/Synth.h"

namespace Sound {
namespace {

// A few notes of an instrument, mixed down to one channel at `peak`.
template <class Draw>
Effect Make(const char* name, double seconds, float peak, Draw draw) {
    StereoBuffer buffer(seconds);
    draw(buffer);
    // The peak is set before the mixdown. It survives because the effects leave pan at 0, which
    // puts the same signal in both channels.
    Normalise(buffer, peak);
    Effect effect{name, {}};
    effect.samples.resize(buffer.Frames());
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        effect.samples[i] = 0.5f * (buffer.samples[2 * i] + buffer.samples[2 * i + 1]);
    }
    return effect;
}

}  // namespace

std::vector<Effect> BuildEffects() {
    Noise noise(99);
    std::vector<Effect> effects;
    // The buffer's length has the last word: this note asks for 0.03 s plus the lead's 0.25 s
    // tail, but is cut at 0.08 s.
    effects.push_back(Make("move.wav", 0.08, 0.5f, [](StereoBuffer& b) {
        AddLead(b, {0, 0.03, 1}, 84, LeadTimbre::kBell);
    }));
    effects.push_back(Make("enter.wav", 0.2, 0.6f, [](StereoBuffer& b) {
        AddLead(b, {0, 0.05, 1}, 76, LeadTimbre::kPulse);
        AddLead(b, {0.06, 0.06, 1}, 83, LeadTimbre::kPulse);
    }));
    effects.push_back(Make("back.wav", 0.2, 0.6f, [](StereoBuffer& b) {
        AddLead(b, {0, 0.05, 1}, 79, LeadTimbre::kPulse);
        AddLead(b, {0.06, 0.06, 1}, 72, LeadTimbre::kPulse);
    }));
    effects.push_back(Make("change.wav", 0.07, 0.5f, [](StereoBuffer& b) {
        AddLead(b, {0, 0.02, 1}, 91, LeadTimbre::kSoftSaw);
    }));
    effects.push_back(Make("begin.wav", 0.7, 0.7f, [](StereoBuffer& b) {
        const int notes[] = {72, 76, 79, 84};
        // Notes start at 0, 0.09, 0.18 and 0.27 s and overlap; the last would ring until 0.72 s,
        // just past the buffer's end.
        for (int i = 0; i < 4; ++i) AddLead(b, {i * 0.09, 0.2, 1}, notes[i], LeadTimbre::kBell);
    }));
    effects.push_back(Make("failed.wav", 0.6, 0.7f, [](StereoBuffer& b) {
        AddBass(b, {0, 0.18, 1}, 45);
        AddBass(b, {0.2, 0.3, 1}, 40);
    }));
    effects.push_back(Make("step.wav", 0.1, 0.35f, [&noise](StereoBuffer& b) {
        AddKick(b, {0, 0.08, 1});
        AddHat(b, {0, 0.03, 0.3f}, noise);
    }));
    effects.push_back(Make("screenshot.wav", 0.2, 0.6f, [&noise](StereoBuffer& b) {
        AddSnare(b, {0, 0.05, 1}, noise);
        AddHat(b, {0.07, 0.05, 1}, noise);
    }));
    return effects;
}

}  // namespace Sound
