// The settings toggle button, screen fitting, the safe area, the frame-rate label and the
// resolution converter.
#include <gtest/gtest.h>

#include "core/fps_counter.hpp"
#include "core/mrv_game_manager.hpp"
#include "core/mrv_toggle_button_conttoller.hpp"
#include "core/overlay_fps_counter.hpp"
#include "core/renderer_extensions.hpp"
#include "core/resolution_converter.hpp"
#include "core/safe_area.hpp"
#include "core/screen_size_adjust_controller.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/manager_test_support.hpp"
#include "records/app_game_config.hpp"

namespace {

using morvane::MRVToggleButtonConttoller;
using Toggle = MRVToggleButtonConttoller::ToggleType;

// The manager is started first because the buttons take their initial state from its records and
// send their changes back to it.
class ManagerToggle : public manager_test::ManagerTest {
protected:
    void SetUp() override { StartManager(); }
    // Sets the icons and the type before the batch closes; the caller then steps one frame so that
    // the button takes up its stored state. The image member refers to the button added last.
    MRVToggleButtonConttoller* AddButton(Toggle type) {
        engine::Engine::Batch batch(*engine);
        engine::SceneObject* o = engine->CreateObject("Toggle");
        image = o->AddComponent<engine::ui::Image>();
        auto* b = o->AddComponent<MRVToggleButtonConttoller>();
        b->onIcon = on;
        b->offIcon = off;
        b->toggleType = type;
        return b;
    }
    // Loads the record from storage, so it would reveal a button that saved a changed setting
    // while starting.
    bool SavedBgm() {
        morvane::AppGameConfig c;
        c.loadData();
        return c.isBgmOn;
    }
    engine::ui::SpritePtr on = engine::ui::Sprite::Create("on", 1, 1);
    engine::ui::SpritePtr off = engine::ui::Sprite::Create("off", 1, 1);
    engine::ui::Image* image = nullptr;
};

TEST_F(ManagerToggle, StoredMusicOffStartsWithTheOffIconAndKeepsMusicStopped) {
    manager->ChangeBgmSwitch(false);
    auto* b = AddButton(Toggle::MUSIC_SWITCH);
    // Starting up has to show the stored state without acting as a press. A flip here would turn
    // the music back on and save that.
    Step(1);
    EXPECT_FALSE(b->isSwitchOn);
    EXPECT_EQ(image->sprite, off);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(SavedBgm());
}

TEST_F(ManagerToggle, TwoPressesRestoreIconAndSetting) {
    auto* b = AddButton(Toggle::SE_SWITCH);
    Step(1);
    EXPECT_EQ(image->sprite, on);
    b->SetIcon();
    EXPECT_EQ(image->sprite, off);
    EXPECT_FALSE(manager->gameConfig().isSeOn);
    EXPECT_TRUE(engine::AudioManager::IsMuted());
    // Each press flips the button, its icon and the manager's setting together, so a second press
    // must bring all three back, the mute included.
    b->SetIcon();
    EXPECT_EQ(image->sprite, on);
    EXPECT_TRUE(manager->gameConfig().isSeOn);
    EXPECT_FALSE(engine::AudioManager::IsMuted());
}

TEST_F(ManagerToggle, UnknownTypeFlipsOnlyItself) {
    // A value that matches none of the three switches. Start-up leaves the button off and without
    // an icon, so the first press turns it on and shows the on icon, but no setting of the manager
    // may change.
    auto* b = AddButton(static_cast<Toggle>(7));
    Step(1);
    EXPECT_EQ(image->sprite, nullptr);  // no start-up icon
    b->SetIcon();
    EXPECT_TRUE(b->isSwitchOn);
    EXPECT_EQ(image->sprite, on);
    EXPECT_TRUE(manager->gameConfig().isBgmOn);
    EXPECT_TRUE(manager->gameConfig().isSeOn);
    EXPECT_FALSE(manager->gameConfig().isHighPaformanceOn);
}

TEST(ManagerScreenFit, OrthographicSizeKeepsTheLayoutVisible) {
    struct Case {
        float w, h, size;
    };
    // The size is half the visible height. The layout of 1080 x 2160 needs 2160 / 2 = 1080, which
    // also suits wider screens. On a narrower one the width decides: at 1080 x 2400 it takes (1080
    // / 2) * 2400 / 1080 = 1200 to keep the full width in view.
    for (const Case& c : {Case{1080, 2160, 1080}, Case{1080, 1920, 1080}, Case{1080, 2400, 1200}, Case{1536, 2048, 1080}})
        EXPECT_FLOAT_EQ(morvane::ScreenSizeAdjustController::FitSize(c.w, c.h, 1080, 2160), c.size) << c.w << "x" << c.h;
}

TEST(ManagerScreenFit, ResolutionConverterSizes) {
    using R = ResolutionConverter::Resolution;
    struct Case {
        R res;
        int sw, sh, w, h;
    };
    // The target is turned to match the screen's orientation, then the screen's shape is fitted
    // inside it and rounded: 2340 x 1080 in HD gives 1280 wide and 1280 * 1080 / 2340 = 590.8, so
    // 591 high; 1080 x 2340 in FULLHD gives 1920 * 1080 / 2340 = 886. A screen of 640 x 360 is
    // smaller than the target and is not enlarged.
    for (const Case& c : {Case{R::HD, 1080, 1920, 720, 1280}, Case{R::HD, 2340, 1080, 1280, 591},
                          Case{R::HD, 640, 360, 640, 360}, Case{R::FULLHD, 1080, 2340, 886, 1920},
                          Case{R::FULLHD, 1920, 1080, 1920, 1080}}) {
        const auto t = ResolutionConverter::GetResolutionSize(c.res, c.sw, c.sh);
        const auto f = ResolutionConverter::FitScreenAspect(c.sw, c.sh, t.width, t.height);
        EXPECT_EQ(f, (ResolutionConverter::Size{c.w, c.h})) << c.sw << "x" << c.sh;
    }
}

// No manager is started here, because most of these components work without one; the test of the
// frame-rate label starts its own.
class ManagerScreen : public manager_test::ManagerTest {};

TEST_F(ManagerScreen, CameraFitAndSafeAreaAnchors) {
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea({0, 0, 1080, 2400});
    engine::SceneObject* camObj = engine->CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<engine::Camera>();
    camObj->AddComponent<morvane::ScreenSizeAdjustController>();
    engine::SceneObject* panel = engine->CreateObject("Panel");
    auto* rect = panel->AddComponent<engine::ui::RectTransform>();
    panel->AddComponent<morvane::SafeArea>();
    Step(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 1200);
    EXPECT_EQ(rect->anchorMin, engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax, engine::Vector2(1, 1));
    engine::Screen::SetSize(1000, 2000);
    // The anchors are the safe area as a share of the screen: the bottom is 100 / 2000 = 0.05, the
    // top (100 + 1800) / 2000 = 0.95, and the full width gives 1.
    engine::Screen::SetSafeArea({0, 100, 1000, 1800});
    Step(1);  // refitted within one frame; the camera is not
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.05f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 0.95f);
    // The camera is fitted only once, at its start. For the new size of 1000 x 2000 a second fit
    // would have given 1080.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 1200);
}

