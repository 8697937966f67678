/*
 * Plays generated sine tones through AudioManager and checks what the SDL backend under it
 * reports, from effects and music to muting, shutdown and the silent fallback. AudioManager is
 * static state shared by the tests, so the fixture resets it before registering its clips and
 * again afterwards. Sound advances on another thread in real time, so changes that playback brings
 * about are polled or slept for, while starting, pausing and stopping music are checked at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include <SDL_mixer.h>

#include "engine/audio/audio_manager.hpp"
#include "engine/audio/playlist_controller.hpp"
#include "engine/backend/sdl/audio_sdl_backend.hpp"
#include "support/test_support.hpp"

using namespace engine;

namespace {

// The sample count is seconds times the clip's default rate, cut to a whole number: half a second
// at 8000 Hz would be 4000 samples. The peak of 0.3 stays well below full scale.
AudioClip Tone(std::string name, float seconds, float hz) {
    AudioClip c;
    c.name = std::move(name);
    c.samples.resize(static_cast<size_t>(seconds * c.sampleRate));
    for (size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = 0.3f * std::sin(6.2831853f * hz * i / c.sampleRate);
    return c;
}

// Waits a little real time for the mixer thread, which the dummy driver runs in real time.
template <class F>
bool Eventually(F&& condition) {
    // Checks up to 100 times with 5 ms sleeps, so a condition that stays false costs at least half
    // a second before the last check decides.
    for (int i = 0; i < 100; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

class SdlAudioTest : public testing_support::EngineTest {
protected:
    SdlAudioTest() {
        AudioManager::Reset();
        AudioManager::RegisterSoundGroup("Beep", {Tone("Beep", 0.5f, 880)});
        AudioManager::RegisterPlaylist("BGM", {Tone("BGM", 2.0f, 220)});
    }
    ~SdlAudioTest() override { AudioManager::Reset(); }
};

TEST_F(SdlAudioTest, DummyDriverOpensPlaysEffectsAndMusicAndMutes) {
    ASSERT_TRUE(sdl::UseSdlAudio());
    EXPECT_TRUE(sdl::UseSdlAudio());  // already open
    auto* dev = dynamic_cast<sdl::SdlAudioBackend*>(&AudioManager::Backend());
    ASSERT_NE(dev, nullptr);
    EXPECT_TRUE(dev->HasDevice());

    // Registered clips carry over; a higher pitch is a shorter clip.
    AudioClip probe = Tone("Probe", 1.0f, 440);
    probe.id = 999999;
    // With two channels a frame is 4 bytes, so one second at 44100 Hz is 176400 bytes, and pitch 2
    // gives about 88200. The pitch 2 check allows one frame of rounding.
    const size_t frame = static_cast<size_t>(dev->deviceChannels()) * 2;  // 16-bit samples
    EXPECT_EQ(dev->ConvertedBytes(probe, 1.0f), static_cast<size_t>(dev->deviceRate()) * frame);
    EXPECT_NEAR(static_cast<double>(dev->ConvertedBytes(probe, 2.0f)), dev->deviceRate() / 2.0 * frame, frame);

    EXPECT_TRUE(AudioManager::PlaySound("Beep"));
    EXPECT_TRUE(AudioManager::PlaySound3DAtPosition("Beep", {8, 0, 0}, 1.0f, 1.5f));
    EXPECT_TRUE(Eventually([&] { return dev->PlayingEffects() == 2; }));

    auto* music = engine->CreateObject("Music")->AddComponent<PlaylistController>();
    music->StartPlaylist("BGM");
    EXPECT_TRUE(dev->MusicPlaying());
    music->PausePlaylist();
    EXPECT_TRUE(dev->MusicPaused());
    music->UnpausePlaylist();
    EXPECT_FALSE(dev->MusicPaused());

    AudioManager::MuteEverything();
    // An argument of -1 reads the volume without changing it.
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_TRUE(dev->MusicPlaying());  // muted, not stopped
    AudioManager::UnmuteEverything();
    EXPECT_GT(Mix_MasterVolume(-1), 0);

    music->StopPlaylist();
    EXPECT_FALSE(dev->MusicPlaying());

    // Releasing the device falls back to silence; opening again works.
    AudioManager::Shutdown();
    EXPECT_FALSE(AudioManager::Backend().HasDevice());
    EXPECT_TRUE(AudioManager::PlaySound("Beep"));
    ASSERT_TRUE(sdl::UseSdlAudio());
    EXPECT_TRUE(AudioManager::PlaySound("Beep"));
}

TEST_F(SdlAudioTest, WithoutADriverEverythingPlaysSilently) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because a later setenv may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool opened = sdl::UseSdlAudio();
    // Put back straight after the attempt, so later tests in this process do not inherit the bad
    // driver; a variable that was unset is removed, not left empty.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");

    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sounds play silently"));
    EXPECT_FALSE(AudioManager::Backend().HasDevice());
    EXPECT_TRUE(AudioManager::PlaySound("Beep"));
    auto* music = engine->CreateObject("Music")->AddComponent<PlaylistController>();
    music->StartPlaylist("BGM");
    EXPECT_TRUE(music->IsSongPlaying("BGM"));
    EXPECT_EQ(AudioManager::PlayCount("Beep"), 1u);
}

}  // namespace

namespace {

// The music streams from the song's own 16-bit samples: a song played once ends by itself after
// its length at its pitch, a looped one goes on.
TEST_F(SdlAudioTest, ASongPlayedOnceEndsAtItsLengthAndALoopedOneGoesOn) {
    ASSERT_TRUE(sdl::UseSdlAudio());
    auto* dev = dynamic_cast<sdl::SdlAudioBackend*>(&AudioManager::Backend());
    ASSERT_NE(dev, nullptr);
    AudioClip song = Tone("Short", 0.05f, 330);
    song.KeepAs16Bit();
    dev->PlayMusic(song, 1.0f, 1.0f, false);
    EXPECT_TRUE(dev->MusicPlaying());
    EXPECT_TRUE(Eventually([&] { return !dev->MusicPlaying(); }));

    dev->PlayMusic(song, 0.5f, 1.0f, true);
    // 0.05 s at pitch 0.5 lasts 0.1 s, so an unlooped song would have ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // two lengths at half speed
    EXPECT_TRUE(dev->MusicPlaying());
    dev->StopMusic();
    EXPECT_FALSE(dev->MusicPlaying());

    // A song given as floats plays the same way.
    dev->PlayMusic(Tone("Floats", 0.05f, 330), 1.0f, 1.0f, false);
    // The clip was a temporary, gone by this line, so playback cannot depend on the caller keeping
    // it.
    EXPECT_TRUE(dev->MusicPlaying());
    EXPECT_TRUE(Eventually([&] { return !dev->MusicPlaying(); }));
    AudioManager::Shutdown();
}

}  // namespace
