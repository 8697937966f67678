/*
 * Sets up each advertisement test on a fresh local network: the constructor installs it and clears
 * the controller's static flags before the manager starts, StartAds later adds the controller, and
 * Run alternates single frames with waiting for the network.
 */
#include "game/ads/ads_test_support.hpp"

#include "content/ad_cards.hpp"
#include "engine/core/engine.hpp"

namespace ads_test {

AdsTest::AdsTest() {
    engine::AdNetwork::Reset();
    auto n = std::make_unique<engine::LocalAdNetwork>();
    // The raw pointer is taken before the move, which leaves n empty.
    net = n.get();
    engine::AdNetwork::Set(std::move(n));
    morvane::MRVAdsController::isAdRewardComplete = false;
    morvane::MRVAdsController::didRewardComplete = false;
    morvane::MRVAdsController::didRewardCancel = false;
    morvane::MRVAdsController::isRewardRequestNow = false;
    StartManager();
    engine::Engine::Batch batch(*engine);
    scene = engine->CreateObject("SceneController")->AddComponent<RecordingSceneController>();
}

AdsTest::~AdsTest() {
    engine.reset();  // the controller goes before the network it listens to
    engine::AdNetwork::Reset();
}

void AdsTest::StartAds() {
    engine::SceneObject* o = content::AddAdsController(*engine);
    ads = o->GetComponent<morvane::MRVAdsController>();
    Run(1);
}

void AdsTest::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step(1);
        net->WaitIdle();
    }
}

}  // namespace ads_test
