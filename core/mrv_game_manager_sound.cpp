// Sound effects, music, effect templates and haptics.
#include "core/mrv_game_manager.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/audio/playlist_controller.hpp"
#include "engine/core/scene_object.hpp"
#include "records/app_game_config.hpp"

namespace morvane {

// The switch is read when the sound is requested, so a delayed sound is decided on now and not
// when the delay ends.
void MRVGameManager::playSE(AppGameSound seNo, float delay) {
    if (!gameConfig_->isSeOn) return;
    engine::AudioManager::PlaySound(ToString(seNo), 1.0f, std::nullopt, delay);
}

void MRVGameManager::playSETransform(AppGameSound seNo, float delay, engine::Transform* tran) {
    if (!gameConfig_->isSeOn) return;
    engine::AudioManager::PlaySound3DAtTransform(ToString(seNo), tran, 1.0f, std::nullopt, delay);
}

// Safe to call on each scene change: a song that is already playing is left to run on, with its
// current pitch. With music switched off the call stops the playlist instead, which is how
// ChangeBgmSwitch silences it.
void MRVGameManager::playBGM(AppGameBGM seNo) {
    engine::PlaylistController* music = musicController.Get();
    if (!music || !music->ControllerIsReady()) return;
    if (!gameConfig_->isBgmOn) {
        music->StopPlaylist();
        return;
    }
    const std::string_view name = ToString(seNo);
    if (music->IsSongPlaying(name)) return;
    // changeBGMPitch may have left another pitch on the playlist, so a new song is put back to
    // normal speed before it starts.
    engine::AudioManager::ChangePlaylistPitch(music->PlaylistName(), 1.0f);
    music->StartPlaylist(name);
}

void MRVGameManager::stopBGM() {
    if (auto* music = musicController.Get(); music && music->ControllerIsReady()) music->StopPlaylist();
}

void MRVGameManager::pauseBGM() {
    if (auto* music = musicController.Get(); music && music->ControllerIsReady()) music->PausePlaylist();
}

void MRVGameManager::unpauseBGM() {
    if (auto* music = musicController.Get(); music && music->ControllerIsReady()) music->UnpausePlaylist();
}

// The pitch is set even with music switched off, but the restart is skipped then, as it would make
// the music audible.
void MRVGameManager::changeBGMPitch(float pitch) {
    engine::PlaylistController* music = musicController.Get();
    if (!music || !music->ControllerIsReady()) return;
    engine::AudioManager::ChangePlaylistPitch(music->PlaylistName(), pitch);
    if (gameConfig_->isBgmOn) music->RestartPlaylist();
}

// An index outside the list falls back to the first template: with 3 templates both 3 and -1 give
// number 0. The result is null for an empty list, and callers also have to expect null from a
// reference that no longer holds an object.
engine::SceneObject* MRVGameManager::GetParticleTemplate(int index) const {
    if (_particleTemplates.empty()) return nullptr;
    if (index >= 0 && static_cast<size_t>(index) < _particleTemplates.size()) return _particleTemplates[index].Get();
    return _particleTemplates[0].Get();
}

// The Android target has no haptic feedback; neither has the desktop.
void MRVGameManager::TapTic(HapticKind /*type*/) {}

}  // namespace morvane
