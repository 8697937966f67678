/*
 * Drives tweens and sequences through a real engine, one frame at a time, and compares the objects
 * they move with values worked out by hand. Frames last 1/60 s, so Step(30) is half a second, and
 * the expected numbers follow from that and the ease. Within a frame the order is OnTick,
 * routines, tweens, OnLateTick, then the removal of destroyed objects; several tests depend on it.
 * A Tween or Sequence is a handle that may outlive what it names, and IsActive tells whether the
 * tween is still there.
 */
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_runner.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "support/test_support.hpp"

using namespace engine;
using testing_support::EngineTest;

namespace {

// In degrees: half of a half turn is expected to give 90.
float AngleBetween(const Quaternion& a, const Quaternion& b) { return math::Angle(a, b); }

class TweenTest : public EngineTest {
protected:
    // The engine owns the object; the pointer is good until the object is destroyed or the engine
    // goes.
    Transform* NewTransform(const char* name = "T") { return engine->CreateObject(name)->transform(); }
};

// The middle values follow from the curves: out-quad gives 1 - 0.5 * 0.5 = 0.75, out-cubic 1 -
// 0.125 = 0.875. The bounce is in its second hop there: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 =
// 0.765625.
TEST(EaseTest, EasesHitTheirKnownPoints) {
    struct Case {
        Ease ease;
        float half;
    } cases[] = {{Ease::Linear, 0.5f}, {Ease::OutQuad, 0.75f}, {Ease::OutCubic, 0.875f}, {Ease::OutBounce, 0.765625f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-5f);
    }
    // The bounce touches 1 between its hops.
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
    // 0.8 lies inside the third hop, between 2 / 2.75 and 2.5 / 2.75, where the curve is at about
    // 0.94.
    EXPECT_LT(EaseValue(Ease::OutBounce, 0.8f), 1.0f);
}

TEST_F(TweenTest, ScaleOfOneAxisWithTheDefaultOutQuadEaseAndAutoKillAtTheEnd) {
    Transform* t = NewTransform();
    t->SetLocalScale({2, 3, 4});
    Tween tw = Tween::ScaleAxisTo(t, Axis::Z, 0.0f, 0.5f);
    EXPECT_TRUE(tw.IsPlaying());
    Step(15);  // half the time: out-quad is three quarters of the way
    // From 4 to 0, three quarters done: 4 - 4 * 0.75 = 1. The other two axes must keep their exact
    // values.
    EXPECT_NEAR(t->localScale().z, 1.0f, 1e-3f);
    EXPECT_EQ(t->localScale().x, 2.0f);
    EXPECT_EQ(t->localScale().y, 3.0f);
    Step(15);
    EXPECT_NEAR(t->localScale().z, 0.0f, 1e-5f);
    EXPECT_FALSE(tw.IsActive());  // gone once complete
    tw.Restart();                 // a gone tween's handle is harmless
    tw.SetEase(Ease::Linear).Kill();
    Step();
    // Still at the end value: the Restart above did not bring the scale back to 4.
    EXPECT_NEAR(t->localScale().z, 0.0f, 1e-5f);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    Transform* t = NewTransform();
    Tween tw;
    // The pointers are passed as parameters, which a coroutine copies into its own frame. Captures
    // would live in the temporary lambda, which is gone by the time the routine resumes.
    engine->scheduler.Start([](Transform* tr, Tween* out) -> Routine {
        co_await NextFrame{};
        *out = Tween::ScaleAxisTo(tr, Axis::X, 2.0f, 1.0f).SetEase(Ease::Linear);
    }(t, &tw));
    Step();  // the routine makes the tween in this frame's routine phase, just before tweens step
    ASSERT_TRUE(tw.IsActive());
    EXPECT_EQ(t->localScale().x, 1.0f);
    Step(30);
    // 30 of 60 frames give 1.5. Had the frame of creation counted too, it would be about 1.517,
    // outside the tolerance.
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-4f);
}

