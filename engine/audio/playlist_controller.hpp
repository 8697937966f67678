#pragma once
// The music playlist controller: a scene component that plays one playlist's songs through the
// audio manager's music voice.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace engine {

class PlaylistController : public Component {
public:
    // The playlist it plays; scene data, replaced by StartPlaylist.
    std::string playlistName;

    // Ready from its creation until it is removed.
    bool ControllerIsReady() const { return ready_; }
    const std::string& PlaylistName() const { return playlistName; }
    // Whether the song playing (not paused, not stopped) carries that clip name.
    bool IsSongPlaying(std::string_view songName) const;
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    // The clip name of the current song; empty when stopped.
    const std::string& CurrentSongName() const { return songName_; }
    // The pitch the current song started with.
    float CurrentPitch() const { return songPitch_; }

    // Switches to the named playlist and plays its first song. An unknown name changes nothing.
    void StartPlaylist(std::string_view name);
    // Stops the whole playback.
    void StopPlaylist();
    void PausePlaylist();
    void UnpausePlaylist();
    // Plays the current playlist again from its first song, at the playlist's pitch.
    void RestartPlaylist();

    void OnCreate() override;
    void OnTick() override;
    void OnRemove() override;

private:
    friend class AudioManager;
    void PlaySong(size_t index);
    void ClearState();

    bool ready_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool waiting_ = false;  // the song's samples are still being made
    size_t songIndex_ = 0;
    std::string songName_;
    float songPitch_ = 1;
    double songPosition_ = 0;  // seconds of the song's clip played, for moving on to the next song
};

}  // namespace engine
