#pragma once
// The game's sounds, synthesized in code: one sound group per AppGameSound name and the music
// playlist "BGM", whose one song carries the name "BGM".
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {
class SceneObject;
class PlaylistController;
}  // namespace engine

namespace content {

struct GameSounds {
    std::vector<engine::AudioClip> effects;  // in AppGameSound order, each named after its enumerator
    engine::AudioClip bgm;                   // a seamless loop
};

// Synthesizes every sound anew.
GameSounds SynthesizeSounds();
// The sounds of this run, synthesized at the first call.
const GameSounds& Sounds();
// Registers every sound group and the "BGM" playlist with the audio manager. inBackground: the
// names at once, each effect made when first played and the music on a thread of its own,
// starting once made (the start waits for no synthesis).
void RegisterSounds(bool inBackground = false);

// The music plays softer than the effects.
constexpr float MUSIC_VOLUME = 0.45f;

// Adds the music playlist controller, set to play "BGM", to a scene object.
engine::PlaylistController* AddMusicController(engine::SceneObject* object);

// Each sound's synthesis, in the files that make them.
engine::AudioClip SynthesizeEffect(int index);  // index: an AppGameSound value
engine::AudioClip SynthesizeBgm();

}  // namespace content
