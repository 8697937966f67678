#pragma once
// A clip of mono PCM samples in [-1, 1] at a sample rate; the unit the audio manager plays.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono
    // Set by the audio manager at registration; backends key their converted copies on it.
    uint64_t id = 0;

    float Duration() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace engine
