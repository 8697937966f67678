#pragma once
// What the manager and the scene base ask of the advertisement controller. The controller
// registers itself when it is created and withdraws when it goes.
namespace morvane {

class IMRVAdsController {
public:
    virtual ~IMRVAdsController() = default;
    virtual void ShowInterstitial() = 0;
    virtual void ShowReward() = 0;

    // The registered controller; none (after the error line "MRVAdsController Instance Error")
    // when there is none.
    static IMRVAdsController* Registered();
    static void Register(IMRVAdsController* controller);
    static void Withdraw(IMRVAdsController* controller);
};

}  // namespace morvane
