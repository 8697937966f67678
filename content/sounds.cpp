#include "content/sounds.hpp"

#include <string>

#include "core/app_types.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/audio/playlist_controller.hpp"
#include "engine/core/scene_object.hpp"

namespace content {

GameSounds SynthesizeSounds() {
    GameSounds s;
    s.effects.reserve(morvane::APP_GAME_SOUND_COUNT);
    for (int i = 0; i < morvane::APP_GAME_SOUND_COUNT; ++i) s.effects.push_back(SynthesizeEffect(i));
    s.bgm = SynthesizeBgm();
    return s;
}

const GameSounds& Sounds() {
    static const GameSounds sounds = SynthesizeSounds();
    return sounds;
}

void RegisterSounds() {
    const GameSounds& s = Sounds();
    for (const engine::AudioClip& clip : s.effects) engine::AudioManager::RegisterSoundGroup(clip.name, {clip});
    const std::string bgm(morvane::ToString(morvane::AppGameBGM::BGM));
    engine::AudioManager::RegisterPlaylist(bgm, {s.bgm}, MUSIC_VOLUME);
}

engine::PlaylistController* AddMusicController(engine::SceneObject* object) {
    auto* c = object->AddComponent<engine::PlaylistController>();
    c->playlistName = std::string(morvane::ToString(morvane::AppGameBGM::BGM));
    return c;
}

}  // namespace content
