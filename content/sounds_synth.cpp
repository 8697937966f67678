/*
 * Builds sounds by mixing events into a mono float buffer, then shaping the result in place. Both
 * Add overloads turn seconds into samples, step an Envelope once per sample, and let Index decide
 * whether the sample lands, wraps or is dropped. Tones read Osc at a running phase; noise draws
 * from a seeded Dice and may pass through a filter. Echo, Soften, Normalize and FadeOut rework the
 * whole buffer, so their order matters: a Normalize before an Echo no longer guarantees the peak.
 */
#include "content/sounds_synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::synth {
namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr int SINE_SIZE = 4096;

// One cycle of a sine, read with linear interpolation: far cheaper than std::sin per sample.
const std::array<float, SINE_SIZE + 1>& SineTable() {
    static const auto table = [] {
        // The extra last entry lets Sin read t[i + 1] at i = 4095 without a bounds check or a
        // wrap.
        std::array<float, SINE_SIZE + 1> t{};
        for (int i = 0; i <= SINE_SIZE; ++i) t[i] = static_cast<float>(std::sin(TWO_PI * i / SINE_SIZE));
        return t;
    }();
    return table;
}

// phase in cycles, 0 <= phase < 1
inline float Sin(const std::array<float, SINE_SIZE + 1>& t, float phase) {
    // For example, phase 0.3 gives x = 1228.8, so the result lies 80% of the way from entry 1228
    // to entry 1229.
    const float x = phase * SINE_SIZE;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Smooths the jump of a square or saw edge over one sample (polyBLEP), so that high notes do
// not alias into a harsh buzz.
inline float Blep(float t, float dt) {
    // The correction runs from -1 to 0 in the first dt of the cycle and from 0 to +1 in the last
    // dt. The caller must keep dt below 0.5, or the two zones overlap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float Wrap01(float x) { return x - std::floor(x); }

inline float Osc(const std::array<float, SINE_SIZE + 1>& sine, Wave w, float phase, float dt, float duty) {
    switch (w) {
        case Wave::Sine:
            return Sin(sine, phase);
        case Wave::Triangle:
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Square:
            duty = 0.5f;
            [[fallthrough]];
        case Wave::Pulse: {
            float v = phase < duty ? 1.0f : -1.0f;
            v += Blep(phase, dt);
            // The falling edge sits at phase == duty, so the phase is shifted to make that point
            // 0: with duty 0.25, phase 0.25 becomes 1.0 and wraps to 0.
            v -= Blep(Wrap01(phase + 1.0f - duty), dt);
            return v * 0.7f;  // a square is louder than a sine of the same peak
        }
        case Wave::Saw:
            // The saw jumps down at the wrap where the pulse jumps up, hence the subtraction.
            return (2.0f * phase - 1.0f - Blep(phase, dt)) * 0.7f;
    }
    return 0.0f;
}

// Where sample i of an event lands, or -1 when it falls outside a non-wrapping buffer.
inline long Index(long start, long i, long n, bool wrap) {
    // Only the far end wraps: with n = 1000 and start = 900, i = 150 gives 50. Samples before the
    // buffer are dropped even when wrap is set. n must not be 0.
    long idx = start + i;
    if (idx < 0) return -1;
    if (idx >= n) {
        if (!wrap) return -1;
        idx %= n;
    }
    return idx;
}

// The amplitude envelope shared by tones and noise: linear attack, exponential decay, linear release.
class Envelope {
public:
    // Times are in seconds. The floor of one sample avoids a division by zero, so an attack of 0
    // starts at full level. k_ is the per-sample factor that brings the level to about 37% after
    // decay seconds; a decay of 0 gives k_ = 1, and Faded never becomes true.
    Envelope(float attack, float decay, float release, long length)
        : invAttack_(1.0f / std::max(1.0f, attack * RATE)),
          invRelease_(1.0f / std::max(1.0f, release * RATE)),
          length_(length),
          k_(decay > 0 ? static_cast<float>(std::exp(-1.0 / (decay * RATE))) : 1.0f) {}
    // Call once per sample with i rising from 0: attack and release follow from i, but the decay
    // accumulates in level_.
    float Next(long i) {
        const float a = std::min(1.0f, static_cast<float>(i + 1) * invAttack_) *
                        std::min(1.0f, static_cast<float>(length_ - i) * invRelease_) * level_;
        level_ *= k_;
        return a;
    }
    // Decayed below anything audible in 16-bit output.
    bool Faded() const { return level_ < 1e-5f; }

private:
    float invAttack_, invRelease_;
    long length_;
    float k_;
    float level_ = 1.0f;
};

}  // namespace

Buffer Silence(float seconds) { return Buffer(static_cast<size_t>(std::lround(std::max(0.0f, seconds) * RATE)), 0.0f); }

float Seconds(const Buffer& b) { return static_cast<float>(b.size()) / RATE; }

// Twelve steps double the frequency: 81 gives 880 Hz.
float Note(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

void Add(Buffer& b, const Tone& t, bool wrap) {
    const long n = static_cast<long>(b.size());
    const long start = std::lround(t.start * RATE);
    const long len = std::lround(t.length * RATE);
    // A positive f0 is needed because the glide ratio divides by it.
    if (n == 0 || len <= 0 || t.f0 <= 0) return;
    const auto& sine = SineTable();
    const float f1 = t.f1 > 0 ? t.f1 : t.f0;
    // The per-sample ratio whose len-th power is f1 / f0. It is kept in double because the product
    // builds up over thousands of steps.
    const double glide = std::pow(static_cast<double>(f1) / t.f0, 1.0 / static_cast<double>(len));
    double f = t.f0;
    float phase = 0, vib = 0, trem = 0;
    const float vibStep = t.vibratoHz / RATE, tremStep = t.tremoloHz / RATE;
    Envelope env(t.attack, t.decay, t.release, len);
    for (long i = 0; i < len; ++i) {
        if (env.Faded()) break;
        const long idx = Index(start, i, n, wrap);
        float freq = static_cast<float>(f);
        if (t.vibratoDepth > 0) freq *= 1.0f + t.vibratoDepth * Sin(sine, vib);
        // The cap of 0.45 cycles per sample, 19845 Hz, keeps Blep's two zones apart and lets a
        // single subtraction wrap the phase.
        const float dt = std::min(0.45f, freq / RATE);
        float a = env.Next(i) * t.amp;
        // The gain swings between 1 - tremoloDepth and 1, so tremolo never makes the tone louder.
        if (t.tremoloDepth > 0) a *= 1.0f - t.tremoloDepth * 0.5f * (1.0f + Sin(sine, trem));
        // A dropped sample still advances phase, envelope and glide, so a tone with a negative
        // start enters the buffer partway through.
        if (idx >= 0) b[static_cast<size_t>(idx)] += a * Osc(sine, t.wave, phase, dt, t.duty);
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        vib += vibStep;
        if (vib >= 1.0f) vib -= 1.0f;
        trem += tremStep;
        if (trem >= 1.0f) trem -= 1.0f;
        f *= glide;
    }
}

void Add(Buffer& b, const Noise& nz, bool wrap) {
    const long n = static_cast<long>(b.size());
    const long start = std::lround(nz.start * RATE);
    const long len = std::lround(nz.length * RATE);
    if (n == 0 || len <= 0) return;
    Dice dice(nz.seed * 2654435761u + 1u);
    Envelope env(nz.attack, nz.decay, nz.release, len);
    const float c1 = nz.cutoff1 > 0 ? nz.cutoff1 : nz.cutoff0;
    const double glide = std::pow(static_cast<double>(c1) / std::max(1.0f, nz.cutoff0), 1.0 / static_cast<double>(len));
    double cutoff = std::max(1.0f, nz.cutoff0);
    const float k = 1.0f / std::max(0.1f, nz.q);
    // Topology-preserving state-variable filter: stable at any cutoff, coefficients refreshed
    // every 16 samples while the cutoff glides.
    float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0;
    // At least one sample when grains are on; 0 turns them off and keeps the modulo below from
    // being reached.
    const long grainN = nz.grain > 0 ? std::max(1L, std::lround(nz.grain * RATE)) : 0;
    float grainLevel = 1.0f;
    for (long i = 0; i < len; ++i) {
        if (env.Faded()) break;
        if ((i & 15) == 0) {
            // The upper limit keeps the tangent's argument below a quarter turn, where tan would
            // blow up.
            const double fc = std::clamp(cutoff, 20.0, 0.45 * RATE);
            const float g = static_cast<float>(std::tan(TWO_PI * 0.5 * fc / RATE));
            a1 = 1.0f / (1.0f + g * (g + k));
            a2 = g * a1;
            a3 = g * a2;
        }
        if (grainN > 0 && i % grainN == 0) {
            const float r = dice.Range(0.0f, 1.0f);
            // Squaring r favours quiet grains: at depth 1, r = 0.5 gives 0.25. Grain levels and
            // noise samples share one dice, so changing the grain length also changes the noise
            // that follows.
            grainLevel = 1.0f - nz.grainDepth + nz.grainDepth * r * r;
        }
        const float x = dice.Range(-1.0f, 1.0f);
        float y = x;
        if (nz.filter != Filter::None) {
            const float v3 = x - ic2;
            const float v1 = a1 * ic1 + a2 * v3;
            const float v2 = ic2 + a2 * ic1 + a3 * v3;
            ic1 = 2.0f * v1 - ic1;
            ic2 = 2.0f * v2 - ic2;
            // Low, high and band outputs add up to x. The factor k holds the band-pass peak at
            // unity whatever q is.
            y = nz.filter == Filter::LowPass ? v2 : nz.filter == Filter::HighPass ? x - k * v1 - v2 : k * v1;
        }
        const float a = env.Next(i) * nz.amp * grainLevel;
        const long idx = Index(start, i, n, wrap);
        if (idx >= 0) b[static_cast<size_t>(idx)] += a * y;
        cutoff *= glide;
    }
}

void Echo(Buffer& b, float delay, float feedback, float mix) {
    const size_t d = static_cast<size_t>(std::lround(delay * RATE));
    if (d == 0 || d >= b.size()) return;
    Buffer wet(b.size(), 0.0f);
    for (size_t i = d; i < b.size(); ++i) wet[i] = b[i - d] + feedback * wet[i - d];
    for (size_t i = 0; i < b.size(); ++i) b[i] += mix * wet[i];
}

void Soften(Buffer& b, float cutoff) {
    // The share of the gap to the input closed per sample: about 0.13 at a cutoff of 1000 Hz.
    const float a = 1.0f - static_cast<float>(std::exp(-TWO_PI * cutoff / RATE));
    float y = 0;
    for (float& x : b) {
        y += a * (x - y);
        x = y;
    }
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float x : b) m = std::max(m, std::fabs(x));
    // A silent or empty buffer stays as it is, which also avoids dividing by zero.
    if (m <= 0) return;
    const float s = peak / m;
    for (float& x : b) x *= s;
}

void FadeOut(Buffer& b, float seconds) {
    const size_t n = std::min(b.size(), static_cast<size_t>(std::lround(seconds * RATE)));
    // Runs backwards from the last sample, which becomes exactly 0: with n = 4 the last four gains
    // are 0.75, 0.5, 0.25, 0.
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

}  // namespace content::synth
