/*
 * Opens the sound device and plays the audio manager's sounds on it in two ways. Effects are
 * resampled for their pitch, converted to the device's format, cached by clip id and pitch, and
 * started on a free mixer channel. Music bypasses the channels: PlayMusic builds a Music record
 * and swaps it into music_, and MixMusic, on the audio thread, reads that record and adds its
 * samples to the output buffer. The record and muted_ are the state both threads share, so
 * musicMutex_ is held around each use of them.
 */
#include "engine/backend/sdl/audio_sdl_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_manager.hpp"
#include "engine/core/log.hpp"

namespace engine::sdl {
namespace {
// Pitch in thousandths, so that nearly equal pitches share one cache entry: 1.0594 gives 1059, and
// 1.0004 gives 1000, which counts as unpitched.
int PitchKey(float pitch) { return static_cast<int>(std::lround(pitch * 1000.0f)); }
// Maps a gain of 0 to 1 onto the mixer's 0 to 128; 0.5 gives 64, and gains above 1 stay at 128.
int ToVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

bool UseSdlAudio() {
    if (dynamic_cast<SdlAudioBackend*>(&AudioManager::Backend())) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio driver (") + SDL_GetError() + "); sounds play silently");
        return false;
    }
    // The device may change the rate and channel count but not the sample format. MixMusic depends
    // on this, since it writes the output as 16-bit integers.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Log::Warning(std::string("Audio: no audio device (") + Mix_GetError() + "); sounds play silently");
        // Undoes the SDL_InitSubSystem above, because no backend exists yet whose destructor would
        // do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // What the device really opened with, which can differ from the request; conversions have to
    // aim at these values.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    AudioManager::SetBackend(std::make_unique<SdlAudioBackend>(rate, format, channels));
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("Audio: SDL_mixer on " + std::string(driver ? driver : "?") + ", " + std::to_string(rate) + " Hz, " +
              std::to_string(channels) + " channels");
    return true;
}

SdlAudioBackend::SdlAudioBackend(int rate, uint16_t format, int channels)
    : rate_(rate), format_(format), channels_(channels) {
    Mix_AllocateChannels(MIXER_CHANNELS);
    Mix_ReserveChannels(1);  // the music's channel is never handed out to effects
    // Installed last, since the audio thread may call the hook at once with this object. The
    // pointer stays valid because the class cannot be copied or moved.
    Mix_HookMusic(&SdlAudioBackend::MixMusic, this);
}

SdlAudioBackend::~SdlAudioBackend() {
    // The order matters: the hook and the channels must stop before the chunks and the bytes they
    // read are freed, and the device closes last.
    Mix_HookMusic(nullptr, nullptr);  // returns once the hook has stopped running
    Mix_HaltChannel(-1);
    for (auto& [key, c] : cache_) Mix_FreeChunk(c.chunk);  // frees the header; the bytes are ours
    cache_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the clip ready to play at this pitch, converting it on first use. The chunk belongs to
// cache_ and lives as long as the backend. Null means nothing playable; failures are not cached,
// so the next call tries again.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
    // Written as a negation so that a NaN pitch is refused too. The empty check also keeps n - 1
    // below from wrapping around.
    if (clip.samples.empty() || clip.sampleRate <= 0 || !(pitch > 0.0f)) return nullptr;
    const auto key = std::make_pair(clip.id, PitchKey(pitch));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second.chunk;

    // Pitch by resampling: the clip is read pitch samples per output sample, so it plays
    // faster and higher (or slower and lower).
    std::vector<float> resampled;
    const std::vector<float>* source = &clip.samples;
    if (PitchKey(pitch) != 1000) {
        const size_t n = clip.samples.size();
        // The last output sample must not read past the clip: 5 samples at pitch 2 give 4 / 2 + 1
        // = 3 outputs, read at 0, 2 and 4.
        const size_t outLen = static_cast<size_t>(static_cast<double>(n - 1) / pitch) + 1;
        resampled.resize(outLen);
        for (size_t i = 0; i < outLen; ++i) {
            // Linear interpolation between neighbours: output 3 at pitch 0.5 reads position 1.5,
            // halfway between samples 1 and 2. At the clip's end both indexes stop at n - 1.
            const double pos = static_cast<double>(i) * pitch;
            const size_t a = std::min(static_cast<size_t>(pos), n - 1);
            const size_t b = std::min(a + 1, n - 1);
            const float t = static_cast<float>(pos - static_cast<double>(a));
            resampled[i] = clip.samples[a] + (clip.samples[b] - clip.samples[a]) * t;
        }
        source = &resampled;
    }
    // Then to the device's format, channels and rate.
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(channels_), rate_);
    if (!stream) {
        Log::Warning(std::string("Audio: cannot convert clip '") + clip.name + "': " + SDL_GetError());
        return nullptr;
    }
    Converted c;
    // The flush makes the stream give out the tail it holds back for resampling, so the size asked
    // for below covers the whole clip.
    const bool ok = SDL_AudioStreamPut(stream, source->data(), static_cast<int>(source->size() * sizeof(float))) == 0 &&
                    SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        c.bytes.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, c.bytes.data(), static_cast<int>(c.bytes.size()));
        // A failed read returns -1, which becomes an empty buffer and so a null result below.
        c.bytes.resize(static_cast<size_t>(std::max(0, got)));
    }
    SDL_FreeAudioStream(stream);
    if (c.bytes.empty()) return nullptr;
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    // The chunk points into c.bytes without copying. Moving the vector hands over the same heap
    // buffer, so the pointer stays good inside the map.
    return cache_.emplace(key, std::move(c)).first->second.chunk;
}

