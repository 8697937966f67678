#pragma once
// The advertisement controller: one per run, kept across scene loads. It keeps a banner at the
// bottom of the screen, one interstitial and one rewarded video loaded, shows them by the remote
// rates, and hands a video's outcome to the current scene controller when the game resumes.
//
// The network raises its events on its own thread: the handlers only log and write the atomic
// flags (the interstitial's close also replaces the interstitial, under its lock); the outcome is
// acted on in OnAppPause on the main thread.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/imrv_ads_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/services/ad_network.hpp"

namespace morvane {

class MRVAdsController : public engine::Component, public IMRVAdsController {
public:
    // Seconds before a missing rewarded video is asked for again.
    static constexpr float REWARD_RETRY_WAIT = 10.0f;

    // The controller, found in the loaded scenes and cached; none (after the error line
    // "MRVAdsController Instance Error") when there is none.
    static MRVAdsController* Instance();

    // The current video's reward was earned / a video closed after its reward / a video closed
    // without it / a retry is pending. Written by the network's thread, read and cleared by the main one.
    static inline std::atomic<bool> isAdRewardComplete{false};
    static inline std::atomic<bool> didRewardComplete{false};
    static inline std::atomic<bool> didRewardCancel{false};
    static inline std::atomic<bool> isRewardRequestNow{false};

    ~MRVAdsController() override;

    void ShowInterstitial() override;
    void ShowReward() override;
    bool IsReadyReward() const override;
    bool IsReadyReward(int rate) const override;
    void RequestRewardBasedVideoIfNotLoaded() override;

    bool isInterstitialReady() const { return isInterstitialReady_; }
    // The interstitial currently loading, loaded or shown.
    std::shared_ptr<engine::InterstitialAd> interstitial() const;
    engine::RewardBasedVideoAd* rewardBasedVideo() const { return rewardBasedVideo_; }

    // ---- the network's events (its thread) ----
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed(const std::shared_ptr<engine::InterstitialAd>& sender);
    void HandleOnAdLeavingApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    void OnCreate() override;
    void OnBegin() override;
    void OnAppPause(bool paused) override;
    void OnRemove() override;

private:
    struct InterstitialSlot {
        std::shared_ptr<engine::InterstitialAd> ad;
        std::vector<engine::Connection> handlers;
    };

    std::string GetAdAppId() const;
    std::string GetAdBannerId() const;
    std::string GetAdInterstitialId() const;
    std::string GetAdRewardId() const;
    engine::AdRequest GetAdRequest() const { return engine::AdRequest{}; }
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void DoRewardEvent(bool pause);
    engine::Routine _waitConnectReward();

    static inline engine::Ref<MRVAdsController> mInstance;

    bool isInstance_ = false;
    std::string interstitialId_;
    std::atomic<bool> isInterstitialReady_{false};
    mutable std::mutex interstitialMutex_;
    InterstitialSlot interstitial_;
    engine::RewardBasedVideoAd* rewardBasedVideo_ = nullptr;
    std::vector<engine::Connection> videoHandlers_;
};

}  // namespace morvane
