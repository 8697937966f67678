// Sound effects, music, effect templates, the three switches and the display quality.
#include <gtest/gtest.h>

#include "core/mrv_game_manager.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/render/render_settings.hpp"
#include "game/core/manager_test_support.hpp"
#include "records/app_game_config.hpp"

namespace {

using morvane::AppGameBGM;
using morvane::AppGameSound;
using morvane::MRVGameManager;

// Each test begins with a started manager whose music is already playing. The destructor puts back
// the device type, the buffer scale and the requested resolution: they belong to the process, not
// to the engine object, so a change made by one test would otherwise reach the next.
class ManagerSound : public manager_test::ManagerTest {
protected:
    void SetUp() override { StartManager(); }
    ~ManagerSound() override {
        engine::SystemInfo::SetGraphicsDeviceType(engine::GraphicsDeviceType::Null);
        engine::ScalableBufferManager::ResizeBuffers(1, 1);
        engine::Screen::SetResolution(0, 0, false);
    }
    // Reads the stored record into a fresh object. Comparing with this, rather than with the
    // manager's own gameConfig(), shows that a switch saved its new value and did not only change
    // it in memory.
    morvane::AppGameConfig LoadedConfig() {
        morvane::AppGameConfig c;
        c.loadData();
        return c;
    }
};

TEST_F(ManagerSound, EffectsOffPlayNothingWhateverTheDelay) {
    manager->gameConfig().isSeOn = false;
    engine::AudioManager::ClearHistory();
    manager->playSE(AppGameSound::Jump);
    manager->playSE(AppGameSound::Jump, 0.5f);
    manager->playSETransform(AppGameSound::Jump, manager->transform());
    // Sixty frames outlast the half-second delay, so an effect that was merely postponed would be
    // counted as well.
    Step(60);
    EXPECT_EQ(engine::AudioManager::PlayCount("Jump"), 0u);
    manager->gameConfig().isSeOn = true;
    manager->playSE(AppGameSound::Jump);
    // This call has to come last: the 3D check below looks at the newest history entry, and only
    // the variant with a transform plays in space.
    manager->playSETransform(AppGameSound::Jump, 0.0f, manager->transform());
    EXPECT_EQ(engine::AudioManager::PlayCount("Jump"), 2u);
    EXPECT_TRUE(engine::AudioManager::History().back().is3D);
}

TEST_F(ManagerSound, MusicThatPlaysIsNotRestartedAndMusicOffStopsIt) {
    ASSERT_TRUE(music->IsSongPlaying("BGM"));
    // The odd pitch is a marker. Starting the playlist sets the pitch back to 1.0, as the end of
    // this test shows, so 1.3 survives only if playBGM left the running song alone.
    engine::AudioManager::ChangePlaylistPitch("BGM", 1.3f);
    manager->playBGM(AppGameBGM::BGM);
    EXPECT_FLOAT_EQ(engine::AudioManager::PlaylistPitch("BGM"), 1.3f);  // untouched: already playing
    manager->ChangeBgmSwitch(false);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(LoadedConfig().isBgmOn);
    manager->ChangeBgmSwitch(true);
    EXPECT_TRUE(music->IsSongPlaying("BGM"));
    EXPECT_FLOAT_EQ(engine::AudioManager::PlaylistPitch("BGM"), 1.0f);
}

TEST_F(ManagerSound, PitchChangeRestartsOnlyWithMusicOn) {
    manager->changeBGMPitch(1.5f);
    EXPECT_FLOAT_EQ(music->CurrentPitch(), 1.5f);
    manager->ChangeBgmSwitch(false);
    // With music off the new pitch still reaches the playlist, but nothing starts to play.
    // Switching the music on afterwards starts it at 1.0, so the 1.2 is not kept.
    manager->changeBGMPitch(1.2f);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FLOAT_EQ(engine::AudioManager::PlaylistPitch("BGM"), 1.2f);
    manager->ChangeBgmSwitch(true);
    EXPECT_FLOAT_EQ(music->CurrentPitch(), 1.0f);
}

TEST_F(ManagerSound, PauseAndResumeIgnoreTheMusicSetting) {
    manager->pauseBGM();
    EXPECT_TRUE(music->IsPaused());
    manager->unpauseBGM();
    EXPECT_TRUE(music->IsPlaying());
    manager->stopBGM();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(ManagerSound, MissingMusicControllerMakesMusicCallsNothing) {
    // The fixture's own pointer still refers to the controller that the manager has now let go.
    // That it plays on after stopBGM shows the call went nowhere, and none of the three calls may
    // fail on the null reference.
    manager->musicController = nullptr;
    manager->playBGM(AppGameBGM::BGM);
    manager->changeBGMPitch(2);
    manager->stopBGM();
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(ManagerSound, EffectsSwitchMutesEverythingMusicIncluded) {
    manager->ChangeSeSwitch(false);
    EXPECT_TRUE(engine::AudioManager::IsMuted());
    EXPECT_FALSE(LoadedConfig().isSeOn);
    EXPECT_TRUE(music->IsPlaying());  // silenced, not stopped
    // Without an argument the switch flips the current setting, here from off to on; with an
    // argument it sets the given value.
    manager->ChangeSeSwitch();
    EXPECT_FALSE(engine::AudioManager::IsMuted());
    EXPECT_TRUE(LoadedConfig().isSeOn);
    manager->ChangeSeSwitch();
    manager->ChangeSeSwitch();
    EXPECT_TRUE(LoadedConfig().isSeOn);  // two flips restore it
}

TEST_F(ManagerSound, ParticleTemplateIndexPastTheEndGivesTheFirst) {
    // The fallback to the first template must not read an empty list, so before any templates are
    // set even index 0 gives null.
    EXPECT_EQ(manager->GetParticleTemplate(0), nullptr);
    std::vector<engine::Ref<engine::SceneObject>> t;
    // Nine templates take the indices 0 to 8, which makes 9 the first index past the end; it falls
    // back to fx0.
    for (int i = 0; i < 9; ++i) t.emplace_back(engine->CreateObject("fx" + std::to_string(i)));
    manager->SetParticleTemplates(t);
    EXPECT_EQ(manager->GetParticleTemplate(8)->name, "fx8");
    EXPECT_EQ(manager->GetParticleTemplate(9)->name, "fx0");
    MRVGameManager::TapTic(morvane::HapticKind::HeavyImpact);  // nothing happens
}

TEST_F(ManagerSound, LowPerformanceCapsTheHeightAt1024KeepingTheAspect) {
    struct Case {
        int w, h, rw, rh;
    };
    // A screen taller than 1024 is scaled by 1024 / height and the width loses its fraction: 1080
    // * 1024 / 1920 = 576, and 1080 * 1024 / 2340 = 472.6 gives 472. A height of 1000 is under the
    // cap, so that size is requested unchanged.
    for (const Case& c : {Case{1080, 1920, 576, 1024}, Case{1080, 2340, 472, 1024}, Case{600, 1000, 600, 1000}}) {
        engine::Screen::SetSize(c.w, c.h);
        manager->ChangePaformanceSwitch(false);
        EXPECT_EQ(engine::Screen::requestedWidth(), c.rw) << c.w << "x" << c.h;
        EXPECT_EQ(engine::Screen::requestedHeight(), c.rh) << c.w << "x" << c.h;
        // Going back must request the full screen size again, not a size worked out from the
        // reduced one.
        manager->ChangePaformanceSwitch(true);
        EXPECT_EQ(engine::Screen::requestedWidth(), c.w);
        EXPECT_EQ(engine::Screen::requestedHeight(), c.h);
    }
}

TEST_F(ManagerSound, UnderVulkanTheRenderBuffersScaleInstead) {
    engine::SystemInfo::SetGraphicsDeviceType(engine::GraphicsDeviceType::Vulkan);
    engine::Screen::SetSize(1080, 1920);
    // Clears the request left by start-up or an earlier call, so that the 0 checked below proves
    // the switch asked for no new resolution.
    engine::Screen::SetResolution(0, 0, false);
    manager->ChangePaformanceSwitch(false);
    // The factor is a flat one half on both axes, not the 1024 / 1920 = 0.53 that the height cap
    // would give on this screen.
    EXPECT_FLOAT_EQ(engine::ScalableBufferManager::widthScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(engine::ScalableBufferManager::heightScaleFactor(), 0.5f);
    EXPECT_EQ(engine::Screen::requestedWidth(), 0);
    manager->ChangePaformanceSwitch(true);
    EXPECT_FLOAT_EQ(engine::ScalableBufferManager::widthScaleFactor(), 1.0f);
}

TEST_F(ManagerSound, PostEffectFollowsTheSwitchAndNeedsNoCamera) {
    manager->ChangePostEffect();  // no main camera: nothing happens
    engine::SceneObject* cam = engine->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    manager->ChangePaformanceSwitch(true);  // a camera without post effect is left alone
    // The effect is added after the switch was last used, so its state follows from the next two
    // calls alone: off with the explicit false, then on again with the flip.
    auto* effect = cam->AddComponent<engine::PostEffect>();
    manager->ChangePaformanceSwitch(false);
    EXPECT_FALSE(effect->enabled());
    manager->ChangePaformanceSwitch();
    EXPECT_TRUE(effect->enabled());
    EXPECT_TRUE(LoadedConfig().isHighPaformanceOn);
}

}  // namespace
