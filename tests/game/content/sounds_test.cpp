/*
 * Measures the game's effect clips and music as raw samples, then plays them through the audio
 * manager. Peak, Rms and CrossingRate reduce a stretch of samples to a level or a rough pitch, so
 * the GameSoundsTest cases can compare loudness, endings and brightness as numbers. Those cases
 * read the clips straight from S(), while RegisteredSoundsTest runs on the engine fixture because
 * it registers the clips and starts the playlist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sounds.hpp"
#include "core/app_types.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/audio/playlist_controller.hpp"
#include "support/test_support.hpp"

using morvane::AppGameSound;

namespace {

// The end is clamped to the clip, so the default SIZE_MAX means "to the last sample"; an empty
// range gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float m = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) m = std::max(m, std::fabs(s[i]));
    return m;
}

// Squares are summed in double because a float total would lose small terms over hundreds of
// thousands of samples. An empty range returns 0 instead of dividing by zero.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
    double e = 0;
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i) e += static_cast<double>(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(e / static_cast<double>(to - from))) : 0.0f;
}

// Sign changes per second over [t0, t1) seconds: rises with the pitch of a tone.
float CrossingRate(const engine::AudioClip& c, float t0, float t1) {
    // Counting starts at a + 1 since each sample is compared with the one before it. A pure tone
    // crosses zero twice a cycle, so 440 Hz gives about 880. Samples past the clip's end add no
    // crossings, yet the divisor stays t1 - t0.
    const size_t a = static_cast<size_t>(t0 * c.sampleRate), b = static_cast<size_t>(t1 * c.sampleRate);
    int n = 0;
    for (size_t i = a + 1; i < b && i < c.samples.size(); ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
    return static_cast<float>(n) / (t1 - t0);
}

const content::GameSounds& S() { return content::Sounds(); }

TEST(GameSoundsTest, EveryEffectIsNamedAudibleShortUnclippedAndClickFree) {
    // An assertion that stops the test, because the loop below indexes the effects by enum value.
    ASSERT_EQ(S().effects.size(), static_cast<size_t>(morvane::APP_GAME_SOUND_COUNT));
    for (int i = 0; i < morvane::APP_GAME_SOUND_COUNT; ++i) {
        const engine::AudioClip& c = S().effects[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.name, morvane::ToString(static_cast<AppGameSound>(i)));
        EXPECT_EQ(c.sampleRate, 44100);
        EXPECT_GE(c.Duration(), 0.1f);
        EXPECT_LE(c.Duration(), 1.5f);
        const float peak = Peak(c.samples);
        EXPECT_LE(peak, 1.0f);
        EXPECT_GE(peak, 0.4f);
        EXPECT_GT(Rms(c.samples, 0, c.samples.size()), 0.03f);
        // Heard at once (a game cue must not lag), and ending in silence (no click).
        EXPECT_GT(Peak(c.samples, 0, 441), 0.05f * peak) << "starts late";
        // At 44100 Hz the last 44 samples are about 1 ms, and the first 441 above are 10 ms.
        EXPECT_LT(Peak(c.samples, c.samples.size() - 44), 0.02f) << "ends with a click";
    }
}

TEST(GameSoundsTest, NoTwoEffectsAreTheSameSound) {
    // Normalized correlation of every pair: a copied or merely rescaled design shows as ~1.
    const auto& fx = S().effects;
    for (size_t a = 0; a < fx.size(); ++a)
        for (size_t b = a + 1; b < fx.size(); ++b) {
            // Both clips are compared from their first sample over the shorter length, and the
            // energies use the same range, which keeps the ratio between -1 and 1.
            const size_t n = std::min(fx[a].samples.size(), fx[b].samples.size());
            double ab = 0, aa = 0, bb = 0;
            for (size_t i = 0; i < n; ++i) {
                ab += static_cast<double>(fx[a].samples[i]) * fx[b].samples[i];
                aa += static_cast<double>(fx[a].samples[i]) * fx[a].samples[i];
                bb += static_cast<double>(fx[b].samples[i]) * fx[b].samples[i];
            }
            // Scaling one clip by 0.5 halves both ab and the square root, so the ratio is
            // unchanged; fabs also catches an inverted copy.
            EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb), 0.8) << fx[a].name << " and " << fx[b].name;
        }
}

TEST(GameSoundsTest, JumpsRiseAndTheCharacterFlourishesClimbFromFirstToSixth) {
    const AppGameSound jumps[] = {AppGameSound::Jump,    AppGameSound::EnemyJump, AppGameSound::HiJump1,
                                  AppGameSound::HiJump2, AppGameSound::HiJump3,   AppGameSound::HiJump4,
                                  AppGameSound::HiJump5, AppGameSound::HiJump6};
    for (AppGameSound j : jumps) {
        const engine::AudioClip& c = S().effects[static_cast<int>(j)];
        SCOPED_TRACE(c.name);
        // The later window must cross zero at least 30% more often than the opening one, so a jump
        // clip has to last beyond 0.1 s to pass.
        EXPECT_GT(CrossingRate(c, 0.1f, 0.15f), CrossingRate(c, 0.0f, 0.05f) * 1.3f);
    }
    float previous = 0;
    for (int n = 0; n < 6; ++n) {
        // Adding n to HiJump1 relies on the six flourishes having consecutive enum values.
        const engine::AudioClip& c = S().effects[static_cast<int>(AppGameSound::HiJump1) + n];
        const float start = CrossingRate(c, 0.0f, 0.05f);
        EXPECT_GT(start, previous) << c.name;
        previous = start;
    }
}

TEST(GameSoundsTest, BrittleMaterialsBreakBrighterThanHeavyOnes) {
    const AppGameSound brittle[] = {AppGameSound::BlockBreakIce, AppGameSound::BlockBreakGrass, AppGameSound::BlockBreakSnow};
    const AppGameSound heavy[] = {AppGameSound::BlockBreakRock, AppGameSound::BlockBreakGrand, AppGameSound::BlockBreakStump,
                                  AppGameSound::BlockBreakBarrel, AppGameSound::BlockBreakConcrete};
    float dullestBrittle = 1e9f, brightestHeavy = 0;
    for (AppGameSound b : brittle) dullestBrittle = std::min(dullestBrittle, CrossingRate(S().effects[static_cast<int>(b)], 0, 0.05f));
    for (AppGameSound h : heavy) brightestHeavy = std::max(brightestHeavy, CrossingRate(S().effects[static_cast<int>(h)], 0, 0.05f));
    // Comparing the two extremes covers each brittle and heavy pairing at once.
    EXPECT_GT(dullestBrittle, 3 * brightestHeavy);
}

TEST(GameSoundsTest, MusicIsASeamlessLoopOfWholeBarsThatNeverDropsOut) {
    const engine::AudioClip& m = S().bgm;
    EXPECT_EQ(m.name, "BGM");
    // Eight bars of eight eighths at 140 beats a minute: 9450 samples an eighth.
    EXPECT_EQ(m.samples.size(), 8u * 8u * 9450u);
    EXPECT_LE(Peak(m.samples), 1.0f);
    // Steps through whole windows of 22050 samples; 604800 samples hold 27 of them.
    for (size_t at = 0; at + 22050 <= m.samples.size(); at += 22050)
        EXPECT_GT(Rms(m.samples, at, at + 22050), 0.05f) << "quiet half second at " << at;
    // The step from the last sample back to the first is no larger than steps inside the tune.
    float largestStep = 0;
    for (size_t i = 1; i < m.samples.size(); ++i) largestStep = std::max(largestStep, std::fabs(m.samples[i] - m.samples[i - 1]));
    EXPECT_LE(std::fabs(m.samples.front() - m.samples.back()), largestStep);
}

class RegisteredSoundsTest : public testing_support::EngineTest {
protected:
    // The audio manager is reached through static calls, so it is reset on both sides of a test to
    // keep registrations and history from leaking into another.
    RegisteredSoundsTest() { engine::AudioManager::Reset(); }
    ~RegisteredSoundsTest() override { engine::AudioManager::Reset(); }
};

TEST_F(RegisteredSoundsTest, EveryNameAndTheMusicPlaylistAreRegisteredAndPlay) {
    content::RegisterSounds();
    EXPECT_EQ(engine::AudioManager::SoundGroupNames().size(), static_cast<size_t>(morvane::APP_GAME_SOUND_COUNT));
    for (int i = 0; i < morvane::APP_GAME_SOUND_COUNT; ++i) {
        // The enum's text is also the sound group's key, so a renamed value without a matching
        // group fails here.
        const std::string name(morvane::ToString(static_cast<AppGameSound>(i)));
        EXPECT_TRUE(engine::AudioManager::PlaySound(name)) << name;
    }
    EXPECT_EQ(engine::AudioManager::History().size(), static_cast<size_t>(morvane::APP_GAME_SOUND_COUNT));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "no sound group"));

    const engine::Playlist* p = engine::AudioManager::FindPlaylist("BGM");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->songs.size(), 1u);
    EXPECT_EQ(p->songs[0].name, "BGM");

    auto* music = content::AddMusicController(engine->CreateObject("Music"));
    EXPECT_TRUE(music->ControllerIsReady());
    EXPECT_EQ(music->PlaylistName(), "BGM");
    music->StartPlaylist(music->PlaylistName());
    EXPECT_TRUE(music->IsSongPlaying("BGM"));
}

}  // namespace
