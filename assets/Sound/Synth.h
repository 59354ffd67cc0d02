#pragma once
// The synthesised instruments of the game's music and effects: each adds one note into a
// stereo buffer of float samples (-1..1, interleaved left/right) at 44.1 kHz. Everything is
// arithmetic on the note and a seeded noise source, so the same song renders the same bytes.

#include <cstdint>
#include <vector>

namespace Sound {

inline constexpr int kRate = 44100;

struct StereoBuffer {
    std::vector<float> samples;  // left, right, left, right, ...
    explicit StereoBuffer(double seconds)
        : samples(static_cast<std::size_t>(seconds * kRate) * 2, 0.0f) {}
    std::size_t Frames() const { return samples.size() / 2; }
};

// A deterministic white noise, -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float Next();

private:
    std::uint32_t state_;
};

double MidiHertz(int midiNote);

// Where and how a note sounds: start in seconds, length in seconds, level 0..1, pan -1..1.
struct NoteAt {
    double start;
    double length;
    float level;
    float pan = 0;
};

enum class LeadTimbre { kPulse, kBell, kSoftSaw };

void AddLead(StereoBuffer& out, const NoteAt& at, int midiNote, LeadTimbre timbre);
void AddBass(StereoBuffer& out, const NoteAt& at, int midiNote);
void AddPad(StereoBuffer& out, const NoteAt& at, int midiNote);
void AddKick(StereoBuffer& out, const NoteAt& at);
void AddSnare(StereoBuffer& out, const NoteAt& at, Noise& noise);
void AddHat(StereoBuffer& out, const NoteAt& at, Noise& noise);

// Scales the buffer so that its loudest sample is `peak`.
void Normalise(StereoBuffer& out, float peak);

}  // namespace Sound
