/*
 * Connects the character-select scene to the manager: pausing and returning to the game both go
 * through it and do nothing without an instance, while begin and tick are left to the base class.
 */
#include "scenes/hoplark_player_select_scene_controller.hpp"

#include "core/mrv_game_manager.hpp"

namespace morvane {

void HoplarkPlayerSelectSceneController::OnBegin() { MRVBaseSceneController::OnBegin(); }
void HoplarkPlayerSelectSceneController::OnTick() { MRVBaseSceneController::OnTick(); }

void HoplarkPlayerSelectSceneController::DoPause() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->AppPause();
}

void HoplarkPlayerSelectSceneController::PressMoveGameScene() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->MoveScene(AppScene::HoplarkGameScene);
}

}  // namespace morvane
