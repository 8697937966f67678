#pragma once
// A clip of mono PCM samples in [-1, 1] at a sample rate; the unit the audio manager plays.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PendingSamples;

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono
    // A song keeps its samples as 16 bits instead (samples is then empty): half the memory of
    // floats, the resolution a 16-bit device plays, and shared with the device that streams it
    // rather than copied into a converted whole.
    std::shared_ptr<const std::vector<int16_t>> samples16;
    // Set by the audio manager at registration; backends key their converted copies on it.
    uint64_t id = 0;
    // Set when the samples are still being made on another thread (samples is empty until
    // then): the audio manager takes them in when the clip is first played, and music waits
    // for them without holding the frame.
    std::shared_ptr<PendingSamples> pending;

    // Samples in the clip, whichever form they are kept in.
    size_t Length() const { return samples16 ? samples16->size() : samples.size(); }
    float Duration() const { return sampleRate > 0 ? static_cast<float>(Length()) / sampleRate : 0.0f; }

    // Turns float samples into 16-bit ones (clamped to [-1, 1], scaled by 32767 and rounded to
    // the nearest, as SDL converts them) and frees the floats.
    void KeepAs16Bit();
};

}  // namespace engine
