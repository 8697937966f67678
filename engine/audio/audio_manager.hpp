#pragma once
// The audio manager: sound groups and music playlists registered by name, played by name.
//
//   AudioManager::RegisterSoundGroup("Jump", {clip});
//   AudioManager::PlaySound("Jump");                        // 2-D, at once
//   AudioManager::PlaySound("Jump", 1.0f, std::nullopt, 0.5f);  // after 0.5 s of game time
//   AudioManager::PlaySound3DAtTransform("Jump", enemy->transform());
//
// Delays run in scaled game time (they stand still at time scale 0, like the game they belong
// to). A name that was never registered plays nothing and is logged once. Without a device
// (the null backend: batch mode, tests) everything is kept as if it played, silently.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Transform;
class PlaylistController;

// One sound that was started (kept for tests and for the batch mode's log).
struct PlayedSound {
    std::string group;
    std::string variation;  // the clip's name
    float volume = 1;       // the caller's volume times the group's
    float pitch = 1;
    float leftGain = 1;     // what reached each ear, after panning and distance
    float rightGain = 1;
    bool is3D = false;
    Vector3 position{0};
};

struct Playlist {
    std::string name;
    std::vector<AudioClip> songs;
    float volume = 1;
    float pitch = 1;
};

class AudioManager {
public:
    // ---- registration ----
    // A group of one or more variations; a play without a variation name picks one at random.
    static void RegisterSoundGroup(std::string name, std::vector<AudioClip> variations, float volume = 1.0f,
                                   float pitch = 1.0f);
    static bool HasSoundGroup(std::string_view name);
    static std::vector<std::string> SoundGroupNames();
    // A playlist of songs played in order, the last one followed by the first again; each song
    // carries its clip's name.
    static void RegisterPlaylist(std::string name, std::vector<AudioClip> songs, float volume = 1.0f);
    static bool HasPlaylist(std::string_view name);
    // Null for an unknown name (and then logged once).
    static const Playlist* FindPlaylist(std::string_view name);
    // Whether a song's samples are there to play: true unless they are still being made on
    // another thread (wait: until they are). Once true they are taken into the clip.
    static bool SongReady(std::string_view playlist, size_t index, bool wait = false);

    // ---- sound effects ----
    // 2-D: the same in both ears. pitch empty: the group's own pitch. Returns whether the group exists.
    static bool PlaySound(std::string_view group, float volume = 1.0f, std::optional<float> pitch = std::nullopt,
                          float delaySeconds = 0.0f, std::string_view variation = {});
    // 3-D at the transform's position at the time of the call, panned and attenuated relative to
    // the listener (see Listener()). The caller gets no handle.
    static bool PlaySound3DAtTransform(std::string_view group, const Transform* at, float volume = 1.0f,
                                       std::optional<float> pitch = std::nullopt, float delaySeconds = 0.0f,
                                       std::string_view variation = {});
    static bool PlaySound3DAtPosition(std::string_view group, const Vector3& position, float volume = 1.0f,
                                      std::optional<float> pitch = std::nullopt, float delaySeconds = 0.0f,
                                      std::string_view variation = {});

    // ---- mute ----
    // Silences everything, music included; nothing stops, so unmuting resumes where it is.
    static void MuteEverything();
    static void UnmuteEverything();
    static bool IsMuted();

    // ---- playlists ----
    // Sets the pitch that the playlist's songs start with (from the next start or restart).
    static void ChangePlaylistPitch(std::string_view playlist, float pitch);
    // 1 for an unknown playlist.
    static float PlaylistPitch(std::string_view playlist);

    // ---- 3-D ----
    // The listener: the first active AudioListener, else the object tagged "MainCamera", else none
    // (sounds then play as if heard from the origin facing +Z).
    static const Transform* Listener();
    // Full volume up to this distance, falling as MIN / distance beyond it, silent past the max.
    static constexpr float MIN_DISTANCE_3D = 15.0f;
    static constexpr float MAX_DISTANCE_3D = 100.0f;
    // How far a sound fully to one side leans into that ear (1 would leave the other ear silent).
    static constexpr float PAN_STRENGTH_3D = 0.8f;

    // ---- device ----
    // The manager starts with the null backend. Setting a backend keeps everything registered.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();
    // Releases the device (back to the null backend); call before the platform shuts down.
    static void Shutdown();
    // Forgets everything: groups, playlists, mute, history, names already logged; null backend.
    static void Reset();

    // ---- what happened ----
    static constexpr size_t HISTORY_LIMIT = 512;
    // Sounds started, oldest first (at most HISTORY_LIMIT): a copy brought up to date by each
    // call, so read it again after further sounds. Starting a sound copies nothing.
    static const std::vector<PlayedSound>& History();
    static size_t PlayCount(std::string_view group);
    static void ClearHistory();
    // Delayed sounds still waiting.
    static size_t PendingCount();

private:
    friend class PlaylistController;
    // The controller whose song the music voice plays; only it may change that voice.
    static PlaylistController*& MusicOwner();
};

}  // namespace engine