TEST_F(ManagerScreen, ResolutionConverterRendersIntoABufferCopiedToTheScreen) {
    engine::Screen::SetSize(1080, 1920);
    engine::SceneObject* o = engine->CreateObject("Camera");
    auto* cam = o->AddComponent<engine::Camera>();
    auto* rc = o->AddComponent<ResolutionConverter>();
    EXPECT_EQ(cam->targetTexture(), nullptr);  // None
    rc->Apply(ResolutionConverter::Resolution::HD);
    ASSERT_NE(cam->targetTexture(), nullptr);
    EXPECT_EQ(cam->targetTexture()->width(), 720);
    EXPECT_EQ(cam->targetTexture()->height(), 1280);
    ASSERT_EQ(cam->commandBuffers().size(), 1u);
    EXPECT_EQ(cam->commandBuffers()[0]->name, "blit to Back buffer");
    // Applying another resolution has to remove the earlier copy command before adding its own, or
    // the buffers would pile up on the camera with each change.
    rc->Apply(ResolutionConverter::Resolution::FULLHD);
    EXPECT_EQ(cam->commandBuffers().size(), 1u);  // the earlier copy was replaced
    EXPECT_EQ(cam->targetTexture()->width(), 1080);
    rc->Apply(ResolutionConverter::Resolution::None);
    EXPECT_EQ(cam->targetTexture()->width(), 1080);  // left as it was
}

