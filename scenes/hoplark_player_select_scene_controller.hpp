#pragma once
// The character-select scene's controller: registers with the manager and leads back to the game scene.
#include "core/mrv_base_scene_controller.hpp"

namespace morvane {

class HoplarkPlayerSelectSceneController : public MRVBaseSceneController {
public:
    void OnBegin() override;
    void OnTick() override;
    void PresentRewardBonus() override {}
    void CancelRewardMovie() override {}
    void DoPause() override;
    void PressMoveGameScene();
};

}  // namespace morvane
