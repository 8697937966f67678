// The music: a cheerful eight-bar loop in C major at 140 beats a minute. Notes that ring past
// the end are written back at the start, so the loop has no seam.
#include <string>
#include <vector>

#include "content/sounds.hpp"
#include "content/sounds_synth.hpp"
#include "core/app_types.hpp"

namespace content {
namespace {

using namespace synth;

constexpr int BPM = 140;
constexpr int BARS = 8;
constexpr int EIGHTHS_PER_BAR = 8;
constexpr float EIGHTH = 60.0f / BPM / 2.0f;

struct Step {
    int note;  // MIDI
    int eighths;
};

// Melody, bar by bar (each bar eight eighths).
const std::vector<std::vector<Step>>& Melody() {
    static const std::vector<std::vector<Step>> m = {
        {{76, 1}, {79, 1}, {84, 2}, {83, 1}, {79, 1}, {76, 2}},            // C
        {{74, 1}, {79, 1}, {83, 2}, {81, 1}, {79, 1}, {74, 2}},            // G
        {{72, 1}, {76, 1}, {81, 2}, {79, 1}, {76, 1}, {72, 1}, {76, 1}},   // Am
        {{77, 2}, {81, 2}, {79, 1}, {77, 1}, {76, 1}, {74, 1}},            // F
        {{76, 1}, {79, 1}, {84, 2}, {86, 1}, {84, 1}, {79, 2}},            // C
        {{83, 1}, {81, 1}, {79, 1}, {74, 1}, {79, 2}, {83, 2}},            // G
        {{81, 1}, {79, 1}, {77, 1}, {81, 1}, {84, 2}, {81, 2}},            // F
        {{79, 2}, {77, 1}, {76, 1}, {74, 2}, {67, 2}},                     // G, leading back to the start
    };
    return m;
}

struct Chord {
    int root;      // bass, MIDI
    int tones[3];  // the off-beat chord
};
constexpr Chord CHORDS[BARS] = {
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}},
};

}  // namespace

engine::AudioClip SynthesizeBgm() {
    Buffer b = Silence(BARS * EIGHTHS_PER_BAR * EIGHTH);
    constexpr bool WRAP = true;
    for (int bar = 0; bar < BARS; ++bar) {
        const float barStart = static_cast<float>(bar * EIGHTHS_PER_BAR) * EIGHTH;
        // Lead with a soft echo a dotted eighth behind.
        float t = barStart;
        for (const Step& s : Melody()[bar]) {
            const float len = s.eighths * EIGHTH;
            const Tone lead{.start = t, .length = len * 0.92f, .f0 = Note(s.note), .wave = Wave::Pulse, .amp = 0.2f,
                            .attack = 0.006f, .decay = 0.45f, .release = 0.03f, .vibratoHz = s.eighths > 1 ? 5.5f : 0.0f,
                            .vibratoDepth = s.eighths > 1 ? 0.004f : 0.0f, .duty = 0.25f};
            Add(b, lead, WRAP);
            Tone echo = lead;
            echo.start = t + 3 * EIGHTH;
            echo.amp = 0.05f;
            Add(b, echo, WRAP);
            t += len;
        }
        // Bass: root, octave and fifth bouncing.
        const Chord& c = CHORDS[bar];
        const int bass[][3] = {{0, 0, 2}, {2, 12, 1}, {3, 7, 1}, {4, 0, 2}, {6, 7, 1}, {7, 12, 1}};
        for (auto& s : bass)
            Add(b, Tone{.start = barStart + s[0] * EIGHTH, .length = s[2] * EIGHTH * 0.9f, .f0 = Note(static_cast<float>(c.root + s[1])),
                        .wave = Wave::Triangle, .amp = 0.38f, .attack = 0.004f, .decay = 0.3f, .release = 0.03f},
                WRAP);
        // Off-beat chord stabs.
        for (int e = 1; e < EIGHTHS_PER_BAR; e += 2)
            for (int tone : c.tones)
                Add(b, Tone{.start = barStart + e * EIGHTH, .length = 0.1f, .f0 = Note(static_cast<float>(tone)), .wave = Wave::Square,
                            .amp = 0.045f, .attack = 0.003f, .decay = 0.05f},
                    WRAP);
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on every eighth.
        for (int e = 0; e < EIGHTHS_PER_BAR; ++e) {
            const float at = barStart + e * EIGHTH;
            if (e % 4 == 0) Add(b, Tone{.start = at, .length = 0.2f, .f0 = 150, .f1 = 45, .amp = 0.5f, .attack = 0.001f, .decay = 0.05f}, WRAP);
            if (e % 4 == 2) {
                Add(b, Noise{.start = at, .length = 0.15f, .amp = 0.22f, .attack = 0.001f, .decay = 0.045f, .filter = Filter::BandPass,
                             .cutoff0 = 1800, .q = 0.8f, .seed = static_cast<uint32_t>(300 + bar * 8 + e)},
                    WRAP);
                Add(b, Tone{.start = at, .length = 0.1f, .f0 = 210, .f1 = 160, .wave = Wave::Triangle, .amp = 0.12f, .attack = 0.001f,
                            .decay = 0.03f},
                    WRAP);
            }
            Add(b, Noise{.start = at, .length = 0.05f, .amp = e % 2 ? 0.07f : 0.05f, .attack = 0.001f, .decay = 0.012f,
                         .filter = Filter::HighPass, .cutoff0 = 8000, .seed = static_cast<uint32_t>(400 + bar * 8 + e)},
                WRAP);
        }
    }
    Normalize(b, 0.9f);
    engine::AudioClip clip;
    clip.name = std::string(morvane::ToString(morvane::AppGameBGM::BGM));
    clip.sampleRate = RATE;
    clip.samples = std::move(b);
    return clip;
}

}  // namespace content
