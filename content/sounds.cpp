#include "content/sounds.hpp"

#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "content/sounds_synth.hpp"
#include "core/app_types.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/audio/pending_samples.hpp"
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

namespace {
// The thread that makes the sounds registered in the background; joined at exit.
struct SoundMaker {
    std::thread thread;
    ~SoundMaker() {
        if (thread.joinable()) thread.join();
    }
};
SoundMaker& Maker() {
    static SoundMaker m;
    return m;
}

// A clip whose samples come later.
engine::AudioClip Pending(std::string name, std::shared_ptr<engine::PendingSamples> samples) {
    engine::AudioClip c;
    c.name = std::move(name);
    c.sampleRate = synth::RATE;
    c.pending = std::move(samples);
    return c;
}
}  // namespace

void RegisterSounds(bool inBackground) {
    if (inBackground) {
        // Each effect is made when first played (a fraction of a millisecond each): most are
        // not heard for a while, and some never in a session.
        for (int i = 0; i < morvane::APP_GAME_SOUND_COUNT; ++i) {
            const std::string name(morvane::ToString(static_cast<morvane::AppGameSound>(i)));
            engine::AudioManager::RegisterSoundGroup(
                name, {Pending(name, std::make_shared<engine::PendingSamples>([i] { return SynthesizeEffect(i).samples; }))});
        }
        // The music starts with the first scene: made on a thread of its own, it begins once done.
        auto bgm = std::make_shared<engine::PendingSamples>();
        const std::string bgmName(morvane::ToString(morvane::AppGameBGM::BGM));
        engine::AudioManager::RegisterPlaylist(bgmName, {Pending(bgmName, bgm)}, MUSIC_VOLUME);
        SoundMaker& m = Maker();
        if (m.thread.joinable()) m.thread.join();
        m.thread = std::thread([bgm = std::move(bgm)] { bgm->Set(SynthesizeBgm().samples); });
        return;
    }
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
