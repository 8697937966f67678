#pragma once
// The framework's three sample scenes and their pool items: the menu (scores, sounds, resources,
// scene moves), the game scene (a dialog, faces from the pool) and the board scene (an 8 x 8
// board of pooled panels on which a press puts a piece).
namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* SAMPLE_POOL_CATEGORY = "Sample";

void BuildSampleMenuScene(engine::Engine& engine);
void BuildSampleGameScene(engine::Engine& engine);
void BuildSampleBoardGameScene(engine::Engine& engine);
// "SamplePoolGameObject", "SamplePoolBoardGameObject" and "Panel1", once per pool.
void RegisterSamplePoolItems();
void RegisterSampleScenes(engine::Engine& engine);

}  // namespace content
