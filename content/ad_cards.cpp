/*
 * Builds the advertisement cards once, hidden, and from then on shows whatever the local ad
 * network reports. AddAdsController makes the tree and hands the view references to its parts;
 * OnBegin decides whether this copy stays and finds the network; OnLateTick polls the network and
 * switches the cards to match. Presses travel the other way: a close button calls PressClose,
 * which only tells the network, and the card disappears on a later tick. The view therefore keeps
 * no record of which card is up, just the last countdown number written.
 */
#include "content/ad_cards.hpp"

#include <cmath>
#include <string>

#include "ads/mrv_ads_controller.hpp"
#include "content/ui_sprites.hpp"
#include "core/safe_area.hpp"
#include "engine/core/engine.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/ui/ui_builder.hpp"

namespace content {
namespace ui = engine::ui;
namespace build = engine::ui::build;

namespace {
// Over every scene's canvases and over the dialogs (1000), as an advertisement SDK's own views are.
constexpr int CARDS_SORTING_ORDER = 2000;
const engine::Color INK{0.16f, 0.18f, 0.24f};
const engine::Color CARD_BACK{0.1f, 0.12f, 0.18f, 0.96f};

// Returns the full-size root, which is what gets shown and hidden. Callers find the "Window" child
// by name to add their own controls, so that name must stay.
ui::RectTransform* Card(engine::Transform* parent, const char* name, const char* heading, const char* body) {
    ui::RectTransform* root = build::NewFill(parent, name);
    build::AddImage(root, nullptr, CARD_BACK);  // takes every touch meant for the game beneath
    ui::RectTransform* window = build::NewRect(root->transform(), "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 1100});
    build::AddImage(window, UiSprite("Panel"), engine::Color::White(), ui::ImageType::Sliced);
    ui::RectTransform* title = build::NewRect(window->transform(), "Title", {0, 1}, {1, 1}, {0, -110}, {-80, 120});
    build::AddText(title, heading, 72, INK);
    ui::RectTransform* art = build::NewRect(window->transform(), "Art", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {320, 320});
    build::AddImage(art, UiSprite("BadgeStar"));
    ui::RectTransform* text = build::NewRect(window->transform(), "Body", {0, 0.5f}, {1, 0.5f}, {0, -110}, {-120, 160});
    build::AddText(text, body, 44, INK);
    return root;
}
}  // namespace

void AdCardsView::Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    // Runs for three objects on each tick, so SetActive is called only on a real change. An empty
    // reference is skipped.
    if (engine::SceneObject* s = o.Get(); s && s->activeSelf() != on) s->SetActive(on);
}

void AdCardsView::OnBegin() {
    // A copy brought by a later scene: its controller has given way, so the cards go too.
    auto* own = gameObject()->GetComponent<morvane::MRVAdsController>();
    // The controller must sit on this same object and be the current instance. Leaving early keeps
    // network_ null, which turns OnLateTick and PressClose into no-ops for this copy.
    if (!own || own->IsDestroyed() || morvane::MRVAdsController::Instance() != own) {
        gameObject()->engine().Destroy(gameObject());
        return;
    }
    // The cast gives null when another kind of network is in use; the cards then stay hidden as
    // they were built.
    network_ = dynamic_cast<engine::LocalAdNetwork*>(&engine::AdNetwork::Get());
}

void AdCardsView::OnLateTick() {
    if (!network_) return;
    const engine::LocalAdNetwork::Showing s = network_->CurrentShowing();
    // The banner has its own flag, so it can be up together with a card.
    Show(banner, network_->BannerVisible());
    Show(interstitialCard, s.format == engine::AdFormat::Interstitial);
    const bool video = s.format == engine::AdFormat::RewardedVideo;
    Show(videoCard, video);
    if (!video) {
        // Forgetting the last number makes the next video write its labels again, even if it
        // starts on the same second.
        shownSeconds_ = -1;
        return;
    }
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 still reads 1.
    const int seconds = s.rewardGranted ? 0 : static_cast<int>(std::ceil(s.remaining));
    if (seconds == shownSeconds_) return;  // the label changes once a second
    shownSeconds_ = seconds;
    if (auto* t = countdownText.Get())
        t->SetText(s.rewardGranted ? std::string("Reward earned!") : "Reward in " + std::to_string(seconds) + " s");
    if (auto* t = videoCloseText.Get()) t->SetText(s.rewardGranted ? "Close" : "Skip");
}

void AdCardsView::PressClose() {
    if (network_) network_->CloseShowing();
}

engine::SceneObject* AddAdsController(engine::Engine& e) {
    RegisterUiSprites();
    // Lives until the function returns, so it spans the whole construction, including the calls
    // that hide the cards.
    engine::Engine::Batch batch(e);
    engine::SceneObject* root = build::NewCanvas("MRVAdsController", CARDS_SORTING_ORDER);
    // The controller goes on the same object as the view, whose OnBegin looks for it there.
    root->AddComponent<morvane::MRVAdsController>();
    auto* view = root->AddComponent<AdCardsView>();
    ui::RectTransform* safe = build::NewFill(root->transform(), "SafeArea");
    safe->gameObject()->AddComponent<morvane::SafeArea>();

    // The banner: a strip along the bottom edge of the safe area.
    ui::RectTransform* banner =
        build::NewRect(safe->transform(), "Banner", {0, 0}, {1, 0}, {0, 0}, {0, AD_BANNER_HEIGHT}, {0.5f, 0});
    // The pivot is on the strip's lower edge, so it reaches from the safe area's bottom up to
    // AD_BANNER_HEIGHT.
    build::AddImage(banner, nullptr, engine::Color(0.98f, 0.86f, 0.3f));
    ui::RectTransform* bannerText = build::NewFill(banner->transform(), "Label");
    build::AddText(bannerText, "Advertisement - Hoplark local ad network", 42, INK);
    // Starts hidden. The view sits on the root, not on a card, so hiding the cards leaves the
    // view's own object active.
    banner->gameObject()->SetActive(false);
    view->banner = banner->gameObject();

    ui::RectTransform* inter = Card(safe->transform(), "InterstitialCard", "Advertisement",
                                    "A word from the local ad network.");
    ui::Button* interClose = build::NewButton(inter->transform()->Find("Window"), "CloseButton", {0, 130}, {360, 140},
                                              UiSprite("ButtonGrey"), "Close", 52, engine::Color::White(), {0.5f, 0});
    interClose->AddListener([view] { view->PressClose(); });
    inter->gameObject()->SetActive(false);
    view->interstitialCard = inter->gameObject();

    ui::RectTransform* video = Card(safe->transform(), "RewardedVideoCard", "Rewarded video",
                                    "Watch to the end to earn the reward.");
    ui::RectTransform* countdown =
        build::NewRect(video->transform()->Find("Window"), "Countdown", {0, 0}, {1, 0}, {0, 250}, {-120, 100});
    view->countdownText = build::AddText(countdown, "", 60, engine::Color(0.85f, 0.3f, 0.2f));
    ui::Button* videoClose = build::NewButton(video->transform()->Find("Window"), "CloseButton", {0, 90}, {360, 140},
                                              UiSprite("ButtonGrey"), "Skip", 52, engine::Color::White(), {0.5f, 0});
    videoClose->AddListener([view] { view->PressClose(); });
    // Relies on NewButton naming its text child "Label"; the chain has no null checks, so a
    // renamed child would break it here.
    view->videoCloseText = videoClose->transform()->Find("Label")->gameObject()->GetComponent<ui::Text>();
    video->gameObject()->SetActive(false);
    view->videoCard = video->gameObject();
    return root;
}

}  // namespace content