// A song needs nothing done: it streams from its own samples at any pitch.
void SdlAudioBackend::Prepare(const AudioClip& clip, float pitch) {
    if (!clip.samples16) ChunkFor(clip, pitch);
}

size_t SdlAudioBackend::ConvertedBytes(const AudioClip& clip, float pitch) {
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    return chunk ? chunk->alen : 0;
}

void SdlAudioBackend::PlayEffect(const AudioClip& clip, float pitch, float leftGain, float rightGain) {
    // The louder ear sets the channel volume and panning only lowers the other: gains 0.5 and 0.25
    // give volume 64 with panning 255 and 128.
    const float gain = std::max(leftGain, rightGain);
    if (!(gain > 0.0f)) return;  // inaudible: nothing for the device to do
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return;
    for (int ch = MUSIC_CHANNEL + 1; ch < MIXER_CHANNELS; ++ch) {
        if (Mix_Playing(ch)) continue;
        // Volume and balance are set while the channel is idle, before its sound starts.
        Mix_Volume(ch, ToVolume(gain));
        const auto ear = [&](float g) { return static_cast<Uint8>(std::lround(std::clamp(g / gain, 0.0f, 1.0f) * 255.0f)); };
        Mix_SetPanning(ch, ear(leftGain), ear(rightGain));
        Mix_PlayChannel(ch, chunk, 0);
        return;
    }
    // Every channel busy: this sound is dropped, as a mixer with a voice limit does.
}

// Gives the song as 16-bit mono at the device's rate, or null if it has none. Callers share
// ownership, so replacing convertedSong_ does not free samples still playing.
std::shared_ptr<const std::vector<int16_t>> SdlAudioBackend::MusicSamples(const AudioClip& clip) {
    std::shared_ptr<const std::vector<int16_t>> own = clip.samples16;
    if (!own) {
        // A song given as floats (not through a playlist): made 16-bit once here.
        AudioClip copy;
        copy.samples = clip.samples;
        copy.KeepAs16Bit();
        own = copy.samples16;
    }
    if (!own || own->empty() || clip.sampleRate <= 0) return nullptr;
    if (clip.sampleRate == rate_) return own;
    // Id 0 does not identify a clip here, so such a song is converted again each time.
    if (convertedSong_ && convertedSongId_ == clip.id && clip.id != 0) return convertedSong_;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, clip.sampleRate, AUDIO_S16SYS, 1, rate_);
    if (!stream) {
        Log::Warning(std::string("Audio: cannot convert song '") + clip.name + "': " + SDL_GetError());
        return nullptr;
    }
    auto out = std::make_shared<std::vector<int16_t>>();
    if (SDL_AudioStreamPut(stream, own->data(), static_cast<int>(own->size() * sizeof(int16_t))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        out->resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
        const int got = SDL_AudioStreamGet(stream, out->data(), static_cast<int>(out->size() * sizeof(int16_t)));
        out->resize(static_cast<size_t>(std::max(0, got)) / sizeof(int16_t));
    }
    SDL_FreeAudioStream(stream);
    if (out->empty()) return nullptr;
    convertedSongId_ = clip.id;
    convertedSong_ = out;
    return out;
}

