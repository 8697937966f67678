#pragma once
// The sample scenes' pooled pieces: taken out with a haptic, they count 3 seconds of scaled time
// and return themselves with the Miss sound. The board's panels only play the haptic.
#include "core/mrv_base_pool_object_controller.hpp"
#include "engine/core/routine.hpp"

namespace morvane {

class SamplePoolObjectController : public MRVBasePoolObjectController {
public:
    static constexpr float COUNT_DOWN_TIME = 3.0f;

    // The running countdown; disposed when the object goes back to the pool.
    engine::Subscription CountDownSubscription;

protected:
    void OnBegin() override { MRVBasePoolObjectController::OnBegin(); }
    void OnTick() override { MRVBasePoolObjectController::OnTick(); }
    void OnSpawned() override;
    void OnDespawned() override;

private:
    engine::Routine CountDown();
};

class SamplePoolPanelObjectController : public MRVBasePoolObjectController {
protected:
    void OnBegin() override { MRVBasePoolObjectController::OnBegin(); }
    void OnTick() override { MRVBasePoolObjectController::OnTick(); }
    void OnSpawned() override;
};

}  // namespace morvane
