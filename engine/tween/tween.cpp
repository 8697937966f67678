/*
 * Animates colours, scales and rotations over time, alone or lined up in sequences, and hands out
 * handles that find their node by index and generation. TweenRunner owns the nodes, and its Step
 * runs in the engine's routine phase: Advance turns frame time into a position and counts loops,
 * Goto picks what is due there, Begin reads start values and Apply writes the current ones. A kill
 * during a step only marks the node; Collect frees it afterwards. A callback may restart, complete
 * or kill the tween that runs it, which the node's version and killed flag reveal to the code
 * still running.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_runner.hpp"

namespace engine {

// ---------------- eases ----------------
float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        // Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between
        // them. At t = 2 / D the second arc gives N * (0.5 / D)^2 + 0.75 = 0.25 + 0.75 = 1, and
        // the third gives 0.0625 + 0.9375 = 1, so there is no jump. Changing one constant alone
        // breaks a joint.
        case Ease::OutBounce: {
            constexpr float N = 7.5625f, D = 2.75f;
            if (t < 1.0f / D) return N * t * t;
            if (t < 2.0f / D) {
                t -= 1.5f / D;
                return N * t * t + 0.75f;
            }
            if (t < 2.5f / D) {
                t -= 2.25f / D;
                return N * t * t + 0.9375f;
            }
            t -= 2.625f / D;
            return N * t * t + 0.984375f;
        }
    }
    return t;
}

// ---------------- runner ----------------
namespace {
Ref<TweenRunner>& CachedRunner() {
    static Ref<TweenRunner> runner;
    return runner;
}

// An exception let through here would leave Step before it lowers depth_ again; KillNode collects
// only at depth zero, so killed nodes would then pile up unfreed.
void GuardedCall(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween callback: ") + e.what());
    } catch (...) {
        Log::Error("Exception in a tween callback");
    }
}

// Draws points in a cube and keeps one only if it lies inside the unit sphere, since the cube's
// corners would otherwise favour the diagonals. Very short vectors are refused because dividing by
// their length is inexact. After eight misses the x axis is returned, so the result has length one
// in either case.
Vector3 RandomDirection() {
    for (int i = 0; i < 8; ++i) {
        const Vector3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        const float len = glm::length(v);
        if (len > 1e-3f && len <= 1.0f) return v / len;
    }
    return {1, 0, 0};
}
}  // namespace

TweenRunner& TweenRunner::Instance() {
    Engine& engine = Engine::Get();
    Ref<TweenRunner>& cached = CachedRunner();
    // The cached runner counts only while it belongs to the current engine; one left from another
    // engine is passed over and the search starts again.
    if (TweenRunner* r = cached.Get(); r && &r->gameObject()->engine() == &engine) return *r;
    TweenRunner* r = engine.FindObjectOfType<TweenRunner>(true);
    if (!r) {
        SceneObject* o = engine.CreateObject("Tweens");
        engine.DontDestroyOnLoad(o);
        r = o->AddComponent<TweenRunner>();
        // The subscription holds a bare pointer to the runner, so OnRemove has to drop the
        // connection before the component goes. It is made only together with the component, so a
        // runner that is found rather than created is not stepped twice per phase.
        r->phaseConnection_ = engine.onRoutinePhase.Subscribe([r] { r->Step(); });
    }
    cached = r;
    return *r;
}

// The first nodes wait on the free list lowest index on top: they are taken in the order that
// making each new one at the end would give, so a tween's index is the same either way.
TweenRunner::TweenRunner() {
    nodes_.resize(FIRST_NODES);
    for (Node& n : nodes_) {
        n.entries.reserve(FIRST_ENTRIES);
        n.shake.reserve(FIRST_SHAKE_KNOTS);
    }
    free_.reserve(FIRST_NODES);
    for (uint32_t i = FIRST_NODES; i > 0; --i) free_.push_back(i - 1);
    roots_.reserve(FIRST_NODES);
    killed_.reserve(FIRST_NODES);
}

TweenRunner::~TweenRunner() = default;

void TweenRunner::OnRemove() {
    phaseConnection_.Reset();
    // Marking is enough to make every handle stop resolving. The nodes are not queued for Collect,
    // so their callbacks are not destroyed at this point.
    for (uint32_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].used) nodes_[i].killed = true;
}

// Counts top-level tweens only: a sequence is one, whatever it holds. Paused tweens and completed
// ones that were kept count too.
size_t TweenRunner::ActiveCount() const {
    size_t n = 0;
    for (uint32_t i : roots_) n += nodes_[i].used && !nodes_[i].killed;
    return n;
}

// A node made afresh, its lists keeping their storage so that reusing it allocates nothing.
void TweenRunner::ResetNode(Node& n, uint32_t generation) {
    std::vector<Entry> entries = std::move(n.entries);
    std::vector<Vector3> shake = std::move(n.shake);
    entries.clear();
    shake.clear();
    n = Node{};
    n.generation = generation;
    n.entries = std::move(entries);
    n.shake = std::move(shake);
}

uint32_t TweenRunner::Alloc(Kind kind, float duration) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    Node& n = nodes_[index];
    ResetNode(n, n.generation);
    n.used = true;
    n.kind = kind;
    n.duration = std::max(0.0f, duration);
    // Advance skips a tween whose holdFrame is the current frame, so a new tween does not use up
    // the time of a frame that had begun before it existed.
    n.holdFrame = gameObject()->engine().time.frameCount;
    roots_.push_back(index);
    targetsChanged_ = true;
    return index;
}

// The generation tells a handle's own tween from a later one that reuses the same index. A killed
// node fails here at once, even before Collect has freed it.
TweenRunner::Node* TweenRunner::Resolve(uint32_t index, uint32_t generation) {
    if (index >= nodes_.size()) return nullptr;
    Node& n = nodes_[index];
    return n.used && !n.killed && n.generation == generation ? &n : nullptr;
}

bool TweenRunner::TargetGone(const Node& n) const {
    if (!n.hasTarget) return false;
    SceneObject* o = n.target.Get();
    return !o || o->IsDestroyed();
}

// Start values are read when the tween first runs, not when it is made, so a tween in a sequence
// starts from wherever the earlier ones left the object.
void TweenRunner::Begin(Node& n) {
    n.started = true;
    switch (n.kind) {
        case Kind::Color:
            n.fromC = n.getter ? n.getter() : Color();
            break;
        case Kind::ScaleAxis: n.fromF = n.transform->localScale()[static_cast<int>(n.axis)]; break;
        case Kind::RotateBy: n.fromEuler = n.transform->localEulerAngles(); break;
        case Kind::LookAt: {
            n.fromQ = n.transform->rotation();
            const Vector3 d = n.point - n.transform->position();
            // With the point practically at the object's own position there is no direction to
            // look in, so the rotation stays as it is.
            n.toQ = glm::length(d) < 1e-6f ? n.fromQ : math::LookRotation(d, n.up);
            break;
        }
        case Kind::Shake: n.fromQ = n.transform->localRotation(); break;
        case Kind::Sequence: break;
    }
}

void TweenRunner::Apply(Node& n, float t) {
    // A zero duration gives p = 1 for any t, so an instant tween lands on its end value without a
    // division by zero.
    const float p = n.duration > 0 ? std::clamp(t / n.duration, 0.0f, 1.0f) : 1.0f;
    const float e = EaseValue(n.ease, p);
    switch (n.kind) {
        case Kind::Color:
            if (n.setter) n.setter(Color(n.fromC.r + (n.toC.r - n.fromC.r) * e, n.fromC.g + (n.toC.g - n.fromC.g) * e,
                                         n.fromC.b + (n.toC.b - n.fromC.b) * e, n.fromC.a + (n.toC.a - n.fromC.a) * e));
            break;
        case Kind::ScaleAxis: {
            // The scale is read afresh and only one component replaced, so tweens on the other
            // axes of the same transform can run at the same time.
            Vector3 s = n.transform->localScale();
            s[static_cast<int>(n.axis)] = n.fromF + (n.toF - n.fromF) * e;
            n.transform->SetLocalScale(s);
            break;
        }
        case Kind::RotateBy: n.transform->SetLocalEulerAngles(n.fromEuler + n.delta * e); break;
        case Kind::LookAt: n.transform->SetRotation(glm::slerp(n.fromQ, n.toQ, e)); break;
        case Kind::Shake: {
            // The knots are spread evenly over the eased time. With 5 segments and e = 0.5, x is
            // 2.5, so k = 2, f = 0.5 and the offset is halfway between knots 2 and 3. At e = 1 the
            // min keeps k at 4 with f = 1, so that k + 1 is still the last knot.
            const size_t segments = n.shake.size() - 1;
            const float x = e * static_cast<float>(segments);
            const size_t k = std::min(static_cast<size_t>(x), segments - 1);
            const float f = x - static_cast<float>(k);
            const Vector3 offset = n.shake[k] + (n.shake[k + 1] - n.shake[k]) * f;
            // The offset is applied to the stored start rotation, not the current one, so errors
            // do not add up from frame to frame.
            n.transform->SetLocalRotation(n.fromQ * math::Euler(offset));
            break;
        }
        case Kind::Sequence: break;
    }
}

// Moves a tween to time t. For a sequence, entries that are due run in the order they were added:
// with a 0.5 s tween, a callback and a 1 s tween appended, t = 0.75 finishes the first, calls the
// callback and puts the last at 0.25. Returns false when the sequence was killed, completed or
// restarted on the way, and the caller must then leave its state alone.
bool TweenRunner::Goto(uint32_t index, float t) {
    Node& n = nodes_[index];
    if (n.kind != Kind::Sequence) {
        if (!n.started) Begin(n);
        Apply(n, t);
        return true;
    }
    n.started = true;  // from now on nothing more can be added
    const uint32_t generation = n.generation, version = n.version;
    for (size_t i = 0; i < n.entries.size(); ++i) {
        Entry& en = n.entries[i];
        if (en.done || t < en.at) continue;
        if (en.child == NONE) {
            // Marked before the call, so that a restart from inside the callback can clear the
            // mark and have it stay cleared.
            en.done = true;
            GuardedCall(en.callback);
            if (!Resolve(index, generation) || n.version != version) return false;
            continue;
        }
        Node& c = nodes_[en.child];
        // One child whose object is gone ends the whole sequence, unlike in CompleteNode, which
        // passes over that child and finishes the others.
        if (TargetGone(c)) {
            KillNode(index);
            return false;
        }
        if (!c.started) Begin(c);
        const float local = std::min(t - en.at, en.duration);
        Apply(c, local);
        if (local >= en.duration) en.done = true;
    }
    return true;
}

void TweenRunner::Rewind(Node& n) {
    if (n.kind != Kind::Sequence) {
        // A single tween stays started and keeps its start values, so each loop and each restart
        // begins from the same place.
        if (n.started) Apply(n, 0);
        return;
    }
    // Children go back to their start values, last first, and take them anew when they begin again.
    for (size_t i = n.entries.size(); i-- > 0;) {
        // Say A scales an axis from 1 to 2 and B then from 2 to 3. Undoing B first gives 2 and
        // undoing A then gives 1; the other order would leave 2.
        Entry& en = n.entries[i];
        en.done = false;
        if (en.child == NONE) continue;
        Node& c = nodes_[en.child];
        if (c.started && !TargetGone(c)) Apply(c, 0);
        c.started = false;
    }
}

void TweenRunner::Advance(uint32_t index, float dt) {
    Node& n = nodes_[index];
    if (!n.used || n.killed || n.parent != NONE) return;
    if (targetsKept_ && (n.paused || n.complete)) return;
    if (TargetGone(n)) {  // paused and kept tweens too, so that they do not outlive their object
        KillNode(index);
        return;
    }
    if (n.paused || n.complete || n.holdFrame == gameObject()->engine().time.frameCount) return;
    const uint32_t generation = n.generation;
    // Time past the end carries into the next loop. With duration 1, elapsed 0.75 and dt 0.5, pos
    // is 1.25: the end is applied, one loop counted, the tween rewound, and the next round goes to
    // 0.25.
    float pos = n.elapsed + dt;
    for (int guard = 0;; ++guard) {
        if (pos < n.duration) {
            if (Goto(index, pos)) n.elapsed = pos;
            return;
        }
        const uint32_t version = n.version;
        // Goto returns true for a single tween even if its setter killed, completed or restarted
        // it, so the node is checked again before a loop is counted.
        if (!Goto(index, n.duration) || !Resolve(index, generation) || n.version != version) return;
        ++n.loopsDone;
        if (n.loops >= 0 && n.loopsDone >= n.loops) {
            n.elapsed = n.duration;
            n.complete = true;
            if (n.autoKill) KillNode(index);
            return;
        }
        Rewind(n);
        pos -= n.duration;
        // A zero-length loop, or a frame far longer than the loop, moves on one loop at a time per frame.
        if (n.duration <= 0 || guard >= 1000) {
            n.elapsed = 0;
            return;
        }
    }
}

void TweenRunner::CompleteNode(uint32_t index) {
    Node& n = nodes_[index];
    if (n.complete) return;
    if (TargetGone(n)) {
        KillNode(index);
        return;
    }
    if (n.kind != Kind::Sequence) {
        if (!n.started) Begin(n);
        Apply(n, n.duration);
    } else {
        n.started = true;
        for (Entry& en : n.entries) {
            if (en.done) continue;
            en.done = true;  // pending callbacks are dropped
            if (en.child == NONE) continue;
            Node& c = nodes_[en.child];
            if (TargetGone(c)) continue;
            if (!c.started) Begin(c);
            Apply(c, en.duration);
        }
    }
    n.elapsed = n.duration;
    // An endless tween has no last loop to jump to, so completing it counts just the current one.
    n.loopsDone = n.loops >= 0 ? n.loops : n.loopsDone + 1;
    n.complete = true;
    ++n.version;
    if (n.autoKill) KillNode(index);
}

void TweenRunner::RestartNode(uint32_t index) {
    Node& n = nodes_[index];
    if (TargetGone(n)) {
        KillNode(index);
        return;
    }
    Rewind(n);
    n.elapsed = 0;
    n.loopsDone = 0;
    n.complete = false;
    n.paused = false;
    // As for a new tween, the time of the current frame is not applied to the restarted one.
    n.holdFrame = gameObject()->engine().time.frameCount;
    ++n.version;
}

void TweenRunner::KillNode(uint32_t index) {
    Node& n = nodes_[index];
    if (!n.used || n.killed) return;
    n.killed = true;
    ++n.version;
    killed_.push_back(index);
    if (depth_ == 0) Collect();
}

void TweenRunner::Free(uint32_t index) {
    Node& n = nodes_[index];
    if (!n.used) return;
    for (Entry& en : n.entries)
        if (en.child != NONE) Free(en.child);
    ResetNode(n, n.generation + 1);
    free_.push_back(index);
}

void TweenRunner::Collect() {
    if (killed_.empty()) return;
    ++depth_;  // freeing a callback may run destructors that touch tweens
    // Destroying a callback can kill more tweens. As depth_ is raised, KillNode only queues them,
    // and this loop runs until the queue is empty.
    while (!killed_.empty()) {
        const uint32_t index = killed_.back();
        killed_.pop_back();
        Free(index);
    }
    --depth_;
    std::erase_if(roots_, [this](uint32_t i) { return !nodes_[i].used || nodes_[i].killed || nodes_[i].parent != NONE; });
}

void TweenRunner::Step() {
    const Engine& engine = gameObject()->engine();
    const TimeState& time = engine.time;
    // A waiting tween (paused, or complete and kept) only looks whether its target has gone, which
    // it cannot have done unless an object has been marked for destruction since the last step
    // began, or the tween is new or has a new target (which may have been going already).
    const uint64_t destroys = engine.destroyVersion();
    // Both marks are taken before any tween runs, so an object destroyed or a target set by a
    // callback during this step is noticed in the next one.
    targetsKept_ = destroys == steppedDestroys_ && !targetsChanged_;
    steppedDestroys_ = destroys;
    targetsChanged_ = false;
    // With depth_ raised, a kill from a callback does not start Collect, which would filter roots_
    // underneath this loop.
    ++depth_;
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = roots_[i];
        Advance(index, nodes_[index].realTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    --depth_;
    if (depth_ == 0) Collect();
}

bool TweenRunner::AddToSequence(uint32_t seq, const Tween& tween, bool join) {
    Node& s = nodes_[seq];
    if (s.started) {
        Log::Warning("Sequence: tweens cannot be added once it has begun");
        return false;
    }
    if (tween.Runner() != this) {
        Log::Warning("Sequence: the tween to add is gone");
        return false;
    }
    Node* c = Resolve(tween.index_, tween.generation_);
    if (!c || c->kind == Kind::Sequence || c->parent != NONE || c->started) {
        Log::Warning("Sequence: only a new tween that is in no sequence (and is not one) can be added");
        return false;
    }
    // From here on the sequence drives the child through Begin and Apply alone, so the child's
    // ease still counts but its loops, pause and real-time setting are not consulted.
    c->parent = seq;
    std::erase(roots_, tween.index_);
    Entry en;
    // Append A of 1 s, append B of 0.5 s, then join C of 2 s: A starts at 0, B at 1 and C also at
    // 1, and the sequence's duration goes 1, 1.5, 3.
    en.at = join ? s.lastStart : s.duration;
    en.duration = c->duration;
    en.child = tween.index_;
    s.lastStart = en.at;
    s.duration = std::max(s.duration, en.at + en.duration);
    s.entries.push_back(std::move(en));
    return true;
}

// ---------------- handles ----------------
Tween::Tween(TweenRunner* runner, uint32_t index, uint32_t generation)
    : runner_(runner), index_(index), generation_(generation) {}

TweenRunner* Tween::Runner() const { return runner_.Get(); }

TweenRunner::Node* TweenRunner::Find(const Tween& t) {
    TweenRunner* r = t.Runner();
    return r ? r->Resolve(t.index_, t.generation_) : nullptr;
}

Tween TweenRunner::Make(Kind kind, float duration, Transform* target) {
    const uint32_t index = Alloc(kind, duration);
    Node& n = nodes_[index];
    if (target) {
        n.transform = target;
        n.hasTarget = true;
        // The object is kept beside the transform so that TargetGone can notice its destruction
        // before the transform is used.
        n.target = Ref<SceneObject>(target->gameObject());
    }
    return Tween(this, index, n.generation);
}

Tween Tween::ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
                     float duration) {
    TweenRunner& r = TweenRunner::Instance();
    // No object is tied to a colour tween until SetTarget names one; until then it runs on
    // regardless of what the getter and setter refer to.
    Tween t = r.Make(TweenRunner::Kind::Color, duration, nullptr);
    auto* n = TweenRunner::Find(t);
    n->getter = std::move(getter);
    n->setter = std::move(setter);
    n->toC = end;
    return t;
}

Tween Tween::ScaleAxisTo(Transform* target, Axis axis, float end, float duration) {
    if (!target) return {};
    Tween t = TweenRunner::Instance().Make(TweenRunner::Kind::ScaleAxis, duration, target);
    auto* n = TweenRunner::Find(t);
    n->axis = axis;
    n->toF = end;
    return t;
}

Tween Tween::LocalRotateBy(Transform* target, const Vector3& deltaDegrees, float duration) {
    if (!target) return {};
    Tween t = TweenRunner::Instance().Make(TweenRunner::Kind::RotateBy, duration, target);
    TweenRunner::Find(t)->delta = deltaDegrees;
    return t;
}

Tween Tween::LookAt(Transform* target, const Vector3& worldPoint, float duration, const Vector3& up) {
    if (!target) return {};
    Tween t = TweenRunner::Instance().Make(TweenRunner::Kind::LookAt, duration, target);
    auto* n = TweenRunner::Find(t);
    n->point = worldPoint;
    n->up = up;
    return t;
}

Tween Tween::ShakeRotation(Transform* target, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    if (!target) return {};
    Tween t = TweenRunner::Instance().Make(TweenRunner::Kind::Shake, duration, target);
    auto* n = TweenRunner::Find(t);
    // A vibrato of 10 over 0.5 s gives 5 segments and 6 knots. The first and last stay zero, so
    // under an ease that ends at 1 the shake starts and finishes at the original rotation. At
    // least 2 segments are needed to have a knot that moves.
    const int segments = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    n->shake.assign(static_cast<size_t>(segments) + 1, Vector3(0));
    Vector3 dir = RandomDirection();
    for (int k = 1; k < segments; ++k) {
        if (k > 1) {
            // Roughly back the other way, turned by up to the randomness about a random side axis.
            Vector3 side = glm::cross(-dir, RandomDirection());
            // The cross product vanishes when the random direction is parallel to dir. The y axis
            // serves instead, and the x axis when dir itself lies along y.
            if (glm::length(side) < 1e-4f) side = glm::cross(-dir, Vector3(0, 1, 0));
            if (glm::length(side) < 1e-4f) side = Vector3(1, 0, 0);
            dir = glm::normalize(math::AngleAxis(Random::Range(-randomness, randomness), side) * -dir);
        }
        // With 5 segments and fading, the inner knots get 0.8, 0.6, 0.4 and 0.2 of the strength.
        const float size = fadeOut ? strength * static_cast<float>(segments - k) / static_cast<float>(segments)
                                   : strength;
        n->shake[static_cast<size_t>(k)] = dir * size;
    }
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* n = TweenRunner::Find(*this)) n->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops) {
    // Any negative count means endless, and 0 is raised to 1.
    if (auto* n = TweenRunner::Find(*this)) n->loops = loops < 0 ? -1 : std::max(1, loops);
    return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
    if (auto* n = TweenRunner::Find(*this)) n->realTime = realTime;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* n = TweenRunner::Find(*this)) n->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetTarget(SceneObject* target) {
    if (auto* n = TweenRunner::Find(*this)) {
        n->hasTarget = target != nullptr;
        n->target = Ref<SceneObject>(target);
        if (TweenRunner* r = Runner()) r->targetsChanged_ = true;
    }
    return *this;
}

void Tween::Play() {
    // A tween inside a sequence is run by the sequence, so this and the other controls below
    // ignore its own handle. Play only lifts a pause; a completed tween needs Restart.
    if (auto* n = TweenRunner::Find(*this); n && n->parent == TweenRunner::NONE) n->paused = false;
}
void Tween::Pause() {
    if (auto* n = TweenRunner::Find(*this); n && n->parent == TweenRunner::NONE) n->paused = true;
}
void Tween::Restart() {
    if (auto* n = TweenRunner::Find(*this); n && n->parent == TweenRunner::NONE) Runner()->RestartNode(index_);
}
void Tween::Complete() {
    if (auto* n = TweenRunner::Find(*this); n && n->parent == TweenRunner::NONE) Runner()->CompleteNode(index_);
}
void Tween::Kill() {
    if (auto* n = TweenRunner::Find(*this); n && n->parent == TweenRunner::NONE) Runner()->KillNode(index_);
}

bool Tween::IsActive() const { return TweenRunner::Find(*this) != nullptr; }
bool Tween::IsPlaying() const {
    auto* n = TweenRunner::Find(*this);
    return n && !n->paused && !n->complete;
}
// True only for a tween kept with SetAutoKill(false): otherwise completion kills the node, and the
// handle then reports false here and 0 from CompletedLoops.
bool Tween::IsComplete() const {
    auto* n = TweenRunner::Find(*this);
    return n && n->complete;
}
float Tween::Duration() const {
    auto* n = TweenRunner::Find(*this);
    return n ? n->duration : 0.0f;
}
int Tween::CompletedLoops() const {
    auto* n = TweenRunner::Find(*this);
    return n ? n->loopsDone : 0;
}

Sequence Sequence::Create() {
    TweenRunner& r = TweenRunner::Instance();
    Tween t = r.Make(TweenRunner::Kind::Sequence, 0, nullptr);
    return Sequence(&r, t.index_, t.generation_);
}

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenRunner::Find(*this)) Runner()->AddToSequence(index_, tween, false);
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (TweenRunner::Find(*this)) Runner()->AddToSequence(index_, tween, true);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* n = TweenRunner::Find(*this); n && !n->started) {
        // The gap counts as the latest step: after 1 s of tweens and an interval of 0.5, Append
        // starts at 1.5, but Join starts at 1, together with the gap.
        n->lastStart = n->duration;
        n->duration += std::max(0.0f, seconds);
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* n = TweenRunner::Find(*this); n && !n->started && callback) {
        TweenRunner::Entry en;
        // The callback takes no time and leaves lastStart alone, so a Join after it still pairs
        // with the step before it.
        en.at = n->duration;
        en.callback = std::move(callback);
        n->entries.push_back(std::move(en));
    }
    return *this;
}

}  // namespace engine