// Reads the scale in OnTick and OnLateTick: tweens step between the two, with the routines.
class ScaleWatcher : public Component {
public:
    void OnTick() override { atTick = transform()->localScale().x; }
    void OnLateTick() override { atLate = transform()->localScale().x; }
    float atTick = 0, atLate = 0;
};

TEST_F(TweenTest, TweensStepAfterTheTicksAndBeforeTheLateTicks) {
    Transform* t = NewTransform();
    auto* watcher = t->gameObject()->AddComponent<ScaleWatcher>();
    Tween::ScaleAxisTo(t, Axis::X, 2.0f, 1.0f).SetEase(Ease::Linear);
    Step();
    // The tick saw the scale before the tween's first step, the late tick after it: one frame of a
    // one-second linear move from 1 to 2 adds 1/60.
    EXPECT_EQ(watcher->atTick, 1.0f);
    EXPECT_NEAR(watcher->atLate, 1.0f + 1.0f / 60.0f, 1e-5f);
}

TEST_F(TweenTest, RelativeRotationMakesEveryFullTurnFromTheCurrentRotation) {
    Transform* t = NewTransform();
    t->SetLocalEulerAngles({0, 90, 0});
    const Quaternion start = t->localRotation();
    // 720 degrees ends at the same rotation it began with, so a plain blend between the two end
    // rotations would not move at all. The stops on the way prove that the turns are made: 90 +
    // 120 = 210, then 330, then 450, which reads as 90.
    Tween::LocalRotateBy(t, {0, 720, 0}, 1.0f).SetEase(Ease::Linear);
    // Each sixth of a second turns 120 degrees further, through both full turns.
    const float expected[] = {210, 330, 90, 210, 330, 90};
    for (float y : expected) {
        Step(10);
        EXPECT_NEAR(t->localEulerAngles().y, y, 0.05f);
    }
    EXPECT_LT(AngleBetween(t->localRotation(), start), 0.05f);
}

