#include "engine/audio/audio_manager.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <random>
#include <set>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/pending_samples.hpp"
#include "engine/audio/playlist_controller.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/routine.hpp"

namespace engine {
namespace {

struct SoundGroup {
    std::string name;
    std::vector<AudioClip> clips;
    float volume = 1;
    float pitch = 1;
};

// What a sound is to play; the names are views: a delayed sound keeps copies of its own.
struct Request {
    std::string_view group;
    std::string_view variation;
    float volume = 1;
    std::optional<float> pitch;
    bool is3D = false;
    Vector3 position{0};
};

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::map<std::string, SoundGroup, std::less<>> groups;
    std::map<std::string, Playlist, std::less<>> playlists;
    bool muted = false;
    // The sounds started, as a ring: the oldest at records[oldest], count in all. Once full the
    // oldest record is written over, keeping its names' storage, so that a sound moves no records.
    std::vector<PlayedSound> records;
    size_t oldest = 0;
    size_t count = 0;
    uint64_t recorded = 0;  // changes with each record and each clearing
    // History()'s oldest-first copy, and the change it was made at.
    std::vector<PlayedSound> historyCopy;
    uint64_t copied = 0;
    std::set<std::string, std::less<>> logged;  // "group:" / "playlist:" / "variation:" + name
    size_t pending = 0;
    uint64_t generation = 0;  // bumped by Reset so that old delayed sounds do not touch the count
    uint64_t nextClipId = 1;
    // Its own generator: picking a variation must not move the game's random sequence.
    std::minstd_rand rng{20240601u};
    PlaylistController* musicOwner = nullptr;
};

State& S() {
    static State s;
    return s;
}

// A missing sound asked for every frame logs once; the repeats build no strings (no allocation):
// the key is assembled in a reused buffer and the text only when it is first logged.
template <class TextFn>
void LogOnce(std::initializer_list<std::string_view> keyParts, TextFn text) {
    static std::string key;
    key.clear();
    for (std::string_view part : keyParts) key.append(part);
    auto& logged = S().logged;
    if (logged.find(key) != logged.end()) return;
    logged.insert(key);
    Log::Warning(text());
}

const SoundGroup* FindGroup(std::string_view name, bool log) {
    auto& s = S();
    auto it = s.groups.find(name);
    if (it != s.groups.end()) return &it->second;
    if (log) LogOnce({"group:", name}, [&] { return "AudioManager: no sound group named '" + std::string(name) + "'"; });
    return nullptr;
}

// Takes in samples that were made elsewhere (waiting for them if need be) and readies them for
// the device.
void TakeSamples(AudioClip& c, float pitch, bool song) {
    if (!c.pending) return;
    c.samples = c.pending->Take();
    c.pending.reset();
    if (song) c.KeepAs16Bit();
    S().backend->Prepare(c, pitch);
}

// The history's slot for a new sound: a new record until the history is full, then the oldest.
PlayedSound& NextRecord() {
    auto& s = S();
    ++s.recorded;
    const size_t n = s.records.size();
    if (s.count < n) return s.records[(s.oldest + s.count++) % n];
    if (n < AudioManager::HISTORY_LIMIT) {
        // Not full yet, so the ring has not turned: the oldest is the first record.
        if (s.records.capacity() < AudioManager::HISTORY_LIMIT) s.records.reserve(AudioManager::HISTORY_LIMIT);
        ++s.count;
        return s.records.emplace_back();
    }
    PlayedSound& p = s.records[s.oldest];
    s.oldest = (s.oldest + 1) % n;
    return p;
}

void ClearRecords() {
    auto& s = S();
    s.oldest = 0;
    s.count = 0;
    ++s.recorded;
}

// Gains per ear for a source at a world position.
void Spatialize(const Vector3& position, float volume, float* left, float* right) {
    Vector3 local = position;
    if (const Transform* l = AudioManager::Listener())
        local = glm::inverse(l->rotation()) * (position - l->position());
    const float d = glm::length(local);
    const float minD = AudioManager::MIN_DISTANCE_3D, maxD = AudioManager::MAX_DISTANCE_3D;
    float atten = 1.0f;
    if (d > minD) atten = (minD / d) * std::clamp((maxD - d) / (maxD - minD), 0.0f, 1.0f);
    const float pan = d > 1e-4f ? std::clamp(local.x / d, -1.0f, 1.0f) * AudioManager::PAN_STRENGTH_3D : 0.0f;
    *left = volume * atten * (pan > 0 ? 1.0f - pan : 1.0f);
    *right = volume * atten * (pan < 0 ? 1.0f + pan : 1.0f);
}

void Start(const Request& r) {
    auto& s = S();
    auto found = s.groups.find(r.group);
    if (found == s.groups.end() || found->second.clips.empty()) return;  // forgotten by a reset while the sound waited
    SoundGroup* g = &found->second;
    AudioClip* clip = nullptr;
    if (r.variation.empty()) {
        clip = &g->clips[g->clips.size() == 1 ? 0 : std::uniform_int_distribution<size_t>(0, g->clips.size() - 1)(s.rng)];
    } else {
        for (auto& c : g->clips)
            if (c.name == r.variation) clip = &c;
        if (!clip) {
            LogOnce({"variation:", r.group, "/", r.variation}, [&] {
                return "AudioManager: sound group '" + std::string(r.group) + "' has no variation named '" +
                       std::string(r.variation) + "'";
            });
            return;
        }
    }
    TakeSamples(*clip, g->pitch, false);
    PlayedSound& p = NextRecord();
    p.group.assign(r.group);
    p.variation.assign(clip->name);
    p.volume = std::max(0.0f, r.volume * g->volume);
    p.pitch = r.pitch.value_or(g->pitch);
    if (!(p.pitch > 0.0f)) p.pitch = g->pitch;  // a zero, negative or NaN pitch would never end
    p.is3D = r.is3D;
    p.position = r.position;
    if (r.is3D) {
        Spatialize(r.position, p.volume, &p.leftGain, &p.rightGain);
    } else {
        p.leftGain = p.rightGain = p.volume;
    }
    s.backend->PlayEffect(*clip, p.pitch, p.leftGain, p.rightGain);
}

// Keeps the count of waiting sounds right however the routine ends (played, cancelled, engine gone).
struct PendingMark {
    uint64_t generation;
    PendingMark() : generation(S().generation) { ++S().pending; }
    ~PendingMark() {
        if (S().generation == generation && S().pending > 0) --S().pending;
    }
    PendingMark(const PendingMark&) = delete;
    PendingMark& operator=(const PendingMark&) = delete;
};

Routine DelayedStart(Request r, std::string group, std::string variation, float delay) {
    r.group = group;
    r.variation = variation;
    PendingMark mark;
    co_await WaitSeconds{delay};
    Start(r);
}

bool Play(Request r, float delay) {
    if (!FindGroup(r.group, true)) return false;
    if (delay > 0.0f && Engine::Exists()) {
        Engine::Get().scheduler.Start(DelayedStart(r, std::string(r.group), std::string(r.variation), delay));
    } else {
        Start(r);
    }
    return true;
}

}  // namespace

