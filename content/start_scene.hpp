#pragma once
// The start scene: the camera, the game manager with its music and dialogs, and a menu screen
// with the three settings toggle buttons.
#include "core/mrv_base_scene_controller.hpp"

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* START_SCENE = "StartScene";

// The start scene's controller: a pause asks the manager to pause; it has no rewards to give.
class StartSceneController : public morvane::MRVBaseSceneController {
public:
    void DoPause() override;
    void PresentRewardBonus() override {}
    void CancelRewardMovie() override {}
};

void BuildStartScene(engine::Engine& engine);

}  // namespace content
