/*
 * Sets up one level button from the player's records and turns its press into a challenge game.
 * InitButton picks the image and decides whether the button reacts, from the pending level, the
 * score list and the hearts. Press stores the button's level as the pending one and hands over to
 * the game scene's controller. Both rely on levelno, so a button reused from the pool needs
 * InitButton before it is pressed.
 */
#include "scenes/level_select_button_controller.hpp"

#include <string>

#include "core/mrv_game_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "records/app_global_score_info.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"

namespace morvane {

void LevelSelectButtonController::OnCreate() { button = GetComponent<engine::ui::Button>(); }

void LevelSelectButtonController::OnBegin() { MRVBasePoolObjectController::OnBegin(); }

void LevelSelectButtonController::InitButton(int32_t level) {
    levelno = level;
    if (auto* t = levelText.Get()) t->SetText(std::to_string(level));
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m || !m->hasRecords()) return;
    const AppGlobalScoreInfo& g = m->globalScoreInfo();
    engine::ui::SpritePtr image;
    bool interactable = false;
    // Demo mode opens every level and looks at neither scores nor hearts.
    if (m->isDemoMode()) {
        image = level == g.nextChallengeLevel ? currentImage : completeImage;
        interactable = true;
    } else {
        const auto& scores = g.levelScores;
        // Levels count from 1 and the list from 0, so level 5 reads index 4. Level 0, asked for as
        // the one before level 1, and levels past the end give null.
        const auto entry = [&](int32_t n) -> const LevelScore* {
            return n >= 1 && static_cast<size_t>(n) <= scores.size() ? &scores[static_cast<size_t>(n - 1)] : nullptr;
        };
        const LevelScore* own = entry(level);
        const LevelScore* before = entry(level - 1);
        if (level == g.nextChallengeLevel) {
            image = currentImage;
            interactable = true;
        } else if ((own && own->canPlay()) || level == 1 || (before && before->isComplete)) {
            // Completing a level opens the next: with level 4 complete, 5 is open even if it has
            // no entry of its own.
            image = completeImage;
            interactable = true;
        } else {
            image = lockImage;
        }
        // Without hearts the button keeps its image but cannot be pressed.
        if (g.heartCount == 0) interactable = false;
    }
    if (auto* i = buttonImage.Get()) i->SetSprite(std::move(image));
    if (auto* b = button.Get()) b->interactable = interactable;
}

void LevelSelectButtonController::Press() {
    // The scene is being replaced: its flow graph takes no more games.
    if (engine::SceneLoader::IsLoading()) {
        engine::Log::Warning("Level " + std::to_string(levelno) + " pressed while a scene loads; ignored");
        return;
    }
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m || !m->hasRecords()) return;
    // The level travels through the shared records, so it is written before the game is started.
    m->globalScoreInfo().nextChallengeLevel = levelno;
    // If another kind of scene is current, the cast gives null and only the stored level changes.
    if (auto* scene = dynamic_cast<HoplarkGameSceneController*>(m->currentSceneController.Get()))
        scene->PressChallengePlay();
}

}  // namespace morvane
