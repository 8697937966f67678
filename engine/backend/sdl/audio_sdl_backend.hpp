#pragma once
// The audio manager's device over SDL_mixer: effects on free mixer channels, converted to the
// device format once per pitch; the music streamed by SDL_mixer's music hook from the song's
// own 16-bit samples, pitched as it plays, so that a song is never held twice.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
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

    static constexpr int MIXER_CHANNELS = 24;  // channel 0 is kept free, as the music's once was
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
    // The song's samples at the device's rate: its own when the rates agree.
    std::shared_ptr<const std::vector<int16_t>> MusicSamples(const AudioClip& clip);
    // SDL_mixer's music hook, on the audio thread: adds the music into the device's buffer.
    static void MixMusic(void* self, uint8_t* stream, int len);

    // What the music hook plays; guarded by musicMutex_.
    struct Music {
        std::shared_ptr<const std::vector<int16_t>> samples;
        size_t frame = 0;   // output frames played since the start of the loop
        size_t frames = 0;  // output frames in one pass at the pitch
        double step = 1;    // source samples per output frame
        int volume = 0;     // 0 to MIX_MAX_VOLUME
        bool loop = false, playing = false, paused = false;
    };
    mutable std::mutex musicMutex_;
    Music music_;
    bool muted_ = false;  // guarded by musicMutex_
    // The last song converted to the device's rate (only when the rates differ).
    uint64_t convertedSongId_ = 0;
    std::shared_ptr<const std::vector<int16_t>> convertedSong_;

    int rate_;
    uint16_t format_;
    int channels_;
    std::map<std::pair<uint64_t, int>, Converted> cache_;  // (clip id, pitch in thousandths)
};

}  // namespace engine::sdl