TEST_F(ManagerScreen, FrameRateLabelFollowsTheRemoteFlag) {
    StartManager();
    auto* text = engine->CreateObject("FPS")->AddComponent<engine::ui::Text>();
    auto* fps = engine->CreateObject("Counter")->AddComponent<FPSCounter>();
    fps->FPSText = text;
    manager->SetIsShowFPS(true);
    Step(1);
    EXPECT_EQ(text->text(), manager->graphicAPI + ":60");  // the first frame shows at once
    Step(20);
    // Twenty after twenty-one frames: showing the first value put the count back to zero, and the
    // next value is not due yet.
    EXPECT_EQ(fps->m_frames, 20);
    manager->SetIsShowFPS(false);
    Step(1);
    EXPECT_EQ(text->text(), "");
    EXPECT_EQ(fps->m_frames, 20);  // the counters keep their values
    manager->SetIsShowFPS(true);
    engine::Time::SetTimeScale(0);
    // The flag is on again, but with scaled time standing still the measuring interval never ends,
    // so the label stays empty.
    Step(60);
    EXPECT_EQ(text->text(), "");  // no new value while paused
    engine::Time::SetTimeScale(1);
    // A counter without a label must go on measuring and must not touch the missing text.
    fps->FPSText = nullptr;
    Step(30);  // measured, not shown
    EXPECT_EQ(text->text(), "");
}

}  // namespace

namespace {

TEST_F(ManagerScreen, OverlayCounterSizesItsBoxByTheLongerSide) {
    // The size is set before the component is added, because the box is worked out when it is
    // created: 2340 / 10 = 234 wide and 2340 / 30 = 78 high. The shorter side would have given 108
    // and 36.
    engine::Screen::SetSize(2340, 1080);
    auto* c = engine->CreateObject("Overlay")->AddComponent<OverlayFPSCounter>();
    EXPECT_EQ(c->boxRect, (engine::Rect{1, 1, 234, 78}));
    EXPECT_EQ(c->style.fontSize, 63);
    EXPECT_EQ(c->gameObject()->sceneHandle(), engine::SceneManager::KEPT_SCENE);
    // 29 frames are 0.48 seconds and 31 are 0.52, so the first value appears only with the last
    // two frames.
    Step(29);
    EXPECT_EQ(c->frameRate, 0.0);  // not over 0.5 s yet
    Step(2);
    EXPECT_DOUBLE_EQ(c->frameRate, 60.0);
    EXPECT_EQ(c->LabelText(), " 60fps");
    // A whole rate is printed without decimals, as 60 was; a fraction shows its digits.
    c->frameRate = 59.5;
    EXPECT_EQ(c->LabelText(), " 59.5fps");
}

TEST_F(ManagerScreen, CornersOnTheRightEdgeAreNotSeen) {
    engine::Screen::SetSize(1000, 2000);
    engine::SceneObject* camObj = engine->CreateObject("Camera");
    // With a half height of 1000 on a 1000 x 2000 screen the half width is 500, so the camera sees
    // x from 0 to 1000 and y from 0 to 2000, and one world unit is one pixel.
    camObj->transform()->SetPosition({500, 1000, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 1000;
    engine::SceneObject* o = engine->CreateObject("Rect");
    auto* rect = o->AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = {100, 100};
    struct Case {
        engine::Vector3 at;
        int corners;
    };
    // The corners lie 50 units to each side of the position. At x = 950 the right pair falls
    // exactly on 1000 and is not counted, leaving 2. At (1000, 2000) only the corner at (950,
    // 1950) is inside.
    for (const Case& c : {Case{{500, 1000, 0}, 4}, Case{{950, 1000, 0}, 2}, Case{{1000, 2000, 0}, 1},
                          Case{{3000, 1000, 0}, 0}}) {
        o->transform()->SetPosition(c.at);
        EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(*rect, *cam), c.corners) << c.at.x << "," << c.at.y;
    }
    o->transform()->SetPosition({500, 1000, 0});
    // Fully visible takes all four corners inside; visible, checked next, fails when not one of
    // them is.
    EXPECT_TRUE(RendererExtensions::IsFullyVisibleFrom(*rect, *cam));
    o->transform()->SetPosition({3000, 1000, 0});
    EXPECT_FALSE(RendererExtensions::IsVisibleFrom(*rect, *cam));
}

}  // namespace
