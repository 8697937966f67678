/*
 * Builds a clip's 16-bit samples in full before dropping its floats.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioClip::KeepAs16Bit() {
    // Keeps a repeat call from replacing samples16 with an empty vector.
    if (samples.empty()) return;
    auto pcm = std::make_shared<std::vector<int16_t>>(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        (*pcm)[i] = static_cast<int16_t>(std::lrint(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    samples16 = std::move(pcm);
    // Unlike clear(), the swap releases the capacity too.
    std::vector<float>().swap(samples);
}

}  // namespace engine
