#pragma once
// The audio manager's device over SDL_mixer: effects on free mixer channels, the music on a
// reserved channel of its own, clips converted to the device format once per pitch.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.hpp"

struct Mix_Chunk;

namespace engine::sdl {

// Opens the audio device and makes it the audio manager's backend; everything registered so far
// is kept. Without a usable driver or device it logs a warning, returns false and the manager
// stays silent. Calling it again while the device is open changes nothing.
bool UseSdlAudio();

class SdlAudioBackend final : public AudioBackend {
public:
    // The device must already be open (Mix_OpenAudioDevice); the backend closes it when it goes.
    SdlAudioBackend(int rate, uint16_t format, int channels);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    bool HasDevice() const override { return true; }
    void Prepare(const AudioClip& clip, float pitch) override;
    void PlayEffect(const AudioClip& clip, float pitch, float leftGain, float rightGain) override;
    void PlayMusic(const AudioClip& clip, float pitch, float volume, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMuted(bool muted) override;

    static constexpr int MIXER_CHANNELS = 24;  // channel 0 is the music's
    static constexpr int MUSIC_CHANNEL = 0;

    // For checks: effect channels sounding now, whether the music channel plays or is paused,
    // and the size in bytes of a clip converted at a pitch.
    int PlayingEffects() const;
    bool MusicPlaying() const;
    bool MusicPaused() const;
    size_t ConvertedBytes(const AudioClip& clip, float pitch);
    int deviceRate() const { return rate_; }
    int deviceChannels() const { return channels_; }

private:
    struct Converted {
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);

    int rate_;
    uint16_t format_;
    int channels_;
    std::map<std::pair<uint64_t, int>, Converted> cache_;  // (clip id, pitch in thousandths)
};

}  // namespace engine::sdl
