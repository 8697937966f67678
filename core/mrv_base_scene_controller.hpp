#pragma once
// The base of every scene controller: registers with the manager, answers the back key with the
// exit dialog, forwards the common buttons and runs the news ticker.
#include <optional>

#include "core/app_types.hpp"
#include "core/imrv_scene_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine::ui {
class Text;
}

namespace morvane {

class MRVBaseSceneController : public engine::Component, public IMRVSceneController {
public:
    static constexpr float INFORMATION_INTERVAL = 3.0f;

    // The label the news ticker writes on; may stay empty in scenes without a ticker.
    engine::Ref<engine::ui::Text> infomationMessageText;

    void CancelRewardMovie() override = 0;
    void DoPause() override = 0;
    void PresentRewardBonus() override = 0;

    void PressAndroidBackButton() override;
    void ResetTimeScale() override;
    virtual void ShowLeadersBoard();
    virtual void ShowAchievements();
    virtual void RequestReview();
    virtual void CaptureAndShareResult();
    virtual void OpenPrivacyPolicyPage();
    virtual void ShowInterstitial();
    virtual void ShowReward();

    // Opens the page of the news item shown last.
    void PressInformation();

    void OnCreate() override;
    void OnBegin() override;
    void OnTick() override;

protected:
    MRVBaseSceneController() = default;
    // Shows the manager's news items one after another, every 3 seconds of scaled time.
    engine::Routine DisplayInformations();

    // The news item shown last; none until one is shown.
    std::optional<MRVInformation> currentInfo;
};

}  // namespace morvane
