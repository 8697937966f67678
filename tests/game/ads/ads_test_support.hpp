#pragma once
// A started manager with a scripted local ad network and the advertisement controller of the
// first scene (its cards included), and a scene controller that records the outcomes in order.
#include <string>

#include "ads/mrv_ads_controller.hpp"
#include "engine/services/ad_network.hpp"
#include "game/core/manager_test_support.hpp"

namespace ads_test {

class RecordingSceneController : public morvane::MRVBaseSceneController {
public:
    void PresentRewardBonus() override { outcomes += "bonus;"; }
    void CancelRewardMovie() override { outcomes += "cancel;"; }
    void DoPause() override {}
    std::string outcomes;
};

class AdsTest : public manager_test::ManagerTest {
protected:
    AdsTest();
    ~AdsTest() override;

    // Creates the controller (with its cards) and runs its first frame; loads then answer after 1 s.
    void StartAds();
    // Frames of 1/60 s, each followed by the delivery of the events it raised.
    void Run(int frames);
    // Frames until a load that was just asked for has been answered.
    void RunLoad() { Run(65); }

    engine::LocalAdNetwork* net = nullptr;
    morvane::MRVAdsController* ads = nullptr;
    RecordingSceneController* scene = nullptr;
};

}  // namespace ads_test
