#pragma once
// Owns and steps every tween of one engine. It lives on the kept object "Tweens", made on first use,
// and steps in the engine's routine phase. Game code uses Tween and Sequence, not this class.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

class TweenRunner : public Component {
public:
    static TweenRunner& Instance();

    TweenRunner();
    ~TweenRunner() override;
    void OnRemove() override;

    // Tweens that are neither gone nor inside a sequence.
    size_t ActiveCount() const;
    // Advances every playing tween by this frame's scaled or real time.
    void Step();

private:
    friend class Tween;
    friend class Sequence;
    static constexpr uint32_t NONE = 0xffffffffu;
    // Nodes made with the runner, enough for a level in play, each with room for a short
    // sequence's entries and a short shake's knots, so that play makes none.
    static constexpr uint32_t FIRST_NODES = 256;
    static constexpr size_t FIRST_ENTRIES = 4;
    static constexpr size_t FIRST_SHAKE_KNOTS = 4;

    enum class Kind : uint8_t { Color, ScaleAxis, RotateBy, LookAt, Shake, Sequence };

    struct Entry {
        float at = 0;
        float duration = 0;
        uint32_t child = NONE;  // NONE: a callback
        std::function<void()> callback;
        bool done = false;
    };

    struct Node {
        uint32_t generation = 1;
        bool used = false;
        bool killed = false;
        Kind kind = Kind::Color;
        uint32_t parent = NONE;
        float duration = 0;
        float elapsed = 0;
        int loops = 1;
        int loopsDone = 0;
        Ease ease = Ease::OutQuad;
        bool paused = false;
        bool complete = false;
        bool started = false;
        bool realTime = false;
        bool autoKill = true;
        bool hasTarget = false;
        uint64_t holdFrame = 0;  // no step in this frame (made or restarted in it)
        uint32_t version = 0;    // changes on restart, complete and kill
        Ref<SceneObject> target;
        Transform* transform = nullptr;
        // values
        Axis axis = Axis::X;
        float fromF = 0, toF = 0;
        Color fromC, toC;
        std::function<Color()> getter;
        std::function<void(const Color&)> setter;
        Vector3 delta{0}, fromEuler{0}, point{0}, up{0, 1, 0};
        Quaternion fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};
        std::vector<Vector3> shake;  // offsets in degrees at evenly spaced knots, first and last zero
        // sequence
        std::vector<Entry> entries;
        float lastStart = 0;
    };

    static Node* Find(const Tween& t);
    Tween Make(Kind kind, float duration, Transform* target);
    uint32_t Alloc(Kind kind, float duration);
    static void ResetNode(Node& n, uint32_t generation);
    Node* Resolve(uint32_t index, uint32_t generation);
    bool TargetGone(const Node& n) const;
    void Begin(Node& n);
    void Apply(Node& n, float t);
    // Moves a node to time t of its current loop; false when it was killed, restarted or completed meanwhile.
    bool Goto(uint32_t index, float t);
    void Rewind(Node& n);
    void Advance(uint32_t index, float dt);
    void CompleteNode(uint32_t index);
    void RestartNode(uint32_t index);
    void KillNode(uint32_t index);
    void Free(uint32_t index);
    void Collect();
    bool AddToSequence(uint32_t seq, const Tween& tween, bool join);

    std::deque<Node> nodes_;  // stable addresses: callbacks may make tweens while others step
    std::vector<uint32_t> free_;
    std::vector<uint32_t> roots_;
    std::vector<uint32_t> killed_;
    int depth_ = 0;
    Connection phaseConnection_;
    // The engine's destroy version when the last step began, and whether a tween has been made or
    // given a target since: a step without either leaves the waiting tweens alone.
    uint64_t steppedDestroys_ = UINT64_MAX;
    bool targetsChanged_ = true;
    bool targetsKept_ = false;  // for this step: no target can have gone since the last one
};

}  // namespace engine
