#pragma once
// Tweens: values that move over time, stepped once per frame in the engine's routine phase.
//
//   engine::Tween::ScaleAxisTo(t, engine::Axis::Z, 0.85f, 0.4f).SetEase(engine::Ease::OutCubic);
//
//   engine::Sequence s = engine::Sequence::Create();
//   s.AppendInterval(210).Append(lightFade).Join(skyFade).SetLoops(-1);
//
// A tween first moves in the first frame that begins after it was made (like a routine's wait) and
// runs in scaled time unless SetRealTime(true). Start values are taken when the tween begins; a
// restart, or a new loop, goes back to them. A tween whose target object is destroyed stops (transform
// tweens target their object; SetTarget links any tween to one). When a tween completes it is gone
// unless SetAutoKill(false) keeps it for a later Restart. Handles are cheap copies and stay safe after
// the tween is gone: every call on them then does nothing.
#include <cstdint>
#include <functional>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class SceneObject;
class Transform;
class TweenRunner;

enum class Ease { Linear, OutQuad, OutCubic, OutBounce };
// The eased progress of t in [0, 1].
float EaseValue(Ease ease, float t);

enum class Axis { X = 0, Y = 1, Z = 2 };

class Tween {
public:
    Tween() = default;

    // A colour read through the getter when the tween begins and written through the setter each step.
    static Tween ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
                         float duration);
    // One axis of the local scale.
    static Tween ScaleAxisTo(Transform* target, Axis axis, float end, float duration);
    // The local Euler angles (degrees) grow by delta; full turns are made (360 turns once).
    static Tween LocalRotateBy(Transform* target, const Vector3& deltaDegrees, float duration);
    // The world rotation turns until the forward axis points at the world point (no axis locked).
    static Tween LookAt(Transform* target, const Vector3& worldPoint, float duration,
                        const Vector3& up = Vector3(0, 1, 0));
    // Shakes the local rotation around its start: vibrato shakes per second, each up to strength degrees,
    // in a direction up to randomness degrees off the reverse of the previous one; with fadeOut the
    // shakes shrink toward the end. It ends at the start rotation.
    static Tween ShakeRotation(Transform* target, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    // ---- settings ----
    Tween& SetEase(Ease ease);  // out-quad by default; a sequence's own timeline is linear
    Tween& SetLoops(int loops);  // -1: without end; each loop restarts from the beginning
    Tween& SetRealTime(bool realTime);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(SceneObject* target);

    // ---- control (a tween inside a sequence is driven by the sequence and ignores these) ----
    void Play();
    void Pause();
    // Back to the start values and playing from the beginning.
    void Restart();
    // Jumps to the end values. Callbacks still pending in a sequence are not run.
    void Complete();
    // Gone at once, values left where they are.
    void Kill();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop, in seconds.
    float Duration() const;
    int CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }

protected:
    friend class TweenRunner;
    friend class Sequence;
    Tween(TweenRunner* runner, uint32_t index, uint32_t generation);
    TweenRunner* Runner() const;

    Ref<TweenRunner> runner_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // The tween runs after everything added so far. It must be new (not yet begun, not in a sequence).
    Sequence& Append(const Tween& tween);
    // The tween runs together with the one appended last.
    Sequence& Join(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    using Tween::Tween;
};

}  // namespace engine
