// The sample scenes and the advertisement cards as a player sees them, drawn in a hidden window:
// a piece on the board cell that was pressed, a face where the pool put it, the menu's score after
// a post, and over the game's menu the banner strip and the advertisement cards. With
// HOPLARK_KEEP_PICTURES=<folder> set, the pictures are also written there as PNG.
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/ad_cards.hpp"
#include "content/content.hpp"
#include "content/game_scene.hpp"
#include "content/menu_scene.hpp"
#include "content/sample_scenes.hpp"
#include "ads/mrv_ads_controller.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/backend/sdl/sdl_window.hpp"
#include "engine/backend/sdl/ui_renderer.hpp"
#include "engine/core/random.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/camera.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/config_folder.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/panel_manager.hpp"
#include "engine/ui/rect_transform.hpp"
#include "records/app_game_score.hpp"
#include "samples/board.hpp"
#include "samples/sample_scene_controllers.hpp"
#include "sdl/game_window_fixture.hpp"
#include "support/test_support.hpp"

namespace {

using morvane::Board;

class SamplePictures : public testing_support::GameWindowTest {
protected:
    SamplePictures() {
        engine::AdNetwork::Reset();
        engine::Random::InitState(5);
        OpenGameWindow(360, 640);
    }
    ~SamplePictures() override {
        CloseGameWindow();
        engine::AdNetwork::Reset();
    }
    // Draws a frame and keeps its pixels (RGB, bottom row first).
    void Draw(const char* name) { pixels = DrawPicture(name, &w, &h); }
    const uint8_t* At(float x, float y) const {
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
    }
    const uint8_t* AtWorld(const engine::Vector3& p) const {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(p);
        return At(s.x, s.y);
    }
    void Press(const engine::Vector3& world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        engine->input.SetMousePosition({s.x, s.y});
        engine->input.PressMouse(0);
        Step(1);
        engine->input.ReleaseMouse(0);
    }

    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
};

TEST_F(SamplePictures, APressedBoardCellShowsAPieceAndTheOthersStayGreen) {
    if (!window) GTEST_SKIP() << "no window";
    ASSERT_TRUE(engine->scenes.LoadSceneNow("SampleBoardGameScene"));
    Step(2);
    for (int index : {19, 27, 28, 36}) Press(Board::GetBoardPositionToScreenPosition(index));
    Draw("SampleBoardGameScene");
    for (int index : {19, 27, 28, 36}) {
        const uint8_t* p = AtWorld(Board::GetBoardPositionToScreenPosition(index));
        EXPECT_LT(p[0] + p[1] + p[2], 150) << index;  // the dark piece
    }
    for (int index : {0, 20, 35, 63}) {
        const uint8_t* p = AtWorld(Board::GetBoardPositionToScreenPosition(index));
        EXPECT_GT(p[1], p[0] + 40) << index;  // the green panel
    }
}

TEST_F(SamplePictures, AFaceIsDrawnWhereThePoolPutIt) {
    if (!window) GTEST_SKIP() << "no window";
    ASSERT_TRUE(engine->scenes.LoadSceneNow("SampleGameScene"));
    Step(2);
    auto* game = engine->FindObjectOfType<morvane::SampleGameSceneController>();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 4; ++i) game->PressSpwanFace();
    Draw("SampleGameScene");
    int seen = 0;
    for (engine::Transform* f : engine::ObjectPool::Instance().SpawnedInCategory(content::SAMPLE_POOL_CATEGORY)) {
        // Yellow beside the eyes and the mouth: red and green well above blue. Points off the
        // screen, under the title, the banner's strip or the button column are not looked at.
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(f->position() + engine::Vector3(-40, -25, 0));
        const bool hidden = s.x < 0 || s.x >= static_cast<float>(w) || s.y < 60 || s.y >= 575 ||
                            (s.y < 240 && s.x > 75 && s.x < 285);
        if (hidden) continue;
        ++seen;
        const uint8_t* p = At(s.x, s.y);
        EXPECT_GT(p[0], p[2] + 60);
        EXPECT_GT(p[1], p[2] + 40);
    }
    EXPECT_GE(seen, 1);
}

