#pragma once
// The three sample scenes' controllers, each a subclass of the one before: the menu exercises the
// manager (scores, sounds, resources, scene moves), the game scene a dialog and the object pool,
// the board scene the 8 x 8 board helper.
#include "core/mrv_base_scene_controller.hpp"
#include "engine/core/ref.hpp"

namespace engine::ui {
class Text;
}

namespace morvane {

class SampleMenuSceneController : public MRVBaseSceneController {
public:
    static constexpr const char* VERSION_PREFIX = "Ver ";
    static constexpr const char* TEXT_RESOURCE = "Datafiles/FileReadTestText";
    static constexpr const char* BINARY_RESOURCE = "Datafiles/OthelloData/eval1000";

    engine::Ref<engine::ui::Text> versionText;

    void OnBegin() override;
    void OnTick() override { MRVBaseSceneController::OnTick(); }
    void PresentRewardBonus() override {}
    void CancelRewardMovie() override {}
    void DoPause() override;
    void PressAndroidBackButton() override { MRVBaseSceneController::PressAndroidBackButton(); }

    // ---- buttons ----
    void PressPostScore();
    void PressPlaySE();
    void PressReadFile();
    void PressRemoteConfig() {}
    virtual void PressMoveGameScene();
    void PressMoveBoardGameScene();
};

class SampleGameSceneController : public SampleMenuSceneController {
public:
    static constexpr const char* FACE_ITEM = "SamplePoolGameObject";

    // Replaces the menu's: no version text, no news, no second registration.
    void OnBegin() override {}

    void PressMoveGameScene() override;
    void PressDialog();
    virtual void PressSpwanFace();
};

class SampleBoardGameSceneController : public SampleGameSceneController {
public:
    static constexpr const char* PANEL_ITEM = "Panel1";
    static constexpr const char* PIECE_ITEM = "SamplePoolBoardGameObject";

    // The 64 board panels.
    void OnBegin() override;
    // The back key, then a piece on the cell under a pointer press.
    void OnTick() override;
    // PressMoveGameScene is the game scene's: back to the menu.
    void PressSpwanFace() override;
};

}  // namespace morvane