TEST_F(TweenTest, LookAtTurnsTheForwardAxisTowardThePoint) {
    Transform* t = NewTransform();
    t->SetPosition({1, 0, 1});
    Tween::LookAt(t, {1, 0, -5}, 0.2f).SetEase(Ease::Linear);  // straight behind: a half turn
    Step(6);
    // Quaternion takes w first, so this is the identity. The angle is 90 whichever side the half
    // turn goes round, so the test does not fix the direction.
    EXPECT_NEAR(AngleBetween(t->rotation(), Quaternion(1, 0, 0, 0)), 90.0f, 0.5f);
    Step(6);
    EXPECT_NEAR(glm::distance(t->forward(), Vector3(0, 0, -1)), 0.0f, 1e-3f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthLoopsAndCompletesBackAtTheStart) {
    Transform* t = NewTransform();
    t->SetLocalEulerAngles({0, 90, 0});
    const Quaternion start = t->localRotation();
    // Loops of -1 run without end. With auto-kill off, the tween stays after completion and can be
    // restarted.
    Tween shake = Tween::ShakeRotation(t, 0.15f, 5.0f, 10, 90, true).SetLoops(-1).SetAutoKill(false);
    shake.Pause();
    Step(5);
    EXPECT_LT(AngleBetween(t->localRotation(), start), 1e-3f);  // made paused: still

    // Restart also sets a paused tween going; no Play is needed.
    shake.Restart();
    float largest = 0;
    // 40 frames are 0.667 s, and 0.667 / 0.15 is about 4.4 loops.
    for (int i = 0; i < 40; ++i) {  // more than four loops
        Step();
        largest = std::max(largest, AngleBetween(t->localRotation(), start));
    }
    EXPECT_GT(largest, 0.5f);
    // The strength is a limit in degrees from the start rotation; the small extra is for float
    // rounding.
    EXPECT_LE(largest, 5.0f + 1e-3f);
    EXPECT_GE(shake.CompletedLoops(), 4);
    EXPECT_TRUE(shake.IsPlaying());

    // Works on an endless tween too: it stops and the rotation returns to the start at once,
    // without a step.
    shake.Complete();
    EXPECT_LT(AngleBetween(t->localRotation(), start), 1e-3f);
    EXPECT_TRUE(shake.IsActive());  // kept for a later restart
    EXPECT_FALSE(shake.IsPlaying());
    Step(3);
    EXPECT_LT(AngleBetween(t->localRotation(), start), 1e-3f);

    shake.Restart();
    Step(3);
    EXPECT_TRUE(shake.IsPlaying());
    EXPECT_GT(AngleBetween(t->localRotation(), start), 1e-3f);

    // Restart in mid-shake goes back to the start rotation first: no drift.
    shake.Pause();
    // No step lies between this and the check, so Restart itself must put the rotation back.
    // Taking the shaken rotation as the new start would shift the object a little with each
    // restart.
    shake.Restart();
    EXPECT_LT(AngleBetween(t->localRotation(), start), 1e-3f);
}

// A plain value outside the scene, reached by the tweens through a getter and a setter.
struct Lamp {
    Color color = Color::White();
};

TEST_F(TweenTest, ASequenceOfWaitsAndJoinedFadesLoopsWithoutEndFromTheColoursAtEachFadesStart) {
    Lamp light, sky;
    light.color = {1, 1, 1, 1};
    sky.color = {0, 0, 1, 1};
    // The lamp is captured by reference, so it must live for as long as frames are stepped with
    // the fade in them.
    auto fade = [](Lamp& l, Color to) {
        return Tween::ColorTo([&l] { return l.color; }, [&l](const Color& c) { l.color = c; }, to, 1.0f)
            .SetEase(Ease::Linear);
    };
    Sequence s = Sequence::Create();
    // Append puts a fade after all that came before; Join starts the next one together with it.
    s.AppendInterval(1.0f).Append(fade(light, {1, 0, 0, 1})).Join(fade(sky, {0, 0, 0, 1}));
    s.AppendInterval(1.0f).Append(fade(light, {1, 1, 1, 1})).Join(fade(sky, {0, 0, 1, 1}));
    s.SetLoops(-1);
    // Two waits and two fades of one second; the joined fades add no time.
    EXPECT_NEAR(s.Duration(), 4.0f, 1e-6f);

    Step(30);
    light.color = {0, 1, 0, 1};  // changed during the wait: the fade starts from here
    Step(60);                    // 1.5 s: half-way through the first fades
    // Half-way from green to red. Had the start colour been read when the fade was made, red would
    // be 1 here, as white and red both have it in full.
    EXPECT_NEAR(light.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(light.color.g, 0.5f, 0.02f);
    EXPECT_NEAR(sky.color.b, 0.5f, 0.02f);
    Step(60);  // 2.5 s: waiting, the first fades done
    EXPECT_EQ(light.color, Color(1, 0, 0, 1));
    EXPECT_EQ(sky.color, Color(0, 0, 0, 1));
    Step(90);  // 4 s: the loop ended and the next one waits
    EXPECT_NEAR(light.color.g, 1.0f, 1e-4f);
    EXPECT_NEAR(sky.color.b, 1.0f, 1e-4f);
    Step(45);  // 4.75 s
    EXPECT_NEAR(light.color.g, 1.0f, 1e-4f);
    // The second loop began at 4 s and its first fade at 5 s, so 0.75 s of it is done and green
    // has fallen to 0.25.
    Step(60);  // 5.75 s: the second loop's first fades, three quarters through
    EXPECT_NEAR(light.color.g, 0.25f, 0.02f);
    EXPECT_GE(s.CompletedLoops(), 1);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(TweenTest, CallbacksRunOnceAtTheirTimeAndCompleteDropsPendingOnes) {
    Transform* t = NewTransform();
    int calls = 0;
    Sequence s = Sequence::Create();
    s.AppendInterval(0.1f).AppendCallback([&] { ++calls; });
    // 5 frames are 0.083 s, short of the 0.1 s wait; two more make 0.117 s.
    Step(5);
    EXPECT_EQ(calls, 0);
    Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.IsActive());

    Sequence bounce = Sequence::Create();
    // A tween of no length sets its end value at once, and the bounce then starts from 0.5.
    bounce.Append(Tween::ScaleAxisTo(t, Axis::Y, 0.5f, 0.0f))
        .Append(Tween::ScaleAxisTo(t, Axis::Y, 1.0f, 0.5f).SetEase(Ease::OutBounce))
        .AppendCallback([&] { ++calls; });
    Step();
    // One frame is 1/30 of the bounce, so the scale is about 0.504. It would still be near 1 if
    // the first tween had been skipped.
    EXPECT_LT(t->localScale().y, 0.6f);
    // Jumps the scale to the end of the last tween but runs no callbacks.
    bounce.Complete();
    EXPECT_EQ(t->localScale().y, 1.0f);
    EXPECT_EQ(calls, 1);  // the pending callback was dropped
    EXPECT_FALSE(bounce.IsActive());
    // Longer than the rest of the sequence would have taken, to show the callback is not merely
    // late.
    Step(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheSequenceGoesOn) {
    Transform* t = NewTransform();
    int after = 0;
    Sequence s = Sequence::Create();
    // The exception must not leave Step. The tween and the callback after it still run, all within
    // the 10 frames.
    s.AppendCallback([] { throw std::runtime_error("boom"); })
        .Append(Tween::ScaleAxisTo(t, Axis::X, 0.0f, 0.1f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++after; });
    Step(10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in a tween callback: boom"));
    EXPECT_NEAR(t->localScale().x, 0.0f, 1e-5f);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, PausePlayAndKill) {
    Transform* t = NewTransform();
    Tween tw = Tween::ScaleAxisTo(t, Axis::X, 2.0f, 1.0f).SetEase(Ease::Linear);
    Step(30);
    tw.Pause();
    const float paused = t->localScale().x;
    EXPECT_FALSE(tw.IsPlaying());
    Step(30);
    EXPECT_EQ(t->localScale().x, paused);
    tw.Play();
    Step(15);
    // 30 frames before the pause and 15 after it make 0.75 s; the paused half second does not
    // count.
    EXPECT_NEAR(t->localScale().x, 1.75f, 1e-3f);
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
    Step(30);
    EXPECT_NEAR(t->localScale().x, 1.75f, 1e-3f);  // left where it was
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroAndRealTimeOnesGoOn) {
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    Tween::ScaleAxisTo(a, Axis::X, 2.0f, 1.0f).SetEase(Ease::Linear);
    Tween::ScaleAxisTo(b, Axis::X, 2.0f, 1.0f).SetEase(Ease::Linear).SetRealTime(true);
    // The scale is static and not tied to this engine object's tweens alone, so it is set back at
    // the end.
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_EQ(a->localScale().x, 1.0f);
    // Real-time tweens take the full 30 frames, half of the way, while the scaled one has not
    // moved.
    EXPECT_NEAR(b->localScale().x, 1.5f, 1e-3f);
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStops) {
    Transform* t = NewTransform();
    Tween tw = Tween::ScaleAxisTo(t, Axis::X, 2.0f, 1.0f);
    int calls = 0;
    Sequence s = Sequence::Create();
    s.AppendInterval(0.5f).AppendCallback([&] { ++calls; });
    // A wait and a callback name no object, so the target ties the sequence's life to one. The
    // colour fade below needs it for the same reason.
    s.SetTarget(t->gameObject());
    Lamp lamp;
    Tween fade = Tween::ColorTo([&] { return lamp.color; }, [&](const Color& c) { lamp.color = c; }, Color::Black(), 1.0f)
                     .SetTarget(t->gameObject());
    Transform* kept = NewTransform("Kept");
    Tween paused = Tween::ShakeRotation(kept, 0.15f, 5.0f).SetLoops(-1).SetAutoKill(false);
    paused.Pause();
    Step(5);
    engine->Destroy(t->gameObject());
    engine->Destroy(kept->gameObject());
    // Long enough for the callback at 0.5 s to have run if the sequence had lived on.
    Step(60);
    EXPECT_FALSE(paused.IsActive());  // a paused tween does not outlive its object either
    EXPECT_EQ(TweenRunner::Instance().ActiveCount(), 0u);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(calls, 0);
}

// Runs a hook of its own before the tweens step (OnTick) and one after (OnLateTick).
class AroundTweens : public Component {
public:
    std::function<void()> before, after;
    void OnTick() override {
        // The hook is emptied before it is called, so it runs once.
        if (before) std::exchange(before, nullptr)();
    }
    void OnLateTick() override {
        if (after) std::exchange(after, nullptr)();
    }
};

TEST_F(TweenTest, AWaitingTweenGoesInTheStepAfterItsTargetIsDestroyed) {
    // Paused, and complete but kept: neither moves, and each goes with its object.
    Transform* a = NewTransform("A");
    Tween paused = Tween::ShakeRotation(a, 0.15f, 5.0f).SetLoops(-1).SetAutoKill(false);
    paused.Pause();
    Transform* b = NewTransform("B");
    // Done after 3 frames, then kept because auto-kill is off.
    Tween done = Tween::ScaleAxisTo(b, Axis::X, 2.0f, 0.05f).SetAutoKill(false);
    Tween other = Tween::ShakeRotation(NewTransform("C"), 0.15f, 5.0f).SetLoops(-1).SetAutoKill(false);
    other.Pause();
    Step(10);
    ASSERT_TRUE(done.IsComplete());
    ASSERT_TRUE(paused.IsActive());
    engine->Destroy(a->gameObject());
    engine->Destroy(b->gameObject());
    Step();
    EXPECT_FALSE(paused.IsActive());
    EXPECT_FALSE(done.IsActive());
    // Its object C is still there, so the clean-up took just the tweens whose targets went.
    EXPECT_TRUE(other.IsActive());

    // Given, after the tweens have stepped, an object destroyed earlier in that frame: the
    // waiting tween goes in the next step, though no object is destroyed after that frame.
    SceneObject* going = engine->CreateObject("Going");
    auto* around = engine->CreateObject("Around")->AddComponent<AroundTweens>();
    Step(2);
    // Destroy in a tick takes effect at the end of the frame, so going can still be handed to
    // SetTarget in the late tick.
    around->before = [&] { engine->Destroy(going); };
    around->after = [&] { other.SetTarget(going); };
    Step();
    EXPECT_TRUE(other.IsActive());  // its target went at the end of that frame
    Step();
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, AddingToASequenceThatHasBegunOrATweenThatIsTakenIsRefused) {
    Transform* t = NewTransform();
    Tween child = Tween::ScaleAxisTo(t, Axis::X, 2.0f, 1.0f);
    Sequence s = Sequence::Create();
    // From here the child belongs to s: s drives it, a second sequence cannot take it, and its own
    // Kill is ignored.
    s.Append(child);
    Sequence other = Sequence::Create();
    other.Append(child);  // already in s
    other.Append(Sequence::Create().AppendInterval(1.0f));  // sequences do not nest
    // Both additions were refused, so nothing gave it length.
    EXPECT_EQ(other.Duration(), 0.0f);
    child.Kill();  // driven by its sequence: ignored
    EXPECT_TRUE(child.IsActive());
    // The first step begins s, which closes it to additions: its length stays 1.
    Step();
    s.Append(Tween::ScaleAxisTo(t, Axis::Y, 2.0f, 1.0f));
    EXPECT_EQ(s.Duration(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence"));
    s.Kill();
    // Killing a sequence takes its children along.
    EXPECT_FALSE(child.IsActive());
}

// Uses no fixture because it makes its own engines, one after the other.
TEST(TweenEngineTest, HandlesFromAnEngineThatIsGoneAreEmpty) {
    Tween tw;
    {
        Engine first;
        tw = Tween::ScaleAxisTo(first.CreateObject("T")->transform(), Axis::X, 2.0f, 1.0f);
        EXPECT_TRUE(tw.IsActive());
    }
    Engine second;
    // The old handle must not be taken for a tween of the second engine.
    EXPECT_FALSE(tw.IsActive());
    // Must do nothing: the Transform it once moved went with the first engine.
    tw.Complete();
    second.StepFrames(2);
}

}  // namespace
