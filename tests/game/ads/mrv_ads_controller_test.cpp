// The advertisement controller over the scripted local network: start-up requests, interstitial
// rates and demo mode, the rewarded video's outcome at resume, the one pending retry, and the
// network's events arriving on its own thread while the main thread steps.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/ad_cards.hpp"
#include "engine/core/application.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "game/ads/ads_test_support.hpp"

namespace {

using engine::AdFill;
using engine::AdFormat;
using morvane::MRVAdsController;

class AdsController : public ads_test::AdsTest {};

bool Reachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

TEST_F(AdsController, StartUpRequestsTheThreeFormatsAndTheyLoad) {
    StartAds();
    EXPECT_EQ(MRVAdsController::Instance(), ads);
    EXPECT_EQ(morvane::IMRVAdsController::Registered(), ads);
    EXPECT_EQ(net->LoadCount(AdFormat::Banner), 1);
    EXPECT_EQ(net->LoadCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(net->LoadCount(AdFormat::RewardedVideo), 1);
    EXPECT_FALSE(ads->isInterstitialReady());
    EXPECT_FALSE(ads->IsReadyReward());
    RunLoad();
    EXPECT_TRUE(ads->isInterstitialReady());
    EXPECT_TRUE(ads->IsReadyReward());
    EXPECT_TRUE(ads->IsReadyReward(1));
    EXPECT_TRUE(ads->IsReadyReward(0));
    EXPECT_TRUE(net->BannerVisible());
    EXPECT_TRUE(log.Contains("Interstitial ad content ready"));
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoLoaded event received"));
    EXPECT_TRUE(engine->Find("MRVAdsController/SafeArea/Banner") != nullptr);
}

TEST_F(AdsController, ASecondControllerFromALaterSceneRemovesItselfAndTheFirstKeepsItsAds) {
    StartAds();
    RunLoad();
    auto first = ads->interstitial();
    content::AddAdsController(*engine);
    Run(2);
    EXPECT_EQ(engine->FindObjectsOfType<MRVAdsController>().size(), 1u);
    EXPECT_EQ(engine->FindObjectsOfType<content::AdCardsView>().size(), 1u);
    EXPECT_EQ(MRVAdsController::Instance(), ads);
    EXPECT_EQ(ads->interstitial(), first);
    EXPECT_TRUE(ads->IsReadyReward());
    EXPECT_EQ(net->LoadCount(AdFormat::Banner), 1);
}

// With the interstitial loaded again after every close, the rate decides how many of the calls
// show one: every call at 0 and 1.
TEST_F(AdsController, RatesZeroAndOneShowAnInterstitialEveryTime) {
    StartAds();
    RunLoad();
    for (int rate : {0, 1}) {
        manager->SetInterstitialRate(rate);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(ads->isInterstitialReady()) << rate;
            log.Clear();
            ads->ShowInterstitial();
            EXPECT_TRUE(log.Contains("Interstitial ad show")) << rate;
            EXPECT_FALSE(ads->isInterstitialReady());
            Run(1);
            EXPECT_EQ(net->CurrentShowing().format, AdFormat::Interstitial) << rate;
            net->CloseShowing();
            Run(2);
            EXPECT_TRUE(log.Contains("Interstitial Ad was closed"));
            RunLoad();  // the replacement requested at close
        }
    }
    EXPECT_EQ(net->LoadCount(AdFormat::Interstitial), 7);
}

TEST_F(AdsController, RateThreeGoesOnAboutOnceInThreeCalls) {
    StartAds();
    RunLoad();
    manager->SetInterstitialRate(3);
    log.Clear();
    constexpr int CALLS = 600;
    for (int i = 0; i < CALLS; ++i) ads->ShowInterstitial();
    const size_t passed = log.Count("Interstitial ad show") + log.Count("Interstitial ad is not ready");
    EXPECT_GT(passed, 160u);  // 200 expected; far outside chance either way
    EXPECT_LT(passed, 240u);
    EXPECT_EQ(log.Count("Interstitial ad show"), 1u);  // only the first pass found it loaded
}

TEST_F(AdsController, DemoModeShowsNoInterstitialDrawsNothingAndHasNoBanner) {
    manager->SetIsDemoMode(true);
    StartAds();
    RunLoad();
    EXPECT_EQ(net->LoadCount(AdFormat::Banner), 0);
    EXPECT_FALSE(net->BannerVisible());
    EXPECT_TRUE(ads->isInterstitialReady());  // still requested and loaded
    engine::Random::InitState(99);
    const uint32_t expected = engine::Random::NextU32();
    engine::Random::InitState(99);
    ads->ShowInterstitial();
    EXPECT_EQ(engine::Random::NextU32(), expected);
    EXPECT_TRUE(ads->isInterstitialReady());
    EXPECT_FALSE(net->IsShowing());
}

TEST_F(AdsController, AnInterstitialNotReadyIsRequestedAgainAndNothingIsShown) {
    net->SetFill(AdFormat::Interstitial, AdFill::NoFill);
    StartAds();
    RunLoad();
    EXPECT_TRUE(log.Contains("Interstitial is failed to load"));
    EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_EQ(net->LoadCount(AdFormat::Interstitial), 1);  // no retry from the failure
    net->SetFill(AdFormat::Interstitial, AdFill::Fill);
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains("Interstitial ad is not ready"));
    EXPECT_EQ(net->LoadCount(AdFormat::Interstitial), 2);
    Run(1);
    EXPECT_FALSE(net->IsShowing());
    EXPECT_FALSE(ads->isInterstitialReady());
    RunLoad();
    EXPECT_TRUE(ads->isInterstitialReady());
}

