#include "engine/audio/playlist_controller.hpp"

#include "engine/audio/audio_manager.hpp"
#include "engine/core/time.hpp"

namespace engine {

bool PlaylistController::IsSongPlaying(std::string_view songName) const {
    return IsPlaying() && songName_ == songName;
}

void PlaylistController::StartPlaylist(std::string_view name) {
    const Playlist* p = AudioManager::FindPlaylist(name);
    if (!p) return;
    playlistName = p->name;
    PlaySong(0);
}

void PlaylistController::PlaySong(size_t index) {
    const Playlist* p = AudioManager::FindPlaylist(playlistName);
    if (!p || p->songs.empty()) return;
    index %= p->songs.size();
    PlaylistController*& owner = AudioManager::MusicOwner();
    if (owner && owner != this) owner->ClearState();  // the music voice has one song at a time
    owner = this;
    const AudioClip& song = p->songs[index];
    playing_ = true;
    paused_ = false;
    songIndex_ = index;
    songName_ = song.name;
    songPitch_ = p->pitch;
    songPosition_ = 0;
    // A song still being made starts from OnTick once it is done.
    waiting_ = !AudioManager::SongReady(playlistName, index);
    if (waiting_) return;
    // A single song loops on the device without a gap; longer playlists move on from OnTick.
    AudioManager::Backend().PlayMusic(song, songPitch_, p->volume, p->songs.size() == 1);
}

void PlaylistController::StopPlaylist() {
    if (AudioManager::MusicOwner() == this) {
        AudioManager::Backend().StopMusic();
        AudioManager::MusicOwner() = nullptr;
    }
    ClearState();
}

void PlaylistController::ClearState() {
    playing_ = false;
    paused_ = false;
    waiting_ = false;
    songName_.clear();
    songPosition_ = 0;
}

void PlaylistController::PausePlaylist() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (AudioManager::MusicOwner() == this) AudioManager::Backend().PauseMusic();
}

void PlaylistController::UnpausePlaylist() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (AudioManager::MusicOwner() == this) AudioManager::Backend().ResumeMusic();
}

void PlaylistController::RestartPlaylist() {
    if (playlistName.empty()) return;
    PlaySong(0);
}

void PlaylistController::OnCreate() { ready_ = true; }

void PlaylistController::OnTick() {
    if (!IsPlaying() || AudioManager::MusicOwner() != this) return;
    if (waiting_) {
        if (!AudioManager::SongReady(playlistName, songIndex_)) return;
        waiting_ = false;
        const Playlist* p = AudioManager::FindPlaylist(playlistName);
        if (!p || songIndex_ >= p->songs.size()) return;
        AudioManager::Backend().PlayMusic(p->songs[songIndex_], songPitch_, p->volume, p->songs.size() == 1);
        return;
    }
    const Playlist* p = AudioManager::FindPlaylist(playlistName);
    if (!p || p->songs.size() < 2 || songIndex_ >= p->songs.size()) return;
    // The song's clip advances at its pitch in real time: pauses of the game do not hold the music.
    songPosition_ += static_cast<double>(Time::unscaledDeltaTime()) * songPitch_;
    if (songPosition_ >= p->songs[songIndex_].Duration()) PlaySong(songIndex_ + 1);
}

void PlaylistController::OnRemove() {
    StopPlaylist();
    ready_ = false;
}

}  // namespace engine
