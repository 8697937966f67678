#pragma once
// What the manager, the scene base and the game scene ask of the advertisement controller. The
// controller registers itself when it is created and withdraws when it goes.
namespace morvane {

class IMRVAdsController {
public:
    virtual ~IMRVAdsController() = default;
    virtual void ShowInterstitial() = 0;
    virtual void ShowReward() = 0;
    // A rewarded video is loaded.
    virtual bool IsReadyReward() const = 0;
    // A rewarded video is loaded and a draw with chance 1 in rate came up (the draw is always made).
    virtual bool IsReadyReward(int rate) const = 0;
    // Starts the delayed retry when no rewarded video is loaded.
    virtual void RequestRewardBasedVideoIfNotLoaded() = 0;

    // The registered controller; none (after the error line "MRVAdsController Instance Error")
    // when there is none.
    static IMRVAdsController* Registered();
    // The registered controller or none, without a log line: for checks made every frame.
    static IMRVAdsController* Current();
    static void Register(IMRVAdsController* controller);
    static void Withdraw(IMRVAdsController* controller);
};

}  // namespace morvane
