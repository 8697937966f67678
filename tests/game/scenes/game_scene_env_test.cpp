// The stage's slow rise and fall, and the day-and-night colours of the light and the sky.
#include <gtest/gtest.h>

#include "content/content.hpp"
#include "content/game_scene.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/ui/panel_manager.hpp"
#include "game/core/manager_test_support.hpp"
#include "level/level_controller.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"

namespace {

using morvane::HoplarkGameSceneController;
using morvane::LevelController;
using morvane::MRVGameManager;

class GameSceneEnv : public manager_test::ManagerTest {
protected:
    HoplarkGameSceneController* scene = nullptr;
    void Load() {
        content::RegisterScenes(*engine);
        ASSERT_TRUE(engine->scenes.LoadSceneNow(content::GAME_SCENE));
        Step(2);
        while (engine::ui::PanelManager::NotificationCount() > 0) CloseDialog();
        scene = engine->FindObjectOfType<HoplarkGameSceneController>();
        ASSERT_NE(scene, nullptr);
    }
};

TEST_F(GameSceneEnv, TheStageSwaysInItsBandAtTheLevelsSpeed) {
    Load();
    struct Case {
        int stageInit, blockStrong, updates;  // updates at 1/60 s, the level set-up's own included
        float high, stageY;
        bool rising;
    } cases[] = {
        {0, 2, 3540, -0.98333f, 0.0f, false},     // rests at 0 for the first minute
        {0, 2, 3660, -1.01667f, -0.01667f, false},  // then sinks
        {0, 0, 1800, -0.5f, 0.0f, false},          // speed factor at least 1
        {0, 3, 1800, -0.75f, 0.0f, false},         // 1.5
        {0, 6, 1800, -1.5f, -0.5f, false},         // 3
        {0, 9, 1800, -1.5f, -0.5f, false},         // at most 3
        {0, 2, 10801, -3.0f, -2.0f, true},         // clamped at the bottom after 180 s and turned
        {0, 2, 10861, -2.98333f, -1.98333f, true}, // and rising
        {5, 2, 1, 1.0f, 0.0f, true},               // above the band: clamped, turned upward
        {5, 2, 2, 1.0f, 0.0f, false},              // clamped again, turned downward
        {-5, 2, 1, -3.0f, -2.0f, true},            // below the band: at the bottom, rising
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stageInit << "/" << c.blockStrong << "/" << c.updates);
        LevelController::currentLevelData.stageInit = c.stageInit;
        LevelController::currentLevelData.blockStrong = c.blockStrong;
        scene->stageDistance = 1.0f / 60.0f;  // a level always starts downward
        ASSERT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 60.0f);
        scene->InitStageHigh();
        for (int i = 1; i < c.updates; ++i) scene->UpdateStageHigh();
        EXPECT_NEAR(scene->stageHigh, c.high, 1e-3f);
        EXPECT_NEAR(scene->stage->transform()->position().y, c.stageY, 1e-3f);
        EXPECT_EQ(scene->stageDistance > 0, c.rising);
    }
}

TEST_F(GameSceneEnv, LightAndSkyPassFromNoonToNightAndBackInScaledTime) {
    Load();
    auto rgb = [](uint32_t packed) { return MRVGameManager::ToRGBColor(packed); };
    using L = HoplarkGameSceneController::LightColor;
    using S = HoplarkGameSceneController::SkyColor;
    struct Check {
        float at;  // seconds of game time since start-up
        L light;
        S sky;
    } checks[] = {
        // Each colour holds until the next 6-second fade begins: at 210, 306, 492 and 588 s.
        {209, L::Noon, S::Noon},       {217, L::Evening, S::Evening}, {305, L::Evening, S::Evening},
        {313, L::Night, S::Night},     {491, L::Night, S::Night},     {499, L::Morning, S::Morning},
        {587, L::Morning, S::Morning}, {595, L::Noon, S::Noon},       {803, L::Noon, S::Noon},
        {811, L::Evening, S::Evening},
    };
    float now = 2.0f / 60.0f;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        const int frames = static_cast<int>((c.at - now) * 10.0f);
        engine->StepFrames(frames, 0.1f);
        now += static_cast<float>(frames) * 0.1f;
        const engine::Color light = scene->directionLight->color;
        const engine::Color sky = engine::Camera::main()->backgroundColor;
        const engine::Color wantLight = rgb(static_cast<uint32_t>(c.light));
        const engine::Color wantSky = rgb(static_cast<uint32_t>(c.sky));
        const float got[] = {light.r, light.g, light.b, sky.r, sky.g, sky.b};
        const float want[] = {wantLight.r, wantLight.g, wantLight.b, wantSky.r, wantSky.g, wantSky.b};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << i;
    }
    // A pause stops the cycle: a minute at time scale 0 in the evening changes nothing.
    engine::Time::SetTimeScale(0);
    engine->StepFrames(600, 0.1f);
    engine::Time::SetTimeScale(1);
    const engine::Color evening = rgb(static_cast<uint32_t>(S::Evening));
    EXPECT_NEAR(engine::Camera::main()->backgroundColor.r, evening.r, 1e-3f);
}

}  // namespace