// ---- registration ----
void AudioManager::RegisterSoundGroup(std::string name, std::vector<AudioClip> variations, float volume, float pitch) {
    auto& s = S();
    for (auto& c : variations) {
        c.id = s.nextClipId++;
        if (c.name.empty()) c.name = name;
        if (!c.pending) s.backend->Prepare(c, pitch);
    }
    SoundGroup g{name, std::move(variations), volume, pitch};
    s.groups.insert_or_assign(std::move(name), std::move(g));
}

bool AudioManager::HasSoundGroup(std::string_view name) { return FindGroup(name, false) != nullptr; }

std::vector<std::string> AudioManager::SoundGroupNames() {
    std::vector<std::string> out;
    for (auto& [name, g] : S().groups) out.push_back(name);
    return out;
}

void AudioManager::RegisterPlaylist(std::string name, std::vector<AudioClip> songs, float volume) {
    auto& s = S();
    float pitch = 1.0f;
    if (auto it = s.playlists.find(name); it != s.playlists.end()) pitch = it->second.pitch;
    for (auto& c : songs) {
        c.id = s.nextClipId++;
        if (c.pending) continue;
        c.KeepAs16Bit();
        s.backend->Prepare(c, pitch);
    }
    Playlist p{name, std::move(songs), volume, pitch};
    s.playlists.insert_or_assign(std::move(name), std::move(p));
}

bool AudioManager::SongReady(std::string_view playlist, size_t index, bool wait) {
    auto& s = S();
    auto it = s.playlists.find(playlist);
    if (it == s.playlists.end() || index >= it->second.songs.size()) return true;  // nothing to wait for
    AudioClip& c = it->second.songs[index];
    if (!c.pending) return true;
    if (!wait && !c.pending->Ready()) return false;
    TakeSamples(c, it->second.pitch, true);
    return true;
}

bool AudioManager::HasPlaylist(std::string_view name) { return S().playlists.count(name) > 0; }