TEST_F(AdsController, AWatchedVideoGivesTheBonusAtResumeOnceAndAnotherIsRequested) {
    StartAds();
    RunLoad();
    ads->ShowReward();
    Run(1);
    EXPECT_EQ(net->CurrentShowing().format, AdFormat::RewardedVideo);
    EXPECT_TRUE(music->IsPaused());  // the application was reported paused
    EXPECT_FALSE(ads->IsReadyReward());
    Run(5 * 60 + 2);
    EXPECT_TRUE(MRVAdsController::isAdRewardComplete);
    EXPECT_TRUE(scene->outcomes.empty());  // nothing before the resume
    net->CloseShowing();
    Run(3);
    EXPECT_EQ(scene->outcomes, "bonus;");
    EXPECT_FALSE(music->IsPaused());
    EXPECT_FALSE(MRVAdsController::didRewardComplete);
    EXPECT_TRUE(MRVAdsController::isRewardRequestNow);  // the retry for the next video
    engine->SetAppPaused(true);
    engine->SetAppPaused(false);
    EXPECT_EQ(scene->outcomes, "bonus;");  // never twice
    Run(10 * 60 + 2);
    EXPECT_EQ(net->LoadCount(AdFormat::RewardedVideo), Reachable() ? 2 : 1);
    EXPECT_FALSE(MRVAdsController::isAdRewardComplete || !Reachable());
}

TEST_F(AdsController, AVideoClosedBeforeTheCountdownEndsIsCancelled) {
    StartAds();
    RunLoad();
    manager->AppReward();  // the status REWARD, then the video
    EXPECT_EQ(manager->gameStatus(), morvane::AppGameStatus::REWARD);
    Run(2 * 60);
    net->CloseShowing();
    Run(3);
    EXPECT_EQ(scene->outcomes, "cancel;");
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoClosed Calceled Reward"));
    EXPECT_FALSE(MRVAdsController::isAdRewardComplete);
}

TEST_F(AdsController, BothOutcomesAtOneResumeGiveTheBonusFirst) {
    StartAds();
    MRVAdsController::didRewardComplete = true;
    MRVAdsController::didRewardCancel = true;
    engine->SetAppPaused(false);
    EXPECT_EQ(scene->outcomes, "bonus;cancel;");
    EXPECT_FALSE(MRVAdsController::didRewardComplete);
    EXPECT_FALSE(MRVAdsController::didRewardCancel);
}

TEST_F(AdsController, AFailedVideoIsRetriedOnceAtATimeAfterTenSecondsOfScaledTime) {
    net->SetFill(AdFormat::RewardedVideo, AdFill::NoFill);
    StartAds();
    RunLoad();
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    net->SetFill(AdFormat::RewardedVideo, AdFill::Fill);
    // The game scene asks through the registered interface.
    morvane::IMRVAdsController* api = morvane::IMRVAdsController::Registered();
    ASSERT_EQ(api, ads);
    EXPECT_FALSE(api->IsReadyReward());
    EXPECT_FALSE(api->IsReadyReward(1));
    api->RequestRewardBasedVideoIfNotLoaded();
    Run(60);
    api->RequestRewardBasedVideoIfNotLoaded();  // dropped: one is pending
    engine->SetAppPaused(false);                // a resume asks too: dropped as well
    engine::Time::SetTimeScale(0);
    Run(20 * 60);  // the wait stands still
    EXPECT_EQ(net->LoadCount(AdFormat::RewardedVideo), 1);
    engine::Time::SetTimeScale(1);
    Run(9 * 60 + 2);
    EXPECT_FALSE(MRVAdsController::isRewardRequestNow);
    const int retried = Reachable() ? 2 : 1;
    EXPECT_EQ(net->LoadCount(AdFormat::RewardedVideo), retried);
    Run(12 * 60);
    EXPECT_EQ(net->LoadCount(AdFormat::RewardedVideo), retried);
    RunLoad();
    EXPECT_EQ(api->IsReadyReward(), Reachable());
}

