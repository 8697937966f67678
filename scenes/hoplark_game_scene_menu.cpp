// The menu's buttons, the level-select grid with its hearts and heart refill, and the privacy
// policy's confirmation.
#include <string>

#include "core/mrv_game_manager.hpp"
#include "core/mrv_game_manager_text.hpp"
#include "core/scroll_rect_extension.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/effects/fragment_pool.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "records/app_global_score_info.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"
#include "scenes/hoplark_game_scene_play.hpp"
#include "scenes/level_select_button_controller.hpp"

namespace morvane {

using AutoLocalization::LocalizedTextKey;
using Event = HoplarkGameSceneController::SceneFlowEvent;

namespace {
// Rows of the level grid: five buttons each, 135 units apart, with 150 units of margin.
constexpr int LEVELS_PER_ROW = 5;
constexpr float LEVEL_ROW_HEIGHT = 135;
constexpr float LEVEL_GRID_MARGIN = 150;

// Levels are numbered from 1, so this count is also the highest level number.
int ChallengeCount() { return static_cast<int>(MRVGameManager::LevelDataList().size()); }
}  // namespace

// Chooses between a challenge and an arcade game. A nextChallengeLevel of -1 means that no
// challenge is pending. With 20 levels all completed it stays -1 and arcade starts; if the table
// grows to 25, it becomes 21 and the challenge goes on there.
void HoplarkGameSceneController::PressPlay() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m || !m->hasRecords()) return;
    AppGlobalScoreInfo& g = m->globalScoreInfo();
    const int count = ChallengeCount();
    // Levels added to the table after every earlier one was completed become playable.
    if (g.nextChallengeLevel == -1 && g.successChallengeLevel < count) g.nextChallengeLevel = g.successChallengeLevel + 1;
    // Having no hearts left does not block the button; the game falls back to arcade. The upper
    // bound covers a stored level that the table no longer reaches.
    const bool challenge = g.nextChallengeLevel != -1 && g.nextChallengeLevel <= count && g.heartCount != 0;
    // The mode is set before the event goes out, so that whatever GameStart sets off reads the new
    // mode.
    MRVGameManager::gameMode = challenge ? AppGameMode::CHALLENGE : AppGameMode::ARCADE;
    SendFlowEvent(Event::GameStart);
}

void HoplarkGameSceneController::PressShare() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->ShareResult();
}

// Fragments and pooled objects are put away first, before the manager is asked to change the
// scene.
void HoplarkGameSceneController::PressPlayerSelect() {
    engine::FragmentPool::Instance().Clear();
    engine::ObjectPool::Instance().DespawnAll();
    if (MRVGameManager* m = MRVGameManager::Instance()) m->MoveScene(AppScene::HoplarkPlayerSelectScene);
}

void HoplarkGameSceneController::PressShowSelectLevel() { ShowLevelSelect(true); }

// Refills the hearts by one of three ways: demo mode gives the bonus directly, a loaded video is
// played through the manager, and otherwise the bonus is given together with an interstitial.
void HoplarkGameSceneController::pressGetHeart() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m || !m->hasRecords()) return;
    if (m->isDemoMode()) {
        PresentRewardBonus();
    } else if (game_scene_play::IsReadyReward()) {
        m->AppReward();
    } else {
        PresentRewardBonus();
        ShowInterstitial();
    }
    // The hearts come back on the press, whatever the video's outcome.
    m->globalScoreInfo().heartCount = AppGlobalScoreInfo::MAX_HEART;
    ShowLevelSelect(false);
    // The grid is filled after the refill because InitButton reads heartCount and disables the
    // buttons while it is 0.
    ResetLevelListPosition();
}

// Sizes the panel, spawns one button for each level from the pool and scrolls to the pending
// level. Without the manager, its records or the panel it changes nothing.
void HoplarkGameSceneController::ResetLevelListPosition() {
    MRVGameManager* m = MRVGameManager::Instance();
    auto* panelObject = levelSelectButtonPanel.Get();
    if (!m || !m->hasRecords() || !panelObject) return;
    AppGlobalScoreInfo& g = m->globalScoreInfo();
    // The score list has to be built before the loop, since InitButton looks up each level's own
    // entry and the one before it.
    g.MakeLevelScoresList();
    auto* panel = panelObject->GetComponent<engine::ui::RectTransform>();
    // The division is in whole rows, and the margin is added after it: 10 levels give 2 * 135 +
    // 150 = 420, and so do 12.
    if (panel)
        panel->SetSizeWithCurrentAnchors(
            1, static_cast<float>(ChallengeCount() / LEVELS_PER_ROW) * LEVEL_ROW_HEIGHT + LEVEL_GRID_MARGIN);
    engine::ObjectPool& pool = engine::ObjectPool::Instance();
    engine::SceneObject* next = nullptr;
    for (int level = 1; level <= ChallengeCount(); ++level) {
        engine::Transform* t = pool.Spawn(POOL_LEVEL_BUTTON, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0),
                                          panelObject->transform());
        // A failed spawn ends the filling, so the levels from here on get no button; those already
        // placed stay.
        if (!t) break;
        if (auto* b = t->gameObject()->GetComponent<LevelSelectButtonController>()) b->InitButton(level);
        if (level == g.nextChallengeLevel) next = t->gameObject();
    }
    // With no pending level, or one that got no button, the list is not scrolled.
    if (!next) return;
    // The buttons take their places in the grid before the scroll reads them.
    if (auto* grid = panelObject->GetComponent<engine::ui::GridLayout>()) grid->Apply();
    auto* view = scrollView.Get();
    ScrollRectExtension::ScrollToBeTop(view ? view->GetComponent<engine::ui::ScrollRect>() : nullptr, next);
}

void HoplarkGameSceneController::OpenPrivacyPolicyPage() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m) return;
    // The answer may come after this controller is gone, so the callback holds a Ref and checks it
    // instead of capturing this. The other callback looks the manager up again for the same
    // reason.
    engine::Ref<HoplarkGameSceneController> self(this);
    m->ShowOkNgDialog(
        LocalizedText(LocalizedTextKey::AppTitle), LocalizedText(LocalizedTextKey::msgPrivacyPolicy),
        [] {
            if (MRVGameManager* live = MRVGameManager::Instance()) live->OpenPrivacyPolicyPage();
        },
        [self] {
            if (auto* c = self.Get()) c->ResetTimeScale();
        });
}

}  // namespace morvane
