/*
 * Plays keyframed states on a hierarchy of transforms, with integer-driven transitions,
 * cross-fades and target matching. Setup adds states, tracks and transitions; the first Advance
 * binds track paths to entries in parts_, which remember each transform's rest pose. Each late
 * tick then picks the state, moves its clock, runs its behaviours, writes the pose and finally
 * pulls a matched part towards its target. States, parts and parameters refer to each other by
 * index, so those lists only grow.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

namespace {

// The key pair around t and the blend between them; keys are sorted by time.
void Sample(const std::vector<AnimKey>& keys, float t, Vector3& position, Vector3& rotation, Vector3& scale) {
    // Without keys the outputs keep the caller's values, which Pose sets to "no change".
    if (keys.empty()) return;
    if (t <= keys.front().time || keys.size() == 1) {
        position = keys.front().position;
        rotation = keys.front().rotation;
        scale = keys.front().scale;
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimKey& b = keys[i];
        if (t > b.time) continue;
        const AnimKey& a = keys[i - 1];
        const float span = b.time - a.time;
        // Keys at 0 and 2 sampled at 0.5 give f = 0.25.
        const float f = span > 0 ? (t - a.time) / span : 1.0f;
        position = glm::mix(a.position, b.position, f);
        rotation = glm::mix(a.rotation, b.rotation, f);
        scale = glm::mix(a.scale, b.scale, f);
        return;
    }
    position = keys.back().position;
    rotation = keys.back().rotation;
    scale = keys.back().scale;
}

bool IsZero(const Quaternion& q) { return q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 1e-12f; }

}  // namespace

AnimTrack& AnimTrack::Key(float time, const Vector3& position, const Vector3& rotation, const Vector3& scale) {
    AnimKey k;
    k.time = time;
    k.position = position;
    k.rotation = rotation;
    k.scale = scale;
    // The insertion keeps the keys sorted, as Sample requires. A key with an equal time goes after
    // the existing one, which makes a jump: the earlier one is reached at that time, and the later
    // one starts the next span.
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& e) { return t < e.time; });
    keys.insert(at, k);
    return *this;
}

AnimTrack& AnimState::Track(std::string part) {
    for (AnimTrack& t : tracks)
        if (t.part == part) return t;
    tracks.push_back(AnimTrack{std::move(part), {}, -1});
    return tracks.back();
}

Animator::~Animator() = default;

AnimState& Animator::AddState(std::string name, float length, bool loop) {
    auto s = std::make_unique<AnimState>();
    s->info.name = std::move(name);
    // The length is a divisor in Advance and Pose, so zero or negative values become a
    // millisecond.
    s->length = length > 0 ? length : 1e-3f;
    s->loop = loop;
    states_.push_back(std::move(s));
    // The next Advance binds again and so picks up the new state's tracks and behaviours.
    bound_ = false;
    return *states_.back();
}

AnimState* Animator::FindState(std::string_view name) {
    for (auto& s : states_)
        if (s->info.name == name) return s.get();
    return nullptr;
}

// The state must have been added already, because the transition stores its index. The order of
// these calls sets the priority, since Advance takes the first transition that matches.
void Animator::AddIntegerTransition(std::string parameter, int value, std::string_view state) {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i]->info.name != state) continue;
        transitions_.push_back(Transition{ParameterId(parameter), value, static_cast<int>(i)});
        return;
    }
    Log::Error("Animator " + name() + ": no state named " + std::string(state));
}

int Animator::ParameterId(std::string_view parameter) {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == parameter) return static_cast<int>(i);
    // An unknown name is registered with value 0, so an id can be fetched before anything else
    // uses the parameter.
    parameters_.push_back(Parameter{std::string(parameter), 0});
    return static_cast<int>(parameters_.size() - 1);
}

void Animator::SetInteger(int id, int value) {
    if (id >= 0 && static_cast<size_t>(id) < parameters_.size()) parameters_[static_cast<size_t>(id)].value = value;
}

int Animator::GetInteger(std::string_view parameter) const {
    for (const Parameter& p : parameters_)
        if (p.name == parameter) return p.value;
    return 0;
}

const AnimState* Animator::CurrentState() const { return current_ >= 0 ? states_[static_cast<size_t>(current_)].get() : nullptr; }

const AnimStateInfo& Animator::GetCurrentStateInfo() const {
    static const AnimStateInfo none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)]->info : none;
}

// Finds or registers a transform; an empty path means the animator's own object. The rest pose is
// captured only at first registration, so binding again later does not mistake an animated pose
// for rest.
int Animator::PartIndex(std::string_view path) {
    Transform* t = path.empty() ? transform() : transform()->Find(path);
    if (!t) {
        Log::Warning("Animator " + name() + ": no body part " + std::string(path));
        // Tracks that get -1 stay in the state, and Pose passes over them.
        return -1;
    }
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].transform == t) return static_cast<int>(i);
    Part p;
    p.transform = t;
    p.restPosition = t->localPosition();
    p.restRotation = t->localRotation();
    p.restScale = t->localScale();
    parts_.push_back(p);
    return static_cast<int>(parts_.size() - 1);
}

void Animator::Bind() {
    bound_ = true;
    for (auto& s : states_) {
        for (AnimTrack& t : s->tracks) t.partIndex = PartIndex(t.part);
        for (auto& b : s->behaviours) b->animator_ = this;
    }
    // Parts are known only now, so the resting lists are made once every track is bound.
    for (auto& s : states_) {
        // Clearing first makes a repeated Bind rebuild the list instead of doubling it.
        s->restingParts.clear();
        for (size_t i = 0; i < parts_.size(); ++i) {
            bool tracked = false;
            for (const AnimTrack& tr : s->tracks) tracked = tracked || tr.partIndex == static_cast<int>(i);
            if (!tracked) s->restingParts.push_back(static_cast<int>(i));
        }
    }
}

void Animator::OnActivate() {
    // A reactivated object (a pooled one taken out again) starts over in the default state at rest.
    if (bound_) {
        for (Part& p : parts_) {
            p.transform->SetLocalPosition(p.restPosition);
            p.transform->SetLocalRotation(p.restRotation);
            p.transform->SetLocalScale(p.restScale);
        }
    }
    for (Parameter& p : parameters_) p.value = 0;
    // With no current state, the next Advance enters state 0 without a fade, and no exit callback
    // runs for the state left behind.
    current_ = -1;
    match_.active = false;
    held_ = restSet_ = false;
}

// Exit callbacks run while current_ still names the old state; enter callbacks run last, when the
// new state and its clock are in place. The old match is cleared before them, so a MatchTarget
// call made on entering survives.
void Animator::Enter(int state, bool fade) {
    if (current_ >= 0) {
        const AnimState& old = *states_[static_cast<size_t>(current_)];
        for (auto& b : old.behaviours) b->OnAnimStateExit(old.info);
    }
    // The fade starts from the pose on the transforms right now, so a transition that interrupts
    // another fade continues without a jump.
    for (Part& p : parts_) {
        p.fromPosition = p.transform->localPosition();
        p.fromRotation = p.transform->localRotation();
        p.fromScale = p.transform->localScale();
    }
    fadeLength_ = fade ? crossFadeDuration : 0.0f;
    fadeTime_ = 0;
    match_.active = false;
    held_ = restSet_ = false;
    current_ = state;
    stateTime_ = 0;
    AnimState& s = *states_[static_cast<size_t>(state)];
    s.info.normalizedTime = 0;
    for (auto& b : s.behaviours) b->OnAnimStateEnter(s.info);
}

void Animator::Advance(float dt) {
    if (!bound_) Bind();
    if (states_.empty()) return;
    if (current_ < 0) Enter(0, false);
    for (const Transition& t : transitions_) {
        if (parameters_[static_cast<size_t>(t.parameter)].value != t.value) continue;
        if (t.state != current_) Enter(t.state, true);
        // The first matching transition ends the search even if its state is already current. With
        // two that match, the one added first wins each frame, instead of the animator swapping
        // between them.
        break;
    }
    AnimState& s = *states_[static_cast<size_t>(current_)];
    stateTime_ += dt;
    fadeTime_ = std::min(fadeTime_ + dt, fadeLength_);
    // The value is not wrapped or capped: a state of length 2 stands at 1.5 after 3 seconds,
    // looping or not. Behaviours run after this update and before the pose, so a match they
    // request takes effect in the same frame.
    s.info.normalizedTime = stateTime_ / s.length;
    for (auto& b : s.behaviours) b->OnAnimStateUpdate(s.info);
    // A held pose already carries its match at full weight.
    if (Pose()) ApplyMatch();
}

bool Animator::Pose() {
    const AnimState& s = *states_[static_cast<size_t>(current_)];
    const bool faded = fadeTime_ >= fadeLength_;
    // A state that has played out holds its last pose: once set, there is nothing to do.
    const bool playedOut = !s.loop && stateTime_ >= s.length;
    // All three conditions matter: a pose still fading or still playing must be written again even
    // if held_ is set.
    if (held_ && playedOut && faded) return false;
    float t = std::min(stateTime_, s.length);
    if (s.loop && stateTime_ > s.length) {
        // The first pass plays from 0, later ones from loopFrom. With length 2, loopFrom 0.5 and a
        // state time of 4, t is 0.5 + fmod(2, 1.5) = 1. The upper clamp keeps the repeated span
        // above zero, as fmod needs.
        const float from = std::clamp(s.loopFrom, 0.0f, s.length * 0.999f);
        t = from + std::fmod(stateTime_ - s.length, s.length - from);
    }
    const float fade = fadeLength_ > 0 ? fadeTime_ / fadeLength_ : 1.0f;
    auto apply = [&](Part& p, const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        if (faded) {
            p.transform->SetLocalPosition(position);
            p.transform->SetLocalRotation(rotation);
            p.transform->SetLocalScale(scale);
        } else {
            p.transform->SetLocalPosition(glm::mix(p.fromPosition, position, fade));
            p.transform->SetLocalRotation(glm::slerp(p.fromRotation, rotation, fade));
            p.transform->SetLocalScale(glm::mix(p.fromScale, scale, fade));
        }
    };
    // Parts without a track in this state go back to rest; once there they stay, unless a target
    // match moves one of them.
    const int matched = match_.active ? match_.part : -1;
    for (int i : s.restingParts) {
        // The matched part is put back to rest each frame, so that ApplyMatch blends from rest and
        // not from its own last result.
        if (restSet_ && i != matched) continue;
        Part& p = parts_[static_cast<size_t>(i)];
        apply(p, p.restPosition, p.restRotation, p.restScale);
    }
    // During a fade the resting parts are still on their way, so they count as settled only after
    // a pass at full weight.
    restSet_ = faded;
    for (const AnimTrack& tr : s.tracks) {
        if (tr.partIndex < 0) continue;
        Part& p = parts_[static_cast<size_t>(tr.partIndex)];
        Vector3 dp(0), de(0), ds(1);
        Sample(tr.keys, t, dp, de, ds);
        // Most keys turn nothing; they spare the angle conversion.
        const Quaternion turned = de == Vector3(0) ? p.restRotation : p.restRotation * math::Euler(de);
        // Keys are relative to the rest pose: positions add, rotations and scales multiply. A rest
        // scale of 2 with a key of 1.5 gives 3, and a track without keys gives the rest pose.
        apply(p, p.restPosition + dp, turned, p.restScale * ds);
    }
    // A target match keeps moving its part until its window has passed.
    held_ = playedOut && faded && (!match_.active || s.info.normalizedTime >= match_.end);
    return true;
}

// Only records the request; ApplyMatch does the moving after the next pose. Calling it each frame
// with a moving target is fine, as the newest values replace the old. Without a current state or a
// known part the call has no effect.
void Animator::MatchTarget(const Vector3& matchPosition, const Quaternion& matchRotation, const BodyPart& part,
                           const MatchTargetWeightMask& weightMask, float startNormalizedTime,
                           float targetNormalizedTime) {
    if (current_ < 0) return;
    if (!bound_) Bind();
    const int index = PartIndex(part.IsRoot() ? std::string_view(rootPart) : std::string_view(part.part));
    if (index < 0) return;
    if (!match_.active || match_.part != index || match_.state != current_) {
        match_.active = true;
        match_.part = index;
        match_.state = current_;
    }
    match_.position = matchPosition;
    match_.rotation = matchRotation;
    match_.mask = weightMask;
    match_.start = startNormalizedTime;
    match_.end = targetNormalizedTime;
}

void Animator::ApplyMatch() {
    if (!match_.active || match_.state != current_) return;
    const float nt = states_[static_cast<size_t>(current_)]->info.normalizedTime;
    // The weight grows linearly across the window: from 0.2 to 0.6, a normalized time of 0.4 gives
    // 0.5. An empty or reversed window jumps straight to full weight once its start is reached.
    float w;
    if (nt < match_.start)
        w = 0;
    else if (match_.end <= match_.start)
        w = 1;
    else
        w = math::Clamp01((nt - match_.start) / (match_.end - match_.start));
    if (w <= 0) return;
    Transform* t = parts_[static_cast<size_t>(match_.part)].transform;
    Transform* self = transform();
    // The target is given in the animated object's space; a part is moved in its parent's space.
    Vector3 localTarget = match_.position;
    Quaternion localRotation = match_.rotation;
    // An all-zero quaternion stands for "leave the rotation alone"; it has no direction and must
    // not reach normalize.
    const bool zeroRotation = IsZero(match_.rotation);
    if (t != self) {
        Transform* parent = t->parent();
        // Going through world space allows any depth of hierarchy between the animated object and
        // the part.
        const Vector3 world = self->TransformPoint(match_.position);
        localTarget = parent ? parent->InverseTransformPoint(world) : world;
        if (!zeroRotation) {
            const Quaternion worldRot = self->rotation() * glm::normalize(match_.rotation);
            localRotation = parent ? glm::inverse(parent->rotation()) * worldRot : worldRot;
        }
    }
    // Each axis has its own weight, so a mask of (1, 0, 1) leaves y to the animation. The clamp
    // keeps weights above 1 from overshooting the target.
    const Vector3 pw = glm::clamp(match_.mask.positionXYZWeight * w, Vector3(0), Vector3(1));
    const Vector3 p = t->localPosition();
    t->SetLocalPosition(p + (localTarget - p) * pw);
    const float rw = math::Clamp01(match_.mask.rotationWeight * w);
    if (!zeroRotation && rw > 0) t->SetLocalRotation(glm::slerp(t->localRotation(), glm::normalize(localRotation), rw));
}

void Animator::OnLateTick() { Advance(gameObject()->engine().time.deltaTime); }

}  // namespace engine