TEST_F(AdsController, ALoadThatNeverAnswersLeavesNothingToShowOrGrant) {
    net->SetFill(AdFill::NoAnswer);
    StartAds();
    Run(30 * 60);
    EXPECT_FALSE(ads->IsReadyReward());
    EXPECT_FALSE(net->BannerVisible());
    ads->ShowReward();
    ads->ShowInterstitial();  // not ready: asks again, shows nothing
    Run(2);
    EXPECT_FALSE(net->IsShowing());
    EXPECT_TRUE(scene->outcomes.empty());
}

TEST_F(AdsController, AShowWhileAnotherIsUpIsRefusedWithOneWarning) {
    StartAds();
    RunLoad();
    ads->ShowInterstitial();
    log.Clear();
    ads->ShowReward();
    EXPECT_EQ(log.Count("Another advertisement is on the screen"), 1u);
    EXPECT_TRUE(ads->IsReadyReward());  // still loaded for later
    Run(2);
    net->CloseShowing();
    Run(3);
    EXPECT_TRUE(scene->outcomes.empty());
    net->CloseShowing();  // nothing up any more
    EXPECT_EQ(log.Count("No advertisement is on the screen to close"), 1u);
}

TEST_F(AdsController, EventsAfterTheControllerIsGoneReachNoOne) {
    StartAds();
    engine->Destroy(ads->gameObject());
    Run(1);
    EXPECT_EQ(morvane::IMRVAdsController::Registered(), nullptr);
    log.Clear();
    RunLoad();  // the three answers arrive with no one listening
    EXPECT_FALSE(log.Contains("HandleRewardBasedVideoLoaded event received"));
    EXPECT_FALSE(log.Contains("Interstitial ad content ready"));
    EXPECT_FALSE(MRVAdsController::isRewardRequestNow);
}

// The network's thread delivers while the main thread steps, shows and closes; run under the
// sanitizers, this is where a data race or a handler after its controller would show.
TEST_F(AdsController, EventsFromTheNetworkThreadWhileTheMainThreadSteps) {
    net->SetLoadDelay(0);
    net->SetRewardCountdown(0.1f);
    StartAds();
    int videos = 0, interstitials = 0;
    // The video's countdown runs in real time on the network's thread, so the loop runs on the
    // wall clock (a loaded machine steps slower) rather than for a fixed number of frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int frame = 0; (videos < 4 || interstitials < 4) && std::chrono::steady_clock::now() < deadline;
         ++frame) {
        Step(1);  // no waiting for the network's thread
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!net->IsShowing()) {
            if (ads->IsReadyReward()) {
                ads->ShowReward();
                ++videos;
            } else if (ads->isInterstitialReady()) {
                ads->ShowInterstitial();
                ++interstitials;
            }
        } else if (frame % 3 == 0) {
            net->CloseShowing();
        }
    }
    if (net->IsShowing()) net->CloseShowing();
    Run(3);
    EXPECT_GE(videos, 3);
    EXPECT_GE(interstitials, 3);
    // Every video closed gave exactly one outcome.
    const std::string& o = scene->outcomes;
    size_t outcomes = 0;
    for (size_t p = 0; (p = o.find(';', p)) != std::string::npos; ++p) ++outcomes;
    EXPECT_EQ(outcomes, static_cast<size_t>(videos));
}

TEST_F(AdsController, TheCardsShowTheCountdownAndTheirButtonCloses) {
    StartAds();
    RunLoad();
    auto* view = engine->FindObjectOfType<content::AdCardsView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->banner->activeSelf());
    ads->ShowReward();
    Run(2);
    EXPECT_TRUE(view->videoCard->activeSelf());
    EXPECT_EQ(view->countdownText->text(), "Reward in 5 s");
    EXPECT_EQ(view->videoCloseText->text(), "Skip");
    Run(5 * 60);
    EXPECT_EQ(view->countdownText->text(), "Reward earned!");
    EXPECT_EQ(view->videoCloseText->text(), "Close");
    view->videoCard->transform()->Find("Window/CloseButton")->gameObject()->GetComponent<engine::ui::Button>()->Click();
    Run(3);
    EXPECT_FALSE(view->videoCard->activeSelf());
    EXPECT_EQ(scene->outcomes, "bonus;");
    ads->ShowInterstitial();
    Run(1);
    EXPECT_TRUE(view->interstitialCard->activeSelf());
    view->interstitialCard->transform()->Find("Window/CloseButton")->gameObject()->GetComponent<engine::ui::Button>()->Click();
    Run(2);
    EXPECT_FALSE(view->interstitialCard->activeSelf());
}

}  // namespace
