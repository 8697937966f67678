// The sound effects, one design per AppGameSound. Tonal cues (jumps, jingles, sparkles) are
// oscillators with glides; breaks and impacts are filtered noise bursts over a low thump, each
// material with its own colour, grit and resonance.
#include <cmath>
#include <string>

#include "content/sounds.hpp"
#include "content/sounds_synth.hpp"
#include "core/app_types.hpp"

namespace content {
namespace {

using namespace synth;
using morvane::AppGameSound;

// Sounds heard at every hop stay a little below the rare rewards.
constexpr float FREQUENT = 0.62f;
// These levels are the peaks handed to Finish, so a sound's loudness against the other sounds is
// chosen there, while the amp values inside a design only balance its own layers.
constexpr float NORMAL = 0.75f;
constexpr float EVENT = 0.85f;

// The last step of every design. The buffer is taken by value, so the caller's own is left as it
// was. Scaling comes first and the 12 ms fade second, so the fade acts on the final level and a
// layer still ringing at the end does not stop with a click.
Buffer Finish(Buffer b, float peak) {
    Normalize(b, peak);
    FadeOut(b, 0.012f);
    return b;
}

// A bell-like ping: a sine with a quieter inharmonic partial.
void Ping(Buffer& b, float start, float hz, float amp, float decay) {
    // The length follows from the decay, so callers set the ring with one number: a decay of 0.09
    // lasts 0.36 s. Keep this in mind when placing a ping near the end of a buffer.
    Add(b, Tone{.start = start, .length = decay * 4, .f0 = hz, .amp = amp, .attack = 0.002f, .decay = decay});
    // The partial gets half the length and half the decay of the sine, so the metallic colour
    // marks the strike and the plain pitch is left to ring. The ratio 2.76 is not a whole number,
    // which keeps it from blending in as a harmonic.
    Add(b, Tone{.start = start, .length = decay * 2, .f0 = hz * 2.76f, .amp = amp * 0.3f, .attack = 0.002f,
                .decay = decay * 0.5f});
}

// A low body thump under impacts.
void Thump(Buffer& b, float start, float f0, float f1, float amp, float decay) {
    // Five decays long: Bom's 0.16 gives 0.8 s, which fits its 0.9 s buffer. The glide from f0 to
    // f1 spans that whole length, so a longer decay also slows the pitch drop.
    Add(b, Tone{.start = start, .length = decay * 5, .f0 = f0, .f1 = f1, .amp = amp, .attack = 0.001f, .decay = decay});
}

// ---- interface and rewards ----
Buffer Pop() {  // a bubble pop: a quick upward blip
    Buffer b = Silence(0.14f);
    Add(b, Tone{.length = 0.09f, .f0 = 380, .f1 = 1250, .amp = 0.8f, .attack = 0.001f, .decay = 0.03f});
    // Runs an octave above the first tone at both ends (760 is twice 380, 2500 twice 1250) and
    // stops sooner, so it brightens the onset without being heard as a second note.
    Add(b, Tone{.length = 0.05f, .f0 = 760, .f1 = 2500, .wave = Wave::Triangle, .amp = 0.2f, .attack = 0.001f, .decay = 0.015f});
    return Finish(b, NORMAL);
}

Buffer Win() {  // a jingle: rising major arpeggio into a held chord with vibrato
    Buffer b = Silence(1.35f);
    const float notes[] = {72, 76, 79, 84};
    // Only the first three notes are played here, at 0, 0.11 and 0.22 s. The fourth entry, 84, is
    // the lead of the held chord, which enters at 0.33 s, just where a fourth step would fall.
    // Each note overlaps the next by 0.02 s, the length of its release.
    for (int i = 0; i < 3; ++i)
        Add(b, Tone{.start = 0.11f * i, .length = 0.13f, .f0 = Note(notes[i]), .wave = Wave::Pulse, .amp = 0.35f,
                    .decay = 0.2f, .release = 0.02f});
    Add(b, Tone{.start = 0.33f, .length = 0.95f, .f0 = Note(84), .wave = Wave::Pulse, .amp = 0.35f, .decay = 0.6f,
                .release = 0.25f, .vibratoHz = 6, .vibratoDepth = 0.006f, .duty = 0.3f});
    // These three tones fill in the chord under the lead. All four share start and length, ending
    // at 1.28 s in a buffer of 1.35 s; a change to one has to be made to all or the chord falls
    // apart.
    Add(b, Tone{.start = 0.33f, .length = 0.95f, .f0 = Note(76), .wave = Wave::Triangle, .amp = 0.3f, .decay = 0.6f, .release = 0.25f});
    Add(b, Tone{.start = 0.33f, .length = 0.95f, .f0 = Note(79), .wave = Wave::Triangle, .amp = 0.3f, .decay = 0.6f, .release = 0.25f});
    Add(b, Tone{.start = 0.33f, .length = 0.95f, .f0 = Note(60), .wave = Wave::Triangle, .amp = 0.35f, .decay = 0.5f, .release = 0.25f});
    // Here all four entries are used, moved up two octaves: 96 + 72 - 72 is 96, and the last gives
    // 108. The pings start just after the chord, from 0.36 to 0.57 s.
    for (int i = 0; i < 4; ++i) Ping(b, 0.36f + 0.07f * i, Note(96 + notes[i] - 72), 0.08f, 0.08f);
    return Finish(b, EVENT);
}

Buffer Star() {  // a sparkling bell arpeggio, high and bright
    Buffer b = Silence(0.7f);
    const float notes[] = {88, 92, 95, 100};
    // The pings start 45 ms apart but ring for 0.36 s, so all four sound together as a chord. The
    // last ends at 0.495 s, and the rest of the 0.7 s buffer is room for the echo.
    for (int i = 0; i < 4; ++i) Ping(b, 0.045f * i, Note(notes[i]), 0.35f, 0.09f);
    // The echo has to come after all the pings so that it repeats the whole figure, and before
    // Finish so that the peak is measured with the repeats mixed in.
    Echo(b, 0.085f, 0.35f, 0.4f);
    return Finish(b, EVENT);
}

Buffer Miss() {  // a deflating "bwoop" downwards with a wobble
    Buffer b = Silence(0.45f);
    Add(b, Tone{.length = 0.4f, .f0 = 560, .f1 = 160, .wave = Wave::Square, .amp = 0.4f, .decay = 0.25f, .release = 0.05f,
                .vibratoHz = 14, .vibratoDepth = 0.03f});
    // The same fall an octave lower (280 to 80 against 560 to 160). It has no vibrato, so the
    // wobble of the upper tone moves against a steady one.
    Add(b, Tone{.length = 0.4f, .f0 = 280, .f1 = 80, .wave = Wave::Triangle, .amp = 0.3f, .decay = 0.25f, .release = 0.05f});
    // Works on the whole buffer, so it belongs after both tones; it comes before Finish because
    // filtering changes the peak.
    Soften(b, 3500);
    return Finish(b, NORMAL);
}

Buffer Rebirth() {  // revival: a shimmering rise and an arpeggio climbing two octaves
    Buffer b = Silence(1.05f);
    // From 260 to 1040 Hz is a factor of four, two octaves. The slow 50 ms attack lets it swell in
    // beneath the arpeggio.
    Add(b, Tone{.length = 0.7f, .f0 = 260, .f1 = 1040, .amp = 0.3f, .attack = 0.05f, .release = 0.2f, .vibratoHz = 9,
                .vibratoDepth = 0.02f});
    const float notes[] = {72, 76, 79, 84, 88, 91};
    // Notes start every 0.08 s and last 0.3 s, so up to four overlap. The last runs from 0.48 to
    // 0.78 s, leaving 0.27 s of the buffer for the echo.
    for (int i = 0; i < 6; ++i)
        Add(b, Tone{.start = 0.08f + 0.08f * i, .length = 0.3f, .f0 = Note(notes[i]), .wave = Wave::Triangle, .amp = 0.35f,
                    .decay = 0.12f});
    Echo(b, 0.11f, 0.4f, 0.45f);
    return Finish(b, EVENT);
}

Buffer Bom() {  // a cannon shot: crack, boom and rumble
    Buffer b = Silence(0.9f);
    // The crack is over after 30 ms and holds only high frequencies, so it gives the shot its edge
    // without covering the boom. The two noises have different seeds so that they are not the same
    // noise filtered twice.
    Add(b, Noise{.length = 0.03f, .amp = 0.6f, .decay = 0.01f, .filter = Filter::HighPass, .cutoff0 = 2500, .seed = 11});
    // The cutoff falls from 2200 to 180 Hz over the sound, which turns the open blast into a dull
    // rumble.
    Add(b, Noise{.length = 0.85f, .amp = 1.0f, .decay = 0.18f, .release = 0.2f, .filter = Filter::LowPass, .cutoff0 = 2200,
                 .cutoff1 = 180, .q = 0.8f, .seed = 12});
    Thump(b, 0, 120, 38, 0.9f, 0.16f);
    return Finish(b, EVENT);
}

// ---- jumps ----
Buffer Jump() {  // the classic springy hop: a pulse sweeping up
    Buffer b = Silence(0.22f);
    Add(b, Tone{.length = 0.2f, .f0 = 250, .f1 = 720, .wave = Wave::Pulse, .amp = 0.4f, .decay = 0.12f, .release = 0.03f});
    // Doubles the sweep an octave up, quieter and with a shorter decay, so it adds spring to the
    // start of the hop and leaves the pulse to carry the end.
    Add(b, Tone{.length = 0.2f, .f0 = 500, .f1 = 1440, .amp = 0.15f, .decay = 0.08f, .release = 0.03f});
    Soften(b, 5000);
    return Finish(b, FREQUENT);
}

// The six characters' air jumps: each a rising sweep that ends in its own flourish, pitched
// higher from the first character to the sixth.
Buffer HiJump(int n) {  // n: 1 to 6
    Buffer b = Silence(0.5f);
    // Each character is 33 Hz above the one before: 300 Hz for n = 1, 465 Hz for n = 6. The sweep
    // ends at 2.6 times the base, so at 780 and 1209 Hz.
    const float base = 300.0f * (1.0f + 0.11f * static_cast<float>(n - 1));
    const Wave waves[] = {Wave::Sine, Wave::Pulse, Wave::Triangle, Wave::Saw, Wave::Square, Wave::Triangle};
    // There is no range check, so n must lie between 1 and 6; Make passes just these values.
    const Wave w = waves[n - 1];
    // The sweep lasts 0.17 s and the flourishes below begin at 0.16 s or later, so the first notes
    // overlap its release and no gap is heard. Only the third character's sweep wobbles, leading
    // into its warble.
    Add(b, Tone{.length = 0.17f, .f0 = base, .f1 = base * 2.6f, .wave = w, .amp = 0.4f, .release = 0.02f,
                .vibratoHz = n == 3 ? 22.0f : 0.0f, .vibratoDepth = n == 3 ? 0.03f : 0.0f});
    // Turns the end frequency back into a MIDI note number, where 69 is 440 Hz, so the flourishes
    // can be written in semitones. For n = 1, 780 Hz gives about 78.9. The value is deliberately
    // left unrounded: a flourish at root + 12 is then exactly an octave above the sweep's end.
    const float root = 12.0f * std::log2(base * 2.6f / 440.0f) + 69.0f;  // the sweep's last pitch
    switch (n) {
        case 1:  // a twinkle of two notes
            Ping(b, 0.16f, Note(root + 7), 0.3f, 0.06f);
            Ping(b, 0.23f, Note(root + 12), 0.3f, 0.07f);
            break;
        case 2:  // a major arpeggio
            // The offsets 4, 7 and 12 are the major third, the fifth and the octave. The root
            // itself is missing because the sweep has just landed on it.
            for (int i = 0; i < 3; ++i)
                Add(b, Tone{.start = 0.16f + 0.055f * i, .length = 0.09f, .f0 = Note(root + (i == 0 ? 4.0f : i == 1 ? 7.0f : 12.0f)),
                            .wave = Wave::Pulse, .amp = 0.25f, .decay = 0.06f});
            break;
        case 3:  // a spinning warble
            Add(b, Tone{.start = 0.16f, .length = 0.25f, .f0 = Note(root + 5), .f1 = Note(root + 12), .wave = Wave::Triangle,
                        .amp = 0.3f, .decay = 0.12f, .vibratoHz = 28, .vibratoDepth = 0.05f});
            break;
        case 4:  // a power fifth, bright
            Add(b, Tone{.start = 0.16f, .length = 0.22f, .f0 = Note(root), .wave = Wave::Saw, .amp = 0.22f, .decay = 0.09f});
            Add(b, Tone{.start = 0.16f, .length = 0.22f, .f0 = Note(root + 7), .wave = Wave::Saw, .amp = 0.22f, .decay = 0.09f});
            // Filters the sweep as well as the fifth, since both are already in the buffer; three
            // saw tones would otherwise be harsher than the other characters' sounds.
            Soften(b, 6000);
            break;
        case 5:  // a quick trill
            // Even steps play the octave and odd steps two semitones above it, so the trill begins
            // and ends on the octave. Each note overlaps the next by 0.01 s.
            for (int i = 0; i < 5; ++i)
                Add(b, Tone{.start = 0.16f + 0.04f * i, .length = 0.05f, .f0 = Note(root + (i % 2 ? 14.0f : 12.0f)),
                            .wave = Wave::Square, .amp = 0.2f, .decay = 0.05f});
            break;
        // Serves n = 6. The last ping starts at 0.3 s and rings for 0.2 s, so it fills the 0.5 s
        // buffer to its end; a further one would need a longer buffer.
        default:  // an octave leap with a sparkle
            Add(b, Tone{.start = 0.16f, .length = 0.2f, .f0 = Note(root + 12), .f1 = Note(root + 19), .amp = 0.3f, .decay = 0.08f});
            for (int i = 0; i < 3; ++i) Ping(b, 0.2f + 0.05f * i, Note(root + 24 + 3.0f * i), 0.12f, 0.05f);
            break;
    }
    return Finish(b, NORMAL);
}

// ---- breaks, one per material ----
Buffer BlockBreak() {  // a generic crumbling block
    Buffer b = Silence(0.38f);
    // The band's centre falls from 1900 to 900 Hz, so the crumbling darkens as it fades. With no
    // pitched tone besides the thump, the sound suggests no particular material.
    Add(b, Noise{.length = 0.35f, .amp = 0.9f, .decay = 0.09f, .filter = Filter::BandPass, .cutoff0 = 1900, .cutoff1 = 900,
                 .q = 1.1f, .grain = 0.012f, .grainDepth = 0.7f, .seed = 21});
    Thump(b, 0, 160, 80, 0.5f, 0.05f);
    return Finish(b, FREQUENT);
}

Buffer BlockBreakBarrel() {  // a hollow wooden barrel: knock, stave cracks
    Buffer b = Silence(0.45f);
    // The two tones are the hollow body. Their ratio, 410 to 190, is about 2.16 rather than a
    // whole number, so they sound like a struck object and not like a musical note.
    Add(b, Tone{.length = 0.4f, .f0 = 190, .f1 = 175, .wave = Wave::Triangle, .amp = 0.6f, .attack = 0.001f, .decay = 0.09f});
    Add(b, Tone{.length = 0.3f, .f0 = 410, .amp = 0.3f, .attack = 0.001f, .decay = 0.06f});
    Add(b, Noise{.length = 0.05f, .amp = 0.6f, .decay = 0.015f, .filter = Filter::BandPass, .cutoff0 = 900, .q = 2.0f, .seed = 31});
    // The second crack follows 70 ms after the first, higher and quieter, so the ear hears a stave
    // giving way after the knock.
    Add(b, Noise{.start = 0.07f, .length = 0.05f, .amp = 0.4f, .decay = 0.012f, .filter = Filter::BandPass, .cutoff0 = 1400,
                 .q = 2.5f, .seed = 32});
    return Finish(b, FREQUENT);
}

Buffer BlockBreakCanon() {  // a metal cannon: a clank of inharmonic partials
    Buffer b = Silence(0.65f);
    // Each row holds frequency, amplitude and decay. The higher a partial, the quieter and shorter
    // it is, so the clank starts bright and ends on the 420 Hz tone.
    const float partials[][3] = {{420, 0.45f, 0.2f}, {1090, 0.3f, 0.14f}, {1710, 0.22f, 0.1f}, {2530, 0.15f, 0.07f}};
    for (auto& p : partials) Add(b, Tone{.length = 0.62f, .f0 = p[0], .amp = p[1], .attack = 0.001f, .decay = p[2]});
    Add(b, Noise{.length = 0.02f, .amp = 0.5f, .decay = 0.006f, .filter = Filter::HighPass, .cutoff0 = 3000, .seed = 41});
    Thump(b, 0, 110, 70, 0.4f, 0.05f);
    return Finish(b, FREQUENT);
}

Buffer BlockBreakConcrete() {  // concrete: a gritty crunch in several bursts
    Buffer b = Silence(0.5f);
    const float at[] = {0, 0.05f, 0.11f, 0.19f};
    // The gaps grow (50, 60, 80 ms) while the amplitude falls as 0.9, 0.45, 0.3, 0.225, like
    // rubble settling. Each burst has its own seed, 51 to 54, so none repeats another; the u
    // suffix makes the sum unsigned, which avoids a narrowing conversion inside the braces.
    for (int i = 0; i < 4; ++i)
        Add(b, Noise{.start = at[i], .length = 0.2f, .amp = 0.9f / (1 + i), .decay = 0.05f, .filter = Filter::BandPass,
                     .cutoff0 = 1300, .q = 0.8f, .grain = 0.004f, .grainDepth = 0.9f, .seed = 51u + i});
    Thump(b, 0, 90, 55, 0.6f, 0.06f);
    return Finish(b, FREQUENT);
}

Buffer BlockBreakGrand() {  // packed ground: a dull, earthy thud
    Buffer b = Silence(0.4f);
    // A low-pass that closes from 800 to 250 Hz leaves no bright part at all, which sets this thud
    // apart from the grittier stone sounds.
    Add(b, Noise{.length = 0.35f, .amp = 0.9f, .decay = 0.08f, .filter = Filter::LowPass, .cutoff0 = 800, .cutoff1 = 250,
                 .q = 0.8f, .grain = 0.01f, .grainDepth = 0.5f, .seed = 61});
    Thump(b, 0, 95, 48, 0.7f, 0.07f);
    return Finish(b, FREQUENT);
}

Buffer BlockBreakGrass() {  // grass: a soft leafy rustle
    Buffer b = Silence(0.42f);
    // The 15 ms attack removes the hard edge that an impact would have, and the thump below is
    // kept faint for the same reason.
    Add(b, Noise{.length = 0.4f, .amp = 0.8f, .attack = 0.015f, .decay = 0.12f, .filter = Filter::BandPass, .cutoff0 = 4500,
                 .cutoff1 = 3000, .q = 0.9f, .grain = 0.018f, .grainDepth = 0.8f, .seed = 71});
    Thump(b, 0, 130, 80, 0.25f, 0.04f);
    return Finish(b, FREQUENT);
}

Buffer BlockBreakIce() {  // ice: a glassy shatter with ringing shards
    Buffer b = Silence(0.7f);
    Add(b, Noise{.length = 0.25f, .amp = 0.6f, .decay = 0.05f, .filter = Filter::HighPass, .cutoff0 = 4500, .seed = 81});
    Dice d(82);
    // Nine shards start at random within the first 0.25 s, with random pitch and ring, so the
    // shatter has no rhythm. A late shard may still be ringing at the buffer's end, where the fade
    // in Finish closes it.
    for (int i = 0; i < 9; ++i) Ping(b, d.Range(0.0f, 0.25f), d.Range(2400, 6000), 0.25f, d.Range(0.06f, 0.14f));
    return Finish(b, FREQUENT);
}

Buffer BlockBreakMagma() {  // magma: bubbling blips over a sizzle
    Buffer b = Silence(0.7f);
    Add(b, Noise{.length = 0.65f, .amp = 0.35f, .attack = 0.01f, .decay = 0.25f, .filter = Filter::HighPass, .cutoff0 = 3500,
                 .grain = 0.003f, .grainDepth = 0.95f, .seed = 91});
    Dice d(92);
    for (int i = 0; i < 7; ++i) {
        // The frequency is drawn once and kept, since both ends of the glide depend on it: each
        // blip rises to 2.2 times its start, for instance from 100 to 220 Hz.
        const float f = d.Range(90, 220);
        Add(b, Tone{.start = d.Range(0.0f, 0.45f), .length = 0.07f, .f0 = f, .f1 = f * 2.2f, .amp = 0.45f, .decay = 0.03f});
    }
    Thump(b, 0, 80, 50, 0.4f, 0.08f);
    return Finish(b, FREQUENT);
}

Buffer BlockBreakRock() {  // rock: a heavy, low crunch that crumbles on
    Buffer b = Silence(0.6f);
    const float at[] = {0, 0.07f, 0.16f};
    // Built like the concrete crunch, but with the band centred on 550 Hz instead of 1300 and with
    // longer bursts, which makes it heavier. The amplitudes are 0.9, 0.45 and 0.3.
    for (int i = 0; i < 3; ++i)
        Add(b, Noise{.start = at[i], .length = 0.3f, .amp = 0.9f / (1 + i), .decay = 0.08f, .filter = Filter::BandPass,
                     .cutoff0 = 550, .q = 1.0f, .grain = 0.007f, .grainDepth = 0.8f, .seed = 101u + i});
    Thump(b, 0, 75, 40, 0.8f, 0.09f);
    return Finish(b, FREQUENT);
}

Buffer BlockBreakSnow() {  // snow: a soft, muffled double crunch
    Buffer b = Silence(0.36f);
    // The first crunch ends at 0.14 s, just after the second starts at 0.12 s, so the two join
    // softly. There is no thump, as a low impact would spoil the muffled character.
    Add(b, Noise{.length = 0.14f, .amp = 0.8f, .attack = 0.01f, .decay = 0.05f, .filter = Filter::LowPass, .cutoff0 = 2600,
                 .grain = 0.006f, .grainDepth = 0.85f, .seed = 111});
    Add(b, Noise{.start = 0.12f, .length = 0.2f, .amp = 0.6f, .attack = 0.01f, .decay = 0.06f, .filter = Filter::LowPass,
                 .cutoff0 = 2200, .grain = 0.006f, .grainDepth = 0.85f, .seed = 112});
    return Finish(b, FREQUENT);
}

Buffer BlockBreakStump() {  // a tree stump: a deep woody thunk
    Buffer b = Silence(0.4f);
    // This low triangle tone is the body of the sound and takes the place of a thump.
    Add(b, Tone{.length = 0.35f, .f0 = 125, .f1 = 100, .wave = Wave::Triangle, .amp = 0.7f, .attack = 0.001f, .decay = 0.08f});
    Add(b, Tone{.length = 0.2f, .f0 = 265, .amp = 0.3f, .attack = 0.001f, .decay = 0.04f});
    Add(b, Noise{.length = 0.06f, .amp = 0.5f, .decay = 0.02f, .filter = Filter::BandPass, .cutoff0 = 650, .q = 1.5f, .seed = 121});
    return Finish(b, FREQUENT);
}

Buffer BlockBreakTree() {  // a tree: a sharp crack, then leaves rustling down
    Buffer b = Silence(0.62f);
    Add(b, Noise{.length = 0.04f, .amp = 0.8f, .decay = 0.01f, .filter = Filter::BandPass, .cutoff0 = 2200, .q = 1.8f, .seed = 131});
    Add(b, Tone{.length = 0.2f, .f0 = 300, .amp = 0.35f, .attack = 0.001f, .decay = 0.04f});
    Add(b, Tone{.length = 0.15f, .f0 = 650, .amp = 0.2f, .attack = 0.001f, .decay = 0.03f});
    // The leaves start at 0.05 s, when the 40 ms crack is over, and swell in slowly so that the
    // crack stays sharp.
    Add(b, Noise{.start = 0.05f, .length = 0.55f, .amp = 0.4f, .attack = 0.04f, .decay = 0.2f, .filter = Filter::HighPass,
                 .cutoff0 = 3500, .grain = 0.02f, .grainDepth = 0.7f, .seed = 132});
    return Finish(b, FREQUENT);
}

Buffer BlockBreakWood() {  // wood: a crisp snap in two parts
    Buffer b = Silence(0.34f);
    Add(b, Noise{.length = 0.05f, .amp = 0.8f, .decay = 0.012f, .filter = Filter::BandPass, .cutoff0 = 1500, .q = 2.0f, .seed = 141});
    // Starts exactly where the first snap ends, and is higher and quieter, so the two are heard as
    // one break in two parts.
    Add(b, Noise{.start = 0.05f, .length = 0.04f, .amp = 0.5f, .decay = 0.01f, .filter = Filter::BandPass, .cutoff0 = 1900,
                 .q = 2.0f, .seed = 142});
    Add(b, Tone{.length = 0.25f, .f0 = 350, .wave = Wave::Triangle, .amp = 0.4f, .attack = 0.001f, .decay = 0.05f});
    Add(b, Tone{.length = 0.2f, .f0 = 780, .amp = 0.2f, .attack = 0.001f, .decay = 0.035f});
    return Finish(b, FREQUENT);
}

// ---- motion ----
Buffer Landing() {  // feet on a block: a short, soft thud
    Buffer b = Silence(0.2f);
    // A decay of 0.04 makes the thump 0.2 s long, the whole buffer; a longer decay needs a longer
    // buffer.
    Thump(b, 0, 150, 55, 0.9f, 0.04f);
    Add(b, Noise{.length = 0.05f, .amp = 0.4f, .decay = 0.015f, .filter = Filter::LowPass, .cutoff0 = 600, .seed = 151});
    return Finish(b, FREQUENT);
}

Buffer Slip() {  // sliding on ice: a whistle gliding down over a swish
    Buffer b = Silence(0.45f);
    Add(b, Tone{.length = 0.42f, .f0 = 1500, .f1 = 520, .amp = 0.4f, .attack = 0.02f, .release = 0.1f, .vibratoHz = 7,
                .vibratoDepth = 0.01f});
    // The noise band falls along with the whistle and for the same 0.42 s, so the two are heard as
    // one slide.
    Add(b, Noise{.length = 0.42f, .amp = 0.3f, .attack = 0.03f, .release = 0.15f, .filter = Filter::BandPass, .cutoff0 = 5000,
                 .cutoff1 = 1500, .q = 1.2f, .seed = 161});
    return Finish(b, NORMAL);
}

Buffer Water() {  // a splash, then bubbles rising
    Buffer b = Silence(0.85f);
    Add(b, Noise{.length = 0.5f, .amp = 1.0f, .decay = 0.12f, .filter = Filter::BandPass, .cutoff0 = 2800, .cutoff1 = 500,
                 .q = 0.8f, .seed = 171});
    Add(b, Noise{.length = 0.3f, .amp = 0.3f, .decay = 0.08f, .filter = Filter::HighPass, .cutoff0 = 6000, .seed = 172});
    Dice d(173);
    // The random delay of up to 0.03 s is smaller than the 0.08 s step, so bubbles start at least
    // 0.05 s apart. At 0.04 s each they never overlap, and the last is over by 0.67 s.
    for (int i = 0; i < 7; ++i) {
        const float f = d.Range(350, 700);
        Add(b, Tone{.start = 0.12f + 0.08f * i + d.Range(0.0f, 0.03f), .length = 0.04f, .f0 = f, .f1 = f * 2.0f, .amp = 0.3f,
                    .decay = 0.02f});
    }
    return Finish(b, NORMAL);
}

// ---- events ----
Buffer ApearCrystal() {  // a crystal appears: a shimmer of high pentatonic sparkles
    Buffer b = Silence(0.75f);
    Add(b, Tone{.length = 0.5f, .f0 = 1500, .f1 = 3000, .wave = Wave::Triangle, .amp = 0.08f, .attack = 0.05f, .release = 0.2f,
                .tremoloHz = 18, .tremoloDepth = 0.8f});
    const float penta[] = {96, 98, 100, 103, 105, 108};
    Dice d(181);
    // The 6 is the number of entries in penta and must change with it. Any order of these notes
    // sounds agreeable, so they can be drawn at random. Pings start every 35 ms and ring for 0.24
    // s, so about seven blend into a shimmer.
    for (int i = 0; i < 10; ++i) Ping(b, 0.035f * i, Note(penta[d.Next() % 6]), 0.22f, 0.06f);
    Echo(b, 0.07f, 0.3f, 0.35f);
    return Finish(b, NORMAL);
}

Buffer Fail() {  // the sad "wah wah wah waaah" falling by semitones
    Buffer b = Silence(1.45f);
    const float notes[] = {67, 66, 65};
    // Each note is 0.28 s in a 0.3 s step; the short gap and the soft attack shape the separate
    // wahs.
    for (int i = 0; i < 3; ++i)
        Add(b, Tone{.start = 0.3f * i, .length = 0.28f, .f0 = Note(notes[i]), .wave = Wave::Saw, .amp = 0.4f, .attack = 0.03f,
                    .release = 0.06f});
    // Starts where a fourth step would fall and glides down one more semitone, with vibrato. It
    // ends at 1.45 s, exactly with the buffer.
    Add(b, Tone{.start = 0.9f, .length = 0.55f, .f0 = Note(64), .f1 = Note(63), .wave = Wave::Saw, .amp = 0.4f, .attack = 0.03f,
                .release = 0.2f, .vibratoHz = 5, .vibratoDepth = 0.015f});
    Soften(b, 1800);
    return Finish(b, NORMAL);
}

Buffer GetTreasureBox() {  // a treasure: coin ding, then a "ta-da" chord with sparkles
    Buffer b = Silence(1.15f);
    // The coin is two notes, a short one and then one five semitones higher that rings on under
    // the start of the chord at 0.2 s.
    Add(b, Tone{.length = 0.07f, .f0 = Note(83), .wave = Wave::Square, .amp = 0.25f});
    Add(b, Tone{.start = 0.07f, .length = 0.25f, .f0 = Note(88), .wave = Wave::Square, .amp = 0.25f, .decay = 0.1f});
    const float chord[] = {72, 76, 79, 84};
    // Only the top note uses the pulse wave, so it stands out as the melody. Comparing floats with
    // == works here because small whole numbers are stored exactly.
    for (float n : chord)
        Add(b, Tone{.start = 0.2f, .length = 0.9f, .f0 = Note(n), .wave = n == 84 ? Wave::Pulse : Wave::Triangle, .amp = 0.22f,
                    .decay = 0.5f, .release = 0.25f, .vibratoHz = 5.5f, .vibratoDepth = 0.004f});
    Dice d(191);
    for (int i = 0; i < 6; ++i) Ping(b, 0.25f + 0.06f * i, d.Range(3000, 6000), 0.1f, 0.05f);
    return Finish(b, EVENT);
}

Buffer MagmaDamage() {  // burnt: a harsh falling buzz with a hiss
    Buffer b = Silence(0.7f);
    // The deep tremolo chops the falling square tone 28 times a second, which turns it from a
    // pitch into a buzz.
    Add(b, Tone{.length = 0.6f, .f0 = 240, .f1 = 100, .wave = Wave::Square, .amp = 0.45f, .decay = 0.3f, .release = 0.1f,
                .tremoloHz = 28, .tremoloDepth = 0.7f});
    Add(b, Noise{.length = 0.65f, .amp = 0.35f, .decay = 0.25f, .filter = Filter::HighPass, .cutoff0 = 4000, .grain = 0.004f,
                 .grainDepth = 0.8f, .seed = 201});
    Soften(b, 7000);
    return Finish(b, NORMAL);
}

Buffer EnemyDead() {  // an enemy defeated: a falling arpeggio and a puff
    Buffer b = Silence(0.55f);
    const float notes[] = {79, 76, 72, 67};
    for (int i = 0; i < 4; ++i)
        Add(b, Tone{.start = 0.06f * i, .length = 0.09f, .f0 = Note(notes[i]), .wave = Wave::Square, .amp = 0.3f, .decay = 0.07f});
    // The puff begins during the last note (0.18 to 0.27 s), so the fall runs into it without a
    // pause.
    Add(b, Noise{.start = 0.2f, .length = 0.3f, .amp = 0.45f, .attack = 0.01f, .decay = 0.08f, .filter = Filter::LowPass,
                 .cutoff0 = 1800, .cutoff1 = 500, .seed = 211});
    return Finish(b, NORMAL);
}

Buffer EnemyJump() {  // an enemy hop: a smaller, lower boing than the player's
    Buffer b = Silence(0.18f);
    Add(b, Tone{.length = 0.16f, .f0 = 150, .f1 = 380, .wave = Wave::Triangle, .amp = 0.6f, .decay = 0.08f, .release = 0.03f});
    // Uses its own peak, lower than FREQUENT, so that enemy hops stay behind the player's.
    return Finish(b, 0.5f);
}

Buffer Warp() {  // a teleport: a wobbling sweep up and back down
    Buffer b = Silence(0.9f);
    Add(b, Tone{.length = 0.55f, .f0 = 250, .f1 = 1800, .amp = 0.4f, .attack = 0.02f, .release = 0.02f, .vibratoHz = 11,
                .vibratoDepth = 0.08f});
    // Starts 7 Hz away from the first sweep and wobbles at another rate, so the two drift against
    // each other and the sweep seems to shimmer.
    Add(b, Tone{.length = 0.55f, .f0 = 257, .f1 = 1850, .wave = Wave::Triangle, .amp = 0.25f, .attack = 0.02f, .release = 0.02f,
                .vibratoHz = 7, .vibratoDepth = 0.06f});
    // Picks up at 0.55 s and 1800 Hz, the time and pitch at which the first sweep ends, so the
    // turn has no jump. Change them together.
    Add(b, Tone{.start = 0.55f, .length = 0.33f, .f0 = 1800, .f1 = 600, .amp = 0.35f, .decay = 0.12f, .vibratoHz = 11,
                .vibratoDepth = 0.05f});
    Echo(b, 0.09f, 0.3f, 0.3f);
    return Finish(b, NORMAL);
}

Buffer Stolen() {  // a thief snatches a crystal: a sneaky falling minor plink and a swipe
    Buffer b = Silence(0.6f);
    const float notes[] = {88, 84, 81, 80};
    for (int i = 0; i < 4; ++i)
        Add(b, Tone{.start = 0.07f * i, .length = 0.1f, .f0 = Note(notes[i]), .wave = Wave::Triangle, .amp = 0.4f, .attack = 0.001f,
                    .decay = 0.04f});
    // The swipe enters at 0.28 s, one step after the last plink, and its band rises while the
    // notes fell, as if something were whisked away.
    Add(b, Noise{.start = 0.28f, .length = 0.25f, .amp = 0.45f, .attack = 0.05f, .release = 0.12f, .filter = Filter::BandPass,
                 .cutoff0 = 2500, .cutoff1 = 7000, .q = 1.5f, .seed = 221});
    return Finish(b, NORMAL);
}

// Maps each sound to its design. The switch has no default on purpose of coverage: compilers that
// warn about unhandled enumerators can then point out a sound added without a case.
Buffer Make(AppGameSound s) {
    switch (s) {
        case AppGameSound::Pop: return Pop();
        case AppGameSound::Win: return Win();
        case AppGameSound::Star: return Star();
        case AppGameSound::Miss: return Miss();
        case AppGameSound::Rebirth: return Rebirth();
        case AppGameSound::Bom: return Bom();
        case AppGameSound::Jump: return Jump();
        case AppGameSound::HiJump1: return HiJump(1);
        case AppGameSound::HiJump2: return HiJump(2);
        case AppGameSound::HiJump3: return HiJump(3);
        case AppGameSound::HiJump4: return HiJump(4);
        case AppGameSound::HiJump5: return HiJump(5);
        case AppGameSound::HiJump6: return HiJump(6);
        case AppGameSound::BlockBreak: return BlockBreak();
        case AppGameSound::BlockBreakBarrel: return BlockBreakBarrel();
        case AppGameSound::BlockBreakCanon: return BlockBreakCanon();
        case AppGameSound::BlockBreakConcrete: return BlockBreakConcrete();
        case AppGameSound::BlockBreakGrand: return BlockBreakGrand();
        case AppGameSound::BlockBreakGrass: return BlockBreakGrass();
        case AppGameSound::BlockBreakIce: return BlockBreakIce();
        case AppGameSound::BlockBreakMagma: return BlockBreakMagma();
        case AppGameSound::BlockBreakRock: return BlockBreakRock();
        case AppGameSound::BlockBreakSnow: return BlockBreakSnow();
        case AppGameSound::BlockBreakStump: return BlockBreakStump();
        case AppGameSound::BlockBreakTree: return BlockBreakTree();
        case AppGameSound::BlockBreakWood: return BlockBreakWood();
        case AppGameSound::Landing: return Landing();
        case AppGameSound::Slip: return Slip();
        case AppGameSound::Water: return Water();
        case AppGameSound::ApearCrystal: return ApearCrystal();
        case AppGameSound::Fail: return Fail();
        case AppGameSound::GetTreasureBox: return GetTreasureBox();
        case AppGameSound::MagmaDamage: return MagmaDamage();
        case AppGameSound::EnemyDead: return EnemyDead();
        case AppGameSound::EnemyJump: return EnemyJump();
        case AppGameSound::Warp: return Warp();
        case AppGameSound::Stolen: return Stolen();
    }
    // Reached only by a value with no case above, such as an index outside the enum; the caller
    // then gets a short silent buffer rather than an empty one.
    return Silence(0.1f);
}

}  // namespace

// Synthesizes anew at each call and keeps nothing, so storing the result is up to the caller.
// Sounds() collects whole clips, while background registration takes only the samples and names
// the clip itself, through the same ToString, so both ways yield the same names.
engine::AudioClip SynthesizeEffect(int index) {
    const auto s = static_cast<AppGameSound>(index);
    engine::AudioClip c;
    c.name = std::string(morvane::ToString(s));
    c.sampleRate = RATE;
    c.samples = Make(s);
    return c;
}

}  // namespace content
