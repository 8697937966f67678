#pragma once
// The animation graph component: named states with a length and a loop flag, each posing the body
// parts of its object by keyframes; the state is chosen by integer parameters, changes cross-fade,
// and state behaviours are called as a state is entered, played and left. A body part can be pulled
// onto a target position and rotation between two normalized times of the playing state.
//
//   auto* a = object->AddComponent<engine::Animator>();
//   engine::AnimState& jump = a->AddState("Jump", 0.5f, false);
//   jump.Track("Body").Key(0, {}, {}, {1.2f, 0.7f, 1.2f}).Key(0.25f, {0, 0.1f, 0}, {}, {0.9f, 1.2f, 0.9f});
//   a->AddIntegerTransition("animation", 9, "Jump");
//   a->SetInteger("animation", 9);
//
// Keyframes are relative to a part's rest pose (its local transform when the graph binds, at the
// first activation): the position is added, the rotation (Euler degrees) applied after the rest
// rotation, the scale multiplied. A part without a track in the playing state rests. The graph
// steps in scaled time after every OnTick, so parameters set in a frame's OnTick apply that frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Animator;
class Transform;

// A behaviour attached to one state of a graph; the graph calls it while that state plays.
class AnimStateBehaviour {
public:
    virtual ~AnimStateBehaviour() = default;
    virtual void OnAnimStateEnter(const AnimStateInfo& /*state*/) {}
    virtual void OnAnimStateUpdate(const AnimStateInfo& /*state*/) {}
    virtual void OnAnimStateExit(const AnimStateInfo& /*state*/) {}
    // The graph that plays the state (set when the behaviour is added).
    Animator* animator() const { return animator_; }

private:
    friend class Animator;
    Animator* animator_ = nullptr;
};

struct AnimKey {
    float time = 0;  // seconds into the state
    Vector3 position{0};
    Vector3 rotation{0};  // Euler degrees
    Vector3 scale{1};
};

struct AnimTrack {
    std::string part;  // "/"-separated path under the animated object; "" is the object itself
    std::vector<AnimKey> keys;  // by time
    int partIndex = -1;

    AnimTrack& Key(float time, const Vector3& position = Vector3(0), const Vector3& rotation = Vector3(0),
                   const Vector3& scale = Vector3(1));
};

struct AnimState {
    AnimStateInfo info;  // name, layer and the normalized time while it plays
    float length = 1;    // seconds
    bool loop = true;
    // A looping state plays from 0 once, then loops from here to its length (an intro, such as a
    // landing squash before an idle sway).
    float loopFrom = 0;
    std::vector<AnimTrack> tracks;
    std::vector<std::unique_ptr<AnimStateBehaviour>> behaviours;
    // The parts that this state leaves at rest (found when the graph binds).
    std::vector<int> restingParts;

    AnimTrack& Track(std::string part);
    template <class T, class... Args>
    T* AddBehaviour(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        behaviours.push_back(std::move(b));
        return raw;
    }
};

// Which body part a target match moves.
struct BodyPart {
    // Root: the graph's root part (Animator::rootPart); otherwise the part at this path.
    std::string part;
    bool IsRoot() const { return part.empty(); }
    static BodyPart Root() { return {}; }
    static BodyPart Named(std::string path) { return {std::move(path)}; }
};

// How strongly a target match pulls the position (per axis) and the rotation.
struct MatchTargetWeightMask {
    Vector3 positionXYZWeight{1};
    float rotationWeight = 0;
    MatchTargetWeightMask() = default;
    MatchTargetWeightMask(const Vector3& position, float rotation) : positionXYZWeight(position), rotationWeight(rotation) {}
};

class Animator : public Component {
public:
    Animator() = default;
    ~Animator() override;

    // Seconds a change of state blends the old pose into the new one.
    float crossFadeDuration = 0.1f;
    // The part that BodyPart::Root() names ("" = the animated object itself).
    std::string rootPart;

    // ---- building the graph (before the first activation) ----
    // The first state added is the default state.
    AnimState& AddState(std::string name, float length, bool loop);
    AnimState* FindState(std::string_view name);
    // From any state to the named state while the parameter equals value (tested in the order added).
    void AddIntegerTransition(std::string parameter, int value, std::string_view state);
    size_t StateCount() const { return states_.size(); }

    // ---- parameters ----
    // The id of a parameter, made on first use; ids spare a name look-up per frame.
    int ParameterId(std::string_view name);
    void SetInteger(std::string_view name, int value) { SetInteger(ParameterId(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;

    // ---- playing ----
    const AnimState* CurrentState() const;
    const AnimStateInfo& GetCurrentStateInfo() const;
    bool IsInTransition() const { return fadeTime_ < fadeLength_; }
    // Advances the graph by dt seconds and poses the parts (the frame loop does this).
    void Advance(float dt);

    // ---- target matching ----
    // Pulls the part toward the target (in the animated object's local space) from the normalized
    // time start (weight 0) to end (full weight) of the playing state, and holds it there until the
    // state is left. A call while a match for the same part is set only updates the target.
    void MatchTarget(const Vector3& matchPosition, const Quaternion& matchRotation, const BodyPart& part,
                     const MatchTargetWeightMask& weightMask, float startNormalizedTime, float targetNormalizedTime);
    bool isMatchingTarget() const { return match_.active; }
    void InterruptMatchTarget() { match_.active = false; }

    void OnActivate() override;
    void OnLateTick() override;

private:
    struct Part {
        Transform* transform = nullptr;
        Vector3 restPosition{0};
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restScale{1};
        // the pose blended from during a cross-fade
        Vector3 fromPosition{0};
        Quaternion fromRotation{1, 0, 0, 0};
        Vector3 fromScale{1};
    };
    struct Transition {
        int parameter = -1;
        int value = 0;
        int state = 0;
    };
    struct Parameter {
        std::string name;
        int value = 0;
    };
    struct Match {
        bool active = false;
        int part = -1;
        int state = -1;
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        MatchTargetWeightMask mask;
        float start = 0, end = 1;
    };

    void Bind();
    int PartIndex(std::string_view path);
    void Enter(int state, bool fade);
    bool Pose();  // false when the held pose was left as it is
    void ApplyMatch();

    std::vector<std::unique_ptr<AnimState>> states_;
    std::vector<Transition> transitions_;
    std::vector<Parameter> parameters_;
    std::vector<Part> parts_;
    bool bound_ = false;
    // The pose of the playing state no longer changes (a state that has played out, faded in) and
    // has been set; parts at rest have been set back to rest since the state was entered.
    bool held_ = false;
    bool restSet_ = false;
    int current_ = -1;
    float stateTime_ = 0;
    float fadeTime_ = 0, fadeLength_ = 0;
    Match match_;
};

}  // namespace engine
