/*
 * Exercises the static AudioManager and the PlaylistController that drives its music, with an
 * engine stepped by hand at 1/60 s a frame. Results are read from two sides:
 * AudioManager::History() holds the sounds played, even without a device, while RecordingBackend
 * writes the calls a device would get into a Calls record that the test holds too. The manager's
 * state is static and outlives one engine, so the fixture resets it before registering the shared
 * groups and again when the test ends. The sample conversion test needs neither engine nor
 * manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/audio/pending_samples.hpp"
#include "engine/audio/playlist_controller.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "support/test_support.hpp"

using namespace engine;

namespace {

// The length follows from the clip's own default sample rate: 0.5 s gives the 22050 samples and
// 0.1 s the 4410 that the last test counts. The constant level 0.25 makes the 16-bit value
// predictable.
AudioClip Clip(std::string name, float seconds) {
    AudioClip c;
    c.name = std::move(name);
    c.samples.assign(static_cast<size_t>(seconds * c.sampleRate), 0.25f);
    return c;
}

// Writes down what reaches the device.
struct Calls {
    // One line per playback call, in the order made, so a test can compare a whole sequence at
    // once. Muting adds no line; it goes to the flag below.
    std::vector<std::string> lines;
    bool muted = false;
    size_t lastSamples = 0;  // of the clip last played
};
// The manager takes sole ownership of the backend, so the test keeps the shared record instead and
// can read it whatever becomes of the backend.
class RecordingBackend final : public AudioBackend {
public:
    explicit RecordingBackend(std::shared_ptr<Calls> c) : calls_(std::move(c)) {}
    const char* Name() const override { return "recording"; }
    bool HasDevice() const override { return true; }
    void Prepare(const AudioClip&, float) override {}
    void PlayEffect(const AudioClip& clip, float pitch, float l, float r) override {
        // Length() counts samples in either form, floats or 16-bit, so this also holds for songs
        // whose float vector has been emptied.
        calls_->lastSamples = clip.Length();
        calls_->lines.push_back("effect " + clip.name + " p" + math::FloatToString(pitch) + " l" +
                                math::FloatToString(l) + " r" + math::FloatToString(r));
    }
    void PlayMusic(const AudioClip& clip, float pitch, float volume, bool loop) override {
        calls_->lastSamples = clip.Length();
        // The last word says who repeats the music: "loop" leaves it to the device for a playlist
        // of one song, "once" means the controller has to start the next song.
        calls_->lines.push_back("music " + clip.name + " p" + math::FloatToString(pitch) + " v" +
                                math::FloatToString(volume) + (loop ? " loop" : " once"));
    }
    void StopMusic() override { calls_->lines.push_back("stop"); }
    void PauseMusic() override { calls_->lines.push_back("pause"); }
    void ResumeMusic() override { calls_->lines.push_back("resume"); }
    void SetMuted(bool m) override { calls_->muted = m; }

private:
    std::shared_ptr<Calls> calls_;
};

// Tests share the groups Jump and Quiet and the playlist BGM. A test that registers more needs no
// clean-up of its own, because the destructor resets the manager.
class AudioManagerTest : public testing_support::EngineTest {
protected:
    AudioManagerTest() {
        AudioManager::Reset();
        AudioManager::RegisterSoundGroup("Jump", {Clip("Jump", 0.2f)});
        // Volume 0.5 and pitch 1.25 differ from the defaults of 1, so a test can tell whether the
        // group's values were applied.
        AudioManager::RegisterSoundGroup("Quiet", {Clip("Quiet", 0.2f)}, 0.5f, 1.25f);
        AudioManager::RegisterPlaylist("BGM", {Clip("BGM", 2.0f)}, 0.6f);
    }
    // This body runs before the base class is torn down, so the manager lets go of its state while
    // the fixture's engine still exists, unless the test ended it itself.
    ~AudioManagerTest() override { AudioManager::Reset(); }

    // Call this before starting the music or sounds to be checked; earlier calls went to the
    // previous backend and are not in the record.
    std::shared_ptr<Calls> UseRecordingBackend() {
        auto calls = std::make_shared<Calls>();
        AudioManager::SetBackend(std::make_unique<RecordingBackend>(calls));
        return calls;
    }
    PlaylistController* MakeController(std::string playlist = "BGM") {
        // The name is set after AddComponent has returned, so creation hooks don't see it; it is
        // in place before the first frame.
        auto* c = engine->CreateObject("Music")->AddComponent<PlaylistController>();
        c->playlistName = std::move(playlist);
        return c;
    }
};

TEST_F(AudioManagerTest, SilentPathPlaysWithGroupVolumeAndPitchAndKeepsMuteState) {
    ASSERT_FALSE(AudioManager::Backend().HasDevice());
    EXPECT_TRUE(AudioManager::PlaySound("Jump"));
    // The given volume is multiplied by the group's: 0.8 * 0.5 = 0.4, checked below as
    // h[1].volume.
    EXPECT_TRUE(AudioManager::PlaySound("Quiet", 0.8f));             // the group's own pitch
    EXPECT_TRUE(AudioManager::PlaySound("Quiet", 1.0f, 2.0f));       // a given pitch replaces it
    AudioManager::MuteEverything();
    EXPECT_TRUE(AudioManager::IsMuted());
    EXPECT_TRUE(AudioManager::PlaySound("Jump"));  // muted sounds still "play", silently

    const auto& h = AudioManager::History();
    // Three sounds before muting and one after: a muted sound is recorded and counted like any
    // other, which is why Jump's play count is 2.
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].group, "Jump");
    EXPECT_FLOAT_EQ(h[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(h[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(h[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(h[1].pitch, 1.25f);
    EXPECT_FLOAT_EQ(h[1].leftGain, h[1].rightGain);
    EXPECT_FLOAT_EQ(h[2].pitch, 2.0f);
    EXPECT_FALSE(h[0].is3D);
    EXPECT_EQ(AudioManager::PlayCount("Jump"), 2u);

    AudioManager::UnmuteEverything();
    EXPECT_FALSE(AudioManager::IsMuted());
}

// The history keeps the newest HISTORY_LIMIT sounds, oldest first, at the limit, one below and one
// above; a delayed sound keeps its own copy of the names it was given.
TEST_F(AudioManagerTest, TheHistoryKeepsTheNewestSoundsOldestFirst) {
    AudioManager::RegisterSoundGroup("BlockBreakConcreteLong", {Clip("BlockBreakConcreteClip", 0.1f)});
    const size_t limit = AudioManager::HISTORY_LIMIT;
    // With limit + 1 sounds the oldest one has to go: the size stays at the limit and entry 0 is
    // the sound with index 1, at volume 2/1024.
    for (const size_t played : {limit - 1, limit, limit + 1}) {
        SCOPED_TRACE(played);
        AudioManager::ClearHistory();
        // The volume numbers each sound, and division by 1024 is exact in a float, so a shifted or
        // swapped entry shows up. Alternating groups of different name lengths also shows names
        // left over from an overwritten entry.
        for (size_t i = 0; i < played; ++i)
            AudioManager::PlaySound(i % 2 ? "Jump" : "BlockBreakConcreteLong", static_cast<float>(i + 1) / 1024.0f);
        const auto& h = AudioManager::History();
        ASSERT_EQ(h.size(), std::min(played, limit));
        const size_t first = played - h.size();  // index of the oldest kept
        for (size_t k = 0; k < h.size(); ++k) {
            const size_t i = first + k;
            ASSERT_FLOAT_EQ(h[k].volume, static_cast<float>(i + 1) / 1024.0f) << k;
            ASSERT_EQ(h[k].group, i % 2 ? "Jump" : "BlockBreakConcreteLong") << k;
            ASSERT_EQ(h[k].variation, i % 2 ? "Jump" : "BlockBreakConcreteClip") << k;
        }
    }
    AudioManager::ClearHistory();
    {
        std::string name = "BlockBreakConcreteLong";
        AudioManager::PlaySound(name, 1.0f, std::nullopt, 0.1f, std::string("BlockBreakConcreteClip"));
        // The new text has the same length and so reuses the same buffer. A delayed sound that
        // kept a view of the name would now read the x's; the variation was a temporary and is
        // already gone.
        name.assign(name.size(), 'x');  // the caller's string changes before the sound starts
    }
    // 12 frames are 0.2 s, past the delay of 0.1 s.
    Step(12);
    ASSERT_EQ(AudioManager::History().size(), 1u);
    EXPECT_EQ(AudioManager::History()[0].group, "BlockBreakConcreteLong");
    EXPECT_EQ(AudioManager::History()[0].variation, "BlockBreakConcreteClip");
}

TEST_F(AudioManagerTest, UnknownNamesPlayNothingAndAreLoggedOncePerName) {
    auto* music = MakeController();
    EXPECT_FALSE(AudioManager::PlaySound("Nope"));
    // A delayed sound of an unknown group is refused at once rather than when its time comes, so
    // it isn't counted as pending below.
    EXPECT_FALSE(AudioManager::PlaySound("Nope", 1.0f, std::nullopt, 0.5f));
    EXPECT_FALSE(AudioManager::PlaySound3DAtPosition("Nope", {1, 2, 3}));
    EXPECT_FALSE(AudioManager::PlaySound("Other"));
    // The group exists, so the call reports true although the unknown variation leaves no entry in
    // the history. The return value alone does not prove that something was heard.
    EXPECT_TRUE(AudioManager::PlaySound("Jump", 1.0f, std::nullopt, 0.0f, "NoSuchVariation"));
    EXPECT_TRUE(AudioManager::PlaySound("Jump", 1.0f, std::nullopt, 0.0f, "NoSuchVariation"));
    music->StartPlaylist("NoList");
    music->StartPlaylist("NoList");
    AudioManager::ChangePlaylistPitch("NoList", 1.5f);
    // One second, longer than the 0.5 s delay asked for above, so a sound wrongly queued would
    // have shown itself.
    Step(60);

    EXPECT_TRUE(AudioManager::History().empty());
    EXPECT_EQ(AudioManager::PendingCount(), 0u);
    EXPECT_EQ(log.Count("'Nope'"), 1u);
    EXPECT_EQ(log.Count("'Other'"), 1u);
    EXPECT_EQ(log.Count("'NoSuchVariation'"), 1u);
    // Two starts by the controller and one pitch change through the manager share a single log
    // line for the name.
    EXPECT_EQ(log.Count("'NoList'"), 1u);
    // The controller keeps its playlist and plays nothing.
    EXPECT_EQ(music->PlaylistName(), "BGM");
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioManagerTest, DelayRunsInScaledTimeAndEndsWithTheEngine) {
    // 0.5 s are 30 frames: 20 pass here and 12 after the pause, so the sound starts during the
    // last steps. The 120 paused frames add nothing.
    AudioManager::PlaySound("Jump", 1.0f, std::nullopt, 0.5f);
    EXPECT_EQ(AudioManager::PendingCount(), 1u);
    Step(20);  // 0.33 s
    EXPECT_EQ(AudioManager::PlayCount("Jump"), 0u);
    engine->time.timeScale = 0;  // a paused game holds its pending sounds
    Step(120);
    EXPECT_EQ(AudioManager::PlayCount("Jump"), 0u);
    engine->time.timeScale = 1;
    Step(12);
    EXPECT_EQ(AudioManager::PlayCount("Jump"), 1u);
    EXPECT_EQ(AudioManager::PendingCount(), 0u);

    AudioManager::PlaySound("Jump", 1.0f, std::nullopt, 1.0f);
    AudioManager::PlaySound3DAtPosition("Jump", {0, 0, 0}, 1.0f, std::nullopt, 1.0f);
    EXPECT_EQ(AudioManager::PendingCount(), 2u);
    engine.reset();  // the scene's clock is gone: the waiting sounds go with it
    EXPECT_EQ(AudioManager::PendingCount(), 0u);
    // The count is still the 1 from before: waiting sounds are dropped with the engine, not played
    // early.
    EXPECT_EQ(AudioManager::PlayCount("Jump"), 1u);
}

TEST_F(AudioManagerTest, ThreeDSoundsArePannedAndAttenuatedRelativeToTheListener) {
    // With neither louder flag set, both ears must be equal. The gain bounds apply to the louder
    // ear, as panning lowers the other one.
    struct Case {
        const char* what;
        Vector3 listenerPos;
        float listenerYaw;
        Vector3 source;
        bool louderRight, louderLeft;
        float minGain, maxGain;  // of the louder ear
    };
    // Jump has group volume 1, so a close sound reaches gain 1 in the louder ear. Sides are
    // relative to the listener: turned by 180 degrees it has +X on its left, and standing at x =
    // 10 it has the source at x = 6 four units to its left.
    const Case cases[] = {
        {"ahead, close", {0, 0, 0}, 0, {0, 0, 5}, false, false, 1.0f, 1.0f},
        {"to the right", {0, 0, 0}, 0, {6, 0, 0}, true, false, 1.0f, 1.0f},
        {"to the left", {0, 0, 0}, 0, {-6, 0, 0}, false, true, 1.0f, 1.0f},
        {"right of a listener turned round", {0, 0, 0}, 180, {6, 0, 0}, false, true, 1.0f, 1.0f},
        {"right of a moved listener", {10, 0, 0}, 0, {6, 0, 0}, false, true, 1.0f, 1.0f},
        {"far ahead", {0, 0, 0}, 0, {0, 0, 40}, false, false, 0.1f, 0.5f},
        {"past the max distance", {0, 0, 0}, 0, {0, 0, 150}, false, false, 0.0f, 0.0f},
    };
    SceneObject* cam = engine->CreateObject("Main Camera");
    // Without an AudioListener in the scene the object with this tag is the listener, which lets
    // the cases move and turn it.
    cam->tag = "MainCamera";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam->transform()->SetPosition(c.listenerPos);
        cam->transform()->SetEulerAngles({0, c.listenerYaw, 0});
        // Entry 0 read below has to be this case's sound, so the earlier ones must go.
        AudioManager::ClearHistory();
        SceneObject* src = engine->CreateObject("Source");
        src->transform()->SetPosition(c.source);
        ASSERT_TRUE(AudioManager::PlaySound3DAtTransform("Jump", src->transform()));
        const PlayedSound& p = AudioManager::History().at(0);
        EXPECT_TRUE(p.is3D);
        if (c.louderRight) {
            // A factor of two asks for clear panning; a rounding difference between the ears would
            // not pass.
            EXPECT_GT(p.rightGain, p.leftGain * 2);
        } else if (c.louderLeft) {
            EXPECT_GT(p.leftGain, p.rightGain * 2);
        } else {
            EXPECT_NEAR(p.leftGain, p.rightGain, 1e-4f);
        }
        const float louder = std::max(p.leftGain, p.rightGain);
        EXPECT_GE(louder, c.minGain - 1e-4f);
        EXPECT_LE(louder, c.maxGain + 1e-4f);
    }

    // A listener object wins over the main camera.
    cam->transform()->SetPosition({0, 0, 0});
    cam->transform()->SetEulerAngles({0, 0, 0});
    SceneObject* ears = engine->CreateObject("Ears");
    ears->AddComponent<AudioListener>();
    ears->transform()->SetPosition({20, 0, 0});
    EXPECT_EQ(AudioManager::Listener(), ears->transform());
    AudioManager::ClearHistory();
    // The source at x = 6 lies to the right of the camera at 0 but to the left of the ears at 20,
    // so a louder left ear proves which of the two was used.
    AudioManager::PlaySound3DAtPosition("Jump", {6, 0, 0});
    EXPECT_GT(AudioManager::History().at(0).leftGain, AudioManager::History().at(0).rightGain * 2);
}

TEST_F(AudioManagerTest, PlaylistControllerTracksPlayPauseStopAndPitch) {
    auto calls = UseRecordingBackend();
    auto* music = MakeController();
    EXPECT_TRUE(music->ControllerIsReady());
    EXPECT_FALSE(music->IsSongPlaying("BGM"));

    music->StartPlaylist("BGM");
    EXPECT_EQ(music->PlaylistName(), "BGM");
    EXPECT_TRUE(music->IsSongPlaying("BGM"));
    EXPECT_FALSE(music->IsSongPlaying("Other"));

    music->PausePlaylist();
    EXPECT_TRUE(music->IsPaused());
    EXPECT_FALSE(music->IsSongPlaying("BGM"));
    music->UnpausePlaylist();
    EXPECT_TRUE(music->IsSongPlaying("BGM"));

    // A new pitch waits for the next start.
    AudioManager::ChangePlaylistPitch("BGM", 1.5f);
    EXPECT_FLOAT_EQ(music->CurrentPitch(), 1.0f);
    // A restart hands the song to the device again without a stop in between, so the expected list
    // goes straight from "resume" to the second "music" line.
    music->RestartPlaylist();
    EXPECT_FLOAT_EQ(music->CurrentPitch(), 1.5f);

    // Muting keeps the music going.
    AudioManager::MuteEverything();
    EXPECT_TRUE(calls->muted);
    EXPECT_TRUE(music->IsSongPlaying("BGM"));
    AudioManager::UnmuteEverything();
    EXPECT_FALSE(calls->muted);

    music->StopPlaylist();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->CurrentSongName(), "");
    // Pausing with no song must leave the paused state unset and send nothing; the list below ends
    // with "stop".
    music->PausePlaylist();  // nothing to pause
    EXPECT_FALSE(music->IsPaused());

    EXPECT_EQ(calls->lines, (std::vector<std::string>{"music BGM p1 v0.6 loop", "pause", "resume",
                                                      "music BGM p1.5 v0.6 loop", "stop"}));
}

TEST_F(AudioManagerTest, RemovedControllerStopsItsMusicAndIsNoLongerReady) {
    auto calls = UseRecordingBackend();
    auto* music = MakeController();
    music->StartPlaylist("BGM");
    // Destruction is carried out at the end of the next frame, so the step is needed before the
    // stop can be seen, and the controller pointer must not be used after it.
    engine->Destroy(music->gameObject());
    Step();
    ASSERT_FALSE(calls->lines.empty());
    EXPECT_EQ(calls->lines.back(), "stop");
}

TEST_F(AudioManagerTest, ASecondControllerTakesTheMusicVoiceOver) {
    auto calls = UseRecordingBackend();
    auto* first = MakeController();
    auto* second = MakeController();
    first->StartPlaylist("BGM");
    second->StartPlaylist("BGM");
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    first->StopPlaylist();  // no longer its voice: the second one's song goes on
    // The last line is still the second controller's start, so the first one's stop did not reach
    // the device.
    EXPECT_EQ(calls->lines.back(), "music BGM p1 v0.6 loop");
    EXPECT_TRUE(second->IsSongPlaying("BGM"));
}

TEST_F(AudioManagerTest, LongerPlaylistsMoveOnInRealTimeAndWrapAround) {
    // Each song lasts 0.5 s, or 30 frames. After 33 frames (0.55 s) B is on, and after 63 (1.05 s)
    // the list has wrapped round to A.
    AudioManager::RegisterPlaylist("Two", {Clip("A", 0.5f), Clip("B", 0.5f)});
    auto calls = UseRecordingBackend();
    auto* music = MakeController("Two");
    music->RestartPlaylist();
    EXPECT_TRUE(music->IsSongPlaying("A"));
    engine->time.timeScale = 0;  // music does not stand still with the game
    Step(33);
    EXPECT_TRUE(music->IsSongPlaying("B"));
    Step(30);
    EXPECT_TRUE(music->IsSongPlaying("A"));
    EXPECT_EQ(calls->lines, (std::vector<std::string>{"music A p1 v1 once", "music B p1 v1 once", "music A p1 v1 once"}));
}

// Samples still being made on another thread: the music waits for them without holding the
// frames and starts once they are done; an effect played before its samples are done waits for
// them and plays them.
TEST_F(AudioManagerTest, ClipsMadeOnAnotherThreadAreTakenInWhenFirstPlayed) {
    auto calls = UseRecordingBackend();
    auto song = std::make_shared<PendingSamples>(), hit = std::make_shared<PendingSamples>();
    AudioClip later;
    later.name = "Later";
    // The clip and the test share the pending samples, so filling them later through song reaches
    // the registered playlist.
    later.pending = song;
    AudioManager::RegisterPlaylist("Later", {later}, 0.5f);
    AudioClip effect;
    // This clip gets no name here; the recorded line expects the group's name, Hit, in its place.
    effect.pending = hit;
    AudioManager::RegisterSoundGroup("Hit", {effect});

    auto* music = MakeController("Later");
    music->StartPlaylist("Later");
    // The song counts as playing from the moment it is started, though the device has been given
    // nothing yet.
    EXPECT_TRUE(music->IsSongPlaying("Later"));
    Step(3);
    EXPECT_TRUE(calls->lines.empty());  // nothing to play yet
    song->Set(std::vector<float>(4410, 0.1f));
    Step(1);
    ASSERT_EQ(calls->lines.size(), 1u);
    EXPECT_EQ(calls->lines[0], "music Later p1 v0.5 loop");
    EXPECT_EQ(calls->lastSamples, 4410u);
    Step(2);
    EXPECT_EQ(calls->lines.size(), 1u);  // started once

    // The thread holds its own shared pointer to the samples. PlaySound below, unlike the music,
    // blocks until they are set, so the effect is recorded with all 100 of them.
    std::thread maker([hit] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        hit->Set(std::vector<float>(100, 0.2f));
    });
    EXPECT_TRUE(AudioManager::PlaySound("Hit"));
    maker.join();
    EXPECT_EQ(calls->lines.back(), "effect Hit p1 l1 r1");
    EXPECT_EQ(calls->lastSamples, 100u);

    // Samples made on the main thread when first played, by a maker; only once.
    int made = 0;
    AudioClip lazy;
    // The maker refers to a local counter, so it must not run after this test has ended.
    // Registering the group doesn't run it; the first play does, and the second uses the samples
    // already made.
    lazy.pending = std::make_shared<PendingSamples>([&made] {
        ++made;
        return std::vector<float>(50, 0.3f);
    });
    AudioManager::RegisterSoundGroup("Lazy", {lazy});
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(AudioManager::PlaySound("Lazy"));
    EXPECT_TRUE(AudioManager::PlaySound("Lazy"));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(calls->lastSamples, 50u);
}

TEST_F(AudioManagerTest, VariationsArePickedWithoutMovingTheGameRandomSequence) {
    AudioManager::RegisterSoundGroup("Hit", {Clip("Hit1", 0.1f), Clip("Hit2", 0.1f), Clip("Hit3", 0.1f)});
    Random::InitState(5);
    // The comma operator discards the first draw and keeps the second. After reseeding and one
    // draw, the next value must be the same one, however many sounds picked a variation in
    // between.
    const uint32_t expected = (Random::NextU32(), Random::NextU32());
    Random::InitState(5);
    Random::NextU32();
    std::set<std::string> heard;
    for (int i = 0; i < 100; ++i) {
        AudioManager::PlaySound("Hit");
        heard.insert(AudioManager::History().back().variation);
    }
    EXPECT_EQ(Random::NextU32(), expected);
    EXPECT_EQ(heard, (std::set<std::string>{"Hit1", "Hit2", "Hit3"}));

    AudioManager::PlaySound("Hit", 1.0f, std::nullopt, 0.0f, "Hit2");
    EXPECT_EQ(AudioManager::History().back().variation, "Hit2");
}

TEST_F(AudioManagerTest, ANewBackendGetsTheMuteStateAndForwardsGains) {
    AudioManager::MuteEverything();
    auto calls = UseRecordingBackend();
    // Muting came before the backend existed, so the state must be handed over when the backend is
    // set.
    EXPECT_TRUE(calls->muted);
    AudioManager::PlaySound("Quiet");
    // The gains are sent at full value even while muted: silence is left to the backend's mute
    // flag.
    EXPECT_EQ(calls->lines.back(), "effect Quiet p1.25 l0.5 r0.5");
}

}  // namespace

namespace {

TEST(AudioClipTest, SixteenBitSamplesRoundToTheNearestAndClampAtFullScale) {
    struct Case {
        float in;
        int16_t out;
    };
    // Full scale is 32767 on both sides, so -1 gives -32767. Rounding is to the nearest: 0.25 *
    // 32767 = 8191.75 becomes 8192, and 0.6 of a step becomes 1 while 0.4 becomes 0.
    const Case cases[] = {
        {-1.5f, -32767}, {-1.0f, -32767}, {-0.99999f, -32767}, {0.0f, 0}, {0.4f / 32767.0f, 0},
        {0.6f / 32767.0f, 1}, {0.25f, 8192}, {0.99999f, 32767}, {1.0f, 32767}, {2.0f, 32767},
    };
    AudioClip c;
    for (const Case& k : cases) c.samples.push_back(k.in);
    // Taken before the conversion, since that empties the floats; the duration must come out the
    // same from the 16-bit samples.
    const float seconds = c.Duration();
    c.KeepAs16Bit();
    ASSERT_NE(c.samples16, nullptr);
    EXPECT_TRUE(c.samples.empty());
    // An emptied vector may keep its memory, so the capacity is checked as well as the size.
    EXPECT_EQ(c.samples.capacity(), 0u) << "the floats are freed";
    ASSERT_EQ(c.Length(), std::size(cases));
    EXPECT_FLOAT_EQ(c.Duration(), seconds);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ((*c.samples16)[i], cases[i].out) << "input " << cases[i].in;
}

}  // namespace

TEST_F(AudioManagerTest, SongsAreKeptAtSixteenBitsAndEffectsAsFloats) {
    auto calls = UseRecordingBackend();
    AudioManager::RegisterPlaylist("Songs", {Clip("Song", 0.5f)});
    AudioManager::RegisterSoundGroup("Ping", {Clip("Ping", 0.1f)});
    const Playlist* p = AudioManager::FindPlaylist("Songs");
    ASSERT_NE(p, nullptr);
    const AudioClip& song = p->songs[0];
    // Registering the playlist did the conversion; the clip was handed over with floats.
    ASSERT_NE(song.samples16, nullptr);
    EXPECT_TRUE(song.samples.empty());
    EXPECT_EQ(song.Length(), 22050u);
    EXPECT_FLOAT_EQ(song.Duration(), 0.5f);
    EXPECT_EQ((*song.samples16)[0], 8192);  // the clip's 0.25

    auto* music = MakeController();
    // The controller was made for BGM; starting another list by name switches it over.
    music->StartPlaylist("Songs");
    EXPECT_EQ(calls->lastSamples, 22050u);
    EXPECT_TRUE(AudioManager::PlaySound("Ping"));
    EXPECT_EQ(calls->lastSamples, 4410u);
}