TEST_F(SamplePictures, TheMenuShowsThePostedScore) {
    if (!window) GTEST_SKIP() << "no window";
    ASSERT_TRUE(engine->scenes.LoadSceneNow("SampleMenuScene"));
    Step(2);
    auto* menu = engine->FindObjectOfType<morvane::SampleMenuSceneController>();
    ASSERT_NE(menu, nullptr);
    menu->PressPostScore();
    Draw("SampleMenuScene");
    const engine::Transform* score = engine->Find("SampleMenu/SafeArea/Score")->transform();
    EXPECT_EQ(score->gameObject()->GetComponentInChildren<engine::ui::Text>()->text(), "Score 10   Best 10");
    // The version label under the title is dark ink on the light background.
    int dark = 0;
    for (int y = h - 84; y < h - 72; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = At(static_cast<float>(x), static_cast<float>(y));
            dark += p[0] + p[1] + p[2] < 300;
        }
    EXPECT_GT(dark, 40);
}

TEST_F(SamplePictures, TheBannerAndTheAdCardsAreDrawnOverTheGameMenuAfterTheBootScene) {
    if (!window) GTEST_SKIP() << "no window";
    ASSERT_EQ(content::StartScene(), content::MENU_SCENE);
    ASSERT_TRUE(engine->scenes.LoadSceneNow(content::StartScene()));
    auto* net = dynamic_cast<engine::LocalAdNetwork*>(&engine::AdNetwork::Get());
    ASSERT_NE(net, nullptr);
    auto* ads = morvane::MRVAdsController::Instance();
    ASSERT_NE(ads, nullptr);  // the boot scene's controller
    for (int i = 0; i < 30 && engine->scenes.GetActiveScene().name != content::GAME_SCENE; ++i) Step(1);
    ASSERT_EQ(engine->scenes.GetActiveScene().name, content::GAME_SCENE);
    Step(5);
    while (engine::ui::PanelManager::NotificationCount() > 0) {  // the first run's dialogs
        engine::ui::PanelManager::CloseCurrentNotification();
        Step(30);
    }
    Step(70);
    net->WaitIdle();
    Step(1);
    Draw("AdBanner");
    EXPECT_EQ(morvane::MRVAdsController::Instance(), ads);
    const uint8_t* banner = At(static_cast<float>(w) / 2, 10);
    EXPECT_GT(banner[0], 200);  // the yellow strip along the bottom
    EXPECT_GT(banner[1], 180);
    EXPECT_LT(banner[2], 140);
    // Nothing that the player reads or presses on the menu or the level select lies under the strip.
    auto* strip = engine->Find("MRVAdsController/SafeArea/Banner")->GetComponent<engine::ui::RectTransform>();
    const float stripTop = strip->WorldRect().yMax();
    for (const char* panel : {"MenuPanel", "SelectLevelPanel"}) {
        engine::ui::PanelManager::ShowOnly("Hoplark", panel, false);
        Step(1);
        auto* p = engine::ui::PanelManager::Find("Hoplark", panel);
        ASSERT_NE(p, nullptr);
        int checked = 0;
        for (engine::ui::Graphic* g : p->gameObject()->GetComponentsInChildren<engine::ui::Graphic>()) {
            // The level grid scrolls inside its view: only the view itself counts.
            engine::Transform* up = g->transform()->parent();
            if (up && up->gameObject()->GetComponentInParent<engine::ui::RectMask>()) continue;
            ++checked;
            EXPECT_GE(g->GetComponent<engine::ui::RectTransform>()->WorldRect().y, stripTop - 0.5f)
                << panel << " " << g->gameObject()->name;
        }
        EXPECT_GT(checked, 5) << panel;
    }
    engine::ui::PanelManager::ShowOnly("Hoplark", "MenuPanel", false);
    Step(1);

    ASSERT_TRUE(ads->IsReadyReward());
    ads->ShowReward();
    Step(60);
    Draw("AdRewardedVideo");
    const uint8_t* corner = At(10, static_cast<float>(h) - 10);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 150);  // the card's dark backdrop covers the game
    auto* view = engine->FindObjectOfType<content::AdCardsView>();
    EXPECT_EQ(view->countdownText->text(), "Reward in 4 s");
    net->CloseShowing();
    Step(3);
    ASSERT_TRUE(ads->isInterstitialReady());
    ads->ShowInterstitial();
    Step(2);
    Draw("AdInterstitial");
    EXPECT_TRUE(view->interstitialCard->activeSelf());
    const uint8_t* top = At(10, static_cast<float>(h) - 10);
    EXPECT_LT(top[0] + top[1] + top[2], 150);
}

}  // namespace
