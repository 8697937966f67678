/*
 * Shows one selectable character and lets a tap choose it. The choice lives in the manager's game
 * config: OnTap writes it there, and each model compares its own type with it on every tick. The
 * models therefore need no messages between them; the one chosen before drops its pose by itself.
 */
#include "scenes/player_select_controller.hpp"

#include "core/mrv_game_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/scene_object.hpp"
#include "records/app_game_config.hpp"
#include "records/app_global_score_info.hpp"

namespace morvane {

void PlayerSelectController::OnBegin() {
    animator = GetComponent<engine::Animator>();
    if (auto* a = animator.Get()) animationId_ = a->ParameterId(ANIMATION_KEY);
    MRVGameManager* m = MRVGameManager::Instance();
    const bool owned = m && m->hasRecords() && m->globalScoreInfo().havingCharacters.Contains(playerType);
    // Ownership is read only here, and missing records count as not owned, which hides the model.
    gameObject()->SetActive(owned);
}

void PlayerSelectController::OnTick() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m || !m->hasRecords()) return;
    const bool selected = playerType == m->gameConfig().playerType;
    if (auto* a = animator.Get())
        a->SetInteger(animationId_, selected ? ANIMATION_VICTORY : ANIMATION_IDLE);
    engine::Transform* t = transform();
    t->SetLocalScale(engine::Vector3(selected ? SELECTED_SCALE : UNSELECTED_SCALE));
    t->SetLocalEulerAngles({0, selected ? 180.0f : 0.0f, 0});
}

void PlayerSelectController::OnTap() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m || !m->hasRecords()) return;
    m->gameConfig().playerType = playerType;
    // Saved at once, so the choice does not depend on how the scene is left.
    m->gameConfig().saveData();
    m->playSE(AppGameSound::Pop);
}

}  // namespace morvane
