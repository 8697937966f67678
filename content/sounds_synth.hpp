#pragma once
// A small synthesizer for the game's sounds: band-limited oscillators with glides and
// envelopes, filtered noise bursts, echo, and the finishing steps (normalize, fade).
// Everything is mono float at RATE and deterministic (noise comes from fixed seeds).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace content::synth {

constexpr int RATE = 44100;
using Buffer = std::vector<float>;

// A silent buffer of that many seconds.
Buffer Silence(float seconds);
float Seconds(const Buffer& b);
// Frequency of a MIDI note (69 = A4 = 440 Hz).
float Note(float midi);

enum class Wave { Sine, Triangle, Square, Pulse, Saw };

// A note or sweep: the frequency glides exponentially from f0 to f1 over the length.
struct Tone {
    float start = 0;   // seconds
    float length = 0.2f;
    float f0 = 440, f1 = 0;  // f1 0: stays at f0
    Wave wave = Wave::Sine;
    float amp = 0.5f;
    float attack = 0.004f;   // linear rise
    float decay = 0;         // exponential fall time constant; 0: holds
    float release = 0.01f;   // linear fade at the end of the length
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
    float tremoloHz = 0;
    float tremoloDepth = 0;  // 0..1
    float duty = 0.25f;      // of Wave::Pulse
};

enum class Filter { None, LowPass, HighPass, BandPass };

// Filtered white noise. The cutoff glides exponentially from cutoff0 to cutoff1.
struct Noise {
    float start = 0;
    float length = 0.2f;
    float amp = 0.5f;
    float attack = 0.002f;
    float decay = 0;
    float release = 0.01f;
    Filter filter = Filter::None;
    float cutoff0 = 1000, cutoff1 = 0;  // cutoff1 0: stays at cutoff0
    float q = 0.7f;
    // Grit: the burst is cut into grains of this length, each at a random level (crunch, crackle).
    float grain = 0;
    float grainDepth = 0;  // 0: smooth, 1: grains from silence to full
    uint32_t seed = 1;
};

// Adds into the buffer; wrap writes past the end back at the start (seamless loops).
void Add(Buffer& b, const Tone& t, bool wrap = false);
void Add(Buffer& b, const Noise& n, bool wrap = false);
// Feedback echo (adds decaying copies delay seconds apart).
void Echo(Buffer& b, float delay, float feedback, float mix);
// A one-pole low-pass over the whole buffer (softens harsh tops).
void Soften(Buffer& b, float cutoff);
// Scales so that the largest magnitude is peak.
void Normalize(Buffer& b, float peak);
// Linear fade over the last seconds (no click at the end).
void FadeOut(Buffer& b, float seconds);

// Deterministic random numbers for placing grains and pings.
class Dice {
public:
    explicit Dice(uint32_t seed) : s_(seed ? seed : 1u) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // a <= x < b
    float Range(float a, float b) { return a + (b - a) * static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

private:
    uint32_t s_;
};

}  // namespace content::synth
