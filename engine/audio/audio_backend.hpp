#pragma once
// What the audio manager asks of a sound device. The manager keeps all state (groups, playlists,
// mute, what plays); a backend only makes it audible.
#include "engine/audio/audio_clip.hpp"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* Name() const = 0;
    // Whether sound actually reaches a device.
    virtual bool HasDevice() const = 0;

    // Called once per clip at registration so that the first play does no conversion work.
    virtual void Prepare(const AudioClip& clip, float pitch) = 0;
    // Fire and forget. Gains are per ear, 0 to 1; pitch 1 is the clip's own speed.
    virtual void PlayEffect(const AudioClip& clip, float pitch, float leftGain, float rightGain) = 0;

    // One music voice: a new song replaces the old one.
    virtual void PlayMusic(const AudioClip& clip, float pitch, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;

    // Silences every voice, the music included, without stopping anything.
    virtual void SetMuted(bool muted) = 0;
};

// No device: everything "plays" silently.
class NullAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    bool HasDevice() const override { return false; }
    void Prepare(const AudioClip&, float) override {}
    void PlayEffect(const AudioClip&, float, float, float) override {}
    void PlayMusic(const AudioClip&, float, float, bool) override {}
    void StopMusic() override {}
    void PauseMusic() override {}
    void ResumeMusic() override {}
    void SetMuted(bool) override {}
};

}  // namespace engine