// Everything slow happens before the lock, so the audio thread waits for no more than the swap.
// Without usable samples next stays blank, and swapping it in silences the previous song.
void SdlAudioBackend::PlayMusic(const AudioClip& clip, float pitch, float volume, bool loop) {
    std::shared_ptr<const std::vector<int16_t>> samples = pitch > 0.0f ? MusicSamples(clip) : nullptr;
    Music next;
    if (samples) {
        // Pitch by resampling as it plays: output frame i reads the song at i * pitch, so one
        // pass is (n - 1) / pitch + 1 frames long.
        next.samples = std::move(samples);
        next.step = PitchKey(pitch) == 1000 ? 1.0 : static_cast<double>(pitch);
        // Counted in output frames: 5 samples at step 2 make 3 frames. The size is at least 1, as
        // MusicSamples returns null for an empty song.
        next.frames = static_cast<size_t>(static_cast<double>(next.samples->size() - 1) / next.step) + 1;
        next.volume = ToVolume(volume);
        next.loop = loop;
        next.playing = true;
    }
    std::lock_guard<std::mutex> lock(musicMutex_);
    std::swap(music_, next);  // the old song is let go outside the audio thread
}

void SdlAudioBackend::StopMusic() {
    // Declared before the lock, so it is destroyed after the unlock and the samples are not freed
    // while the audio thread waits.
    Music old;
    std::lock_guard<std::mutex> lock(musicMutex_);
    std::swap(music_, old);
}
void SdlAudioBackend::PauseMusic() {
    std::lock_guard<std::mutex> lock(musicMutex_);
    // Pausing when nothing plays leaves the flag clear.
    music_.paused = music_.playing;
}
void SdlAudioBackend::ResumeMusic() {
    std::lock_guard<std::mutex> lock(musicMutex_);
    music_.paused = false;
}

void SdlAudioBackend::SetMuted(bool muted) {
    // The master volume reaches only the mixer channels; the hook mixes the music itself and needs
    // its own flag.
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
    std::lock_guard<std::mutex> lock(musicMutex_);
    muted_ = muted;
}

void SdlAudioBackend::MixMusic(void* self, uint8_t* stream, int len) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    std::lock_guard<std::mutex> lock(b->musicMutex_);
    Music& m = b->music_;
    if (!m.playing || m.paused || !m.samples) return;
    const int channels = std::max(1, b->channels_);
    // One frame is a sample for each channel: 4096 bytes in stereo are 1024 frames.
    const size_t count = static_cast<size_t>(len) / (sizeof(int16_t) * static_cast<size_t>(channels));
    auto* out = reinterpret_cast<int16_t*>(stream);
    const std::vector<int16_t>& src = *m.samples;
    const size_t n = src.size();
    // Muted music goes on playing, unheard.
    const int volume = b->muted_ ? 0 : m.volume;
    for (size_t i = 0; i < count; ++i) {
        // Checked before reading, so a loop can wrap in the middle of a buffer without a gap, and
        // a finished song leaves the rest of the buffer untouched.
        if (m.frame >= m.frames) {
            if (!m.loop) {
                m.playing = false;
                return;
            }
            m.frame = 0;
        }
        // Multiplied out from the frame number instead of summed, so rounding errors do not build
        // up over a long song.
        const double pos = static_cast<double>(m.frame) * m.step;
        const size_t a = std::min(static_cast<size_t>(pos), n - 1);
        const size_t c = std::min(a + 1, n - 1);
        const double t = pos - static_cast<double>(a);
        const double v = static_cast<double>(src[a]) + (static_cast<double>(src[c]) - static_cast<double>(src[a])) * t;
        // Scales by volume out of 128: 16000 at volume 64 becomes 8000. The sum below is clamped
        // because adding to the buffer can exceed 16 bits.
        const int sample = static_cast<int>(std::lround(v)) * volume / MIX_MAX_VOLUME;
        // The same on the two front channels (one on a mono device); others stay silent.
        int16_t* frame = out + i * static_cast<size_t>(channels);
        for (int ch = 0; ch < std::min(channels, 2); ++ch)
            frame[ch] = static_cast<int16_t>(std::clamp(frame[ch] + sample, -32768, 32767));
        ++m.frame;
    }
}

int SdlAudioBackend::PlayingEffects() const {
    int n = 0;
    // Starts after channel 0, which effects do not use; music is reported from music_ instead.
    for (int ch = MUSIC_CHANNEL + 1; ch < MIXER_CHANNELS; ++ch) n += Mix_Playing(ch) ? 1 : 0;
    return n;
}
bool SdlAudioBackend::MusicPlaying() const {
    std::lock_guard<std::mutex> lock(musicMutex_);
    return music_.playing;
}
bool SdlAudioBackend::MusicPaused() const {
    std::lock_guard<std::mutex> lock(musicMutex_);
    return music_.playing && music_.paused;
}

}  // namespace engine::sdl
