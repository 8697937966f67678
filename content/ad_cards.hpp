#pragma once
// The local advertisement network's screens: the banner strip at the bottom of the safe area, the
// interstitial card the player closes, and the rewarded-video card with its countdown (closing it
// before the countdown has run out gives up the reward). Also the object that carries the
// advertisement controller in the first scene.
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Engine;
class LocalAdNetwork;
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace content {

// Height of the banner strip along the bottom of the safe area, in canvas units: the scenes keep
// their buttons above it.
inline constexpr float AD_BANNER_HEIGHT = 170;

class AdCardsView : public engine::Component {
public:
    engine::Ref<engine::SceneObject> banner;
    engine::Ref<engine::SceneObject> interstitialCard;
    engine::Ref<engine::SceneObject> videoCard;
    engine::Ref<engine::ui::Text> countdownText;
    engine::Ref<engine::ui::Text> videoCloseText;

    void OnBegin() override;
    void OnLateTick() override;
    // The card's close button.
    void PressClose();

private:
    static void Show(const engine::Ref<engine::SceneObject>& o, bool on);
    engine::LocalAdNetwork* network_ = nullptr;
    int shownSeconds_ = -1;
};

// The "MRVAdsController" object: the controller and the cards, kept across scene loads. A copy
// that a later scene brings removes itself.
engine::SceneObject* AddAdsController(engine::Engine& engine);

}  // namespace content
