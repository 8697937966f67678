/*
 * Gives pooled sample pieces their haptics and a countdown that returns a piece to the pool by
 * itself, with the countdown's subscription tying it to one stay outside the pool.
 */
#include "samples/sample_pool_object_controller.hpp"

#include "core/mrv_game_manager.hpp"
#include "engine/core/engine.hpp"

namespace morvane {

void SamplePoolObjectController::OnSpawned() {
    MRVBasePoolObjectController::OnSpawned();
    // A free-standing stream: it goes on while the object is inactive, until the return disposes it.
    CountDownSubscription = engine::Subscription(gameObject()->engine().scheduler.Start(CountDown()));
    MRVGameManager::TapTic(HapticKind::Warning);
}

engine::Routine SamplePoolObjectController::CountDown() {
    co_await engine::WaitSeconds{COUNT_DOWN_TIME};
    if (MRVGameManager* m = MRVGameManager::Instance()) m->playSE(AppGameSound::Miss);
    RemoveObject();
    MRVGameManager::TapTic(HapticKind::LightImpact);
}

void SamplePoolObjectController::OnDespawned() {
    // A piece can come back before its time is up. Without this, the old countdown would go on and
    // remove the piece during its next use.
    CountDownSubscription.Dispose();
    MRVBasePoolObjectController::OnDespawned();
}

void SamplePoolPanelObjectController::OnSpawned() {
    MRVBasePoolObjectController::OnSpawned();
    MRVGameManager::TapTic(HapticKind::Warning);
}

}  // namespace morvane
