/*
 * Gives scene controllers their shared behaviour, mostly by forwarding to the manager or the
 * advertisement controller and doing nothing when the lookup finds none. Creation and begin both
 * register the controller as the manager's current one, and each tick checks for the back key. The
 * ticker routine and PressInformation share currentInfo: the routine sets it and the press opens
 * its address.
 */
#include "core/mrv_base_scene_controller.hpp"

#include "core/imrv_ads_controller.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/graphic.hpp"

namespace morvane {

void MRVBaseSceneController::OnCreate() {
    try {
        if (MRVGameManager* m = MRVGameManager::Instance()) m->currentSceneController = this;
    } catch (...) {
        // Without a manager the controller stays unregistered.
    }
}

void MRVBaseSceneController::OnBegin() {
    // Registers again, since another controller may have taken the place after OnCreate, or no
    // manager was found then.
    if (MRVGameManager* m = MRVGameManager::Instance()) m->currentSceneController = this;
}

void MRVBaseSceneController::OnTick() {
    if (MRVGameManager::IsAndroid() && engine::Input::GetKeyDown(engine::Key::Back)) PressAndroidBackButton();
}

void MRVBaseSceneController::PressAndroidBackButton() {
    MRVGameManager* m = MRVGameManager::Instance();
    if (!m) return;
    if (m->gameStatus() == AppGameStatus::PAUSE) {
        // A game that is already paused passes no callback, so this dialog does not reset the time
        // scale.
        m->ShowAppExitDialog(nullptr);
    } else {
        // The callback may run after this controller is gone, so it holds a Ref that is checked,
        // not a raw this.
        engine::Ref<MRVBaseSceneController> self(this);
        m->ShowAppExitDialog([self] {
            if (auto* c = self.Get()) c->ResetTimeScale();
        });
    }
}

void MRVBaseSceneController::ResetTimeScale() { engine::Time::SetTimeScale(1); }

void MRVBaseSceneController::ShowLeadersBoard() { MRVGameManager::ShowLeaderboardUI(); }
void MRVBaseSceneController::ShowAchievements() { MRVGameManager::ShowAchievementsUI(); }

void MRVBaseSceneController::RequestReview() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->requestReviewWrapper();
}
void MRVBaseSceneController::CaptureAndShareResult() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->CaptureAndShareResult();
}
void MRVBaseSceneController::OpenPrivacyPolicyPage() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->OpenPrivacyPolicyPage();
}
void MRVBaseSceneController::ShowInterstitial() {
    if (auto* ads = IMRVAdsController::Registered()) ads->ShowInterstitial();
}
void MRVBaseSceneController::ShowReward() {
    if (auto* ads = IMRVAdsController::Registered()) ads->ShowReward();
}

void MRVBaseSceneController::PressInformation() {
    if (!currentInfo) return;
    if (MRVGameManager* m = MRVGameManager::Instance()) m->OpenURL(currentInfo->url);
}

engine::Routine MRVBaseSceneController::DisplayInformations() {
    // Starting at -1 makes the first step land on item 0. Three items run 0, 1, 2, 0; if the list
    // shrinks to two while the index is 2, the test 2 < 1 fails and it restarts at 0.
    int index = -1;
    for (;;) {
        const auto& items = MRVGameManager::informations();
        if (items && !items->empty()) {
            const int count = static_cast<int>(items->size());
            if (index < count - 1) ++index;
            else index = 0;
            currentInfo = (*items)[static_cast<size_t>(index)];
            if (auto* label = infomationMessageText.Get()) label->SetText(currentInfo->message);
        }
        co_await engine::WaitSeconds{INFORMATION_INTERVAL};
    }
}

}  // namespace morvane