const Playlist* AudioManager::FindPlaylist(std::string_view name) {
    auto& s = S();
    auto it = s.playlists.find(name);
    if (it != s.playlists.end()) return &it->second;
    LogOnce({"playlist:", name}, [&] { return "AudioManager: no playlist named '" + std::string(name) + "'"; });
    return nullptr;
}

// ---- sound effects ----
bool AudioManager::PlaySound(std::string_view group, float volume, std::optional<float> pitch, float delaySeconds,
                             std::string_view variation) {
    return Play(Request{group, variation, volume, pitch, false, Vector3(0)}, delaySeconds);
}

bool AudioManager::PlaySound3DAtTransform(std::string_view group, const Transform* at, float volume,
                                          std::optional<float> pitch, float delaySeconds, std::string_view variation) {
    // Without a transform the sound is heard where the listener is, like a 2-D sound.
    if (!at) return PlaySound(group, volume, pitch, delaySeconds, variation);
    return PlaySound3DAtPosition(group, at->position(), volume, pitch, delaySeconds, variation);
}

bool AudioManager::PlaySound3DAtPosition(std::string_view group, const Vector3& position, float volume,
                                         std::optional<float> pitch, float delaySeconds, std::string_view variation) {
    return Play(Request{group, variation, volume, pitch, true, position}, delaySeconds);
}

// ---- mute ----
void AudioManager::MuteEverything() {
    S().muted = true;
    S().backend->SetMuted(true);
}
void AudioManager::UnmuteEverything() {
    S().muted = false;
    S().backend->SetMuted(false);
}
bool AudioManager::IsMuted() { return S().muted; }

// ---- playlists ----
void AudioManager::ChangePlaylistPitch(std::string_view playlist, float pitch) {
    auto& s = S();
    auto it = s.playlists.find(playlist);
    if (it == s.playlists.end()) {
        FindPlaylist(playlist);  // logs it once
        return;
    }
    if (!(pitch > 0.0f)) return;  // a zero, negative or NaN pitch cannot play
    it->second.pitch = pitch;
    for (auto& c : it->second.songs) s.backend->Prepare(c, pitch);
}

float AudioManager::PlaylistPitch(std::string_view playlist) {
    auto it = S().playlists.find(playlist);
    return it == S().playlists.end() ? 1.0f : it->second.pitch;
}

// ---- 3-D ----
const Transform* AudioManager::Listener() {
    if (!Engine::Exists()) return nullptr;
    Engine& e = Engine::Get();
    if (auto* l = e.FindObjectOfType<AudioListener>()) return l->transform();
    if (auto* cam = e.FindWithTag("MainCamera")) return cam->transform();
    return nullptr;
}

// ---- device ----
void AudioManager::SetBackend(std::unique_ptr<AudioBackend> backend) {
    auto& s = S();
    if (s.musicOwner) s.musicOwner->ClearState();
    s.musicOwner = nullptr;
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    s.backend->SetMuted(s.muted);
    for (auto& [name, g] : s.groups)
        for (auto& c : g.clips) s.backend->Prepare(c, g.pitch);
    for (auto& [name, p] : s.playlists)
        for (auto& c : p.songs) s.backend->Prepare(c, p.pitch);
}

AudioBackend& AudioManager::Backend() { return *S().backend; }

void AudioManager::Shutdown() { SetBackend(nullptr); }

void AudioManager::Reset() {
    auto& s = S();
    if (s.musicOwner) s.musicOwner->ClearState();
    s.musicOwner = nullptr;
    s.backend = std::make_unique<NullAudioBackend>();
    s.groups.clear();
    s.playlists.clear();
    s.muted = false;
    ClearRecords();
    s.logged.clear();
    s.pending = 0;
    ++s.generation;
}

PlaylistController*& AudioManager::MusicOwner() { return S().musicOwner; }

// ---- what happened ----
const std::vector<PlayedSound>& AudioManager::History() {
    auto& s = S();
    if (s.copied != s.recorded) {
        s.historyCopy.clear();
        for (size_t i = 0; i < s.count; ++i) s.historyCopy.push_back(s.records[(s.oldest + i) % s.records.size()]);
        s.copied = s.recorded;
    }
    return s.historyCopy;
}

size_t AudioManager::PlayCount(std::string_view group) {
    auto& s = S();
    size_t n = 0;
    for (size_t i = 0; i < s.count; ++i) n += s.records[(s.oldest + i) % s.records.size()].group == group;
    return n;
}

void AudioManager::ClearHistory() { ClearRecords(); }

size_t AudioManager::PendingCount() { return S().pending; }

}  // namespace engine
