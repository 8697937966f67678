#pragma once
// A clip of mono PCM samples in [-1, 1] at a sample rate; the unit the audio manager plays.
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
    // Set by the audio manager at registration; backends key their converted copies on it.
    uint64_t id = 0;
    // Set when the samples are still being made on another thread (samples is empty until
    // then): the audio manager takes them in when the clip is first played, and music waits
    // for them without holding the frame.
    std::shared_ptr<PendingSamples> pending;

    float Duration() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace engine
