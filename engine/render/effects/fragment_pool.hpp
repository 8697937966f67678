#pragma once
// The fragments of every running mesh-shatter explosion of an engine, stepped in scaled time
// and drawn as small boxes. A fixed number of fragments is kept; when all are in flight the
// oldest one is taken for a new explosion. The pool also delivers the shatter callbacks: never
// from inside the call that caused them, always at its next step (the engine's routine phase),
// in the order they arose. A callback whose object has been destroyed is not called.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/effects/shatter_types.hpp"

namespace engine {

class FragmentPool : public Component {
public:
    static constexpr size_t DEFAULT_CAPACITY = 512;
    static constexpr size_t EXPLOSIONS_AT_ONCE = 64;

    // The live engine's pool, made on first use and kept across scene loads.
    static FragmentPool& Instance();

    explicit FragmentPool(size_t capacity = DEFAULT_CAPACITY);
    ~FragmentPool() override;

    // Starts an explosion of target's fragments: Started is reported at the next step, Finished
    // once the longest-living fragment has gone.
    void Launch(SceneObject* target, const std::vector<Fragment>& fragments, ShatterCallback callback);
    // Queues a callback for the next step.
    void Notify(SceneObject* target, ShatterCallback callback, float time, ShatterState state);

    // Delivers the queued callbacks, moves the fragments by dt seconds and reports the finished
    // explosions. The engine calls it with the scaled frame time.
    void Step(float dt);

    size_t Capacity() const { return fragments_.size(); }
    size_t LiveFragments() const;
    // Ends every fragment and explosion at once; their callbacks are dropped (a scene change).
    void Clear();
    size_t RunningExplosions() const { return explosions_.size(); }
    const std::vector<Fragment>& Fragments() const { return fragments_; }

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnRemove() override;

private:
    struct Pending {
        Ref<SceneObject> target;
        ShatterCallback callback;
        float time;
        ShatterState state;
        uint64_t explosion = 0;  // for Started: the explosion that starts counting once told
    };
    struct Explosion {
        Ref<SceneObject> target;
        ShatterCallback callback;
        float elapsed = 0;
        float duration = 0;
        uint64_t id = 0;
        bool started = false;
    };
    static void Call(const Pending& p);
    void SyncView(size_t index);
    SceneObject* MakeView();

    void MarkAlive(size_t index, bool alive);

    std::vector<Fragment> fragments_;
    std::vector<uint64_t> aliveBits_;  // one bit per slot, so that a step passes over empty slots quickly
    std::vector<Ref<SceneObject>> views_;
    size_t next_ = 0;
    uint64_t nextExplosion_ = 0;
    std::vector<Pending> pending_;
    std::vector<Explosion> done_;  // the explosions that finished in this step, storage kept
    std::vector<Pending> due_;  // the callbacks being delivered, kept to reuse its storage
    std::vector<Explosion> explosions_;
    Connection step_;
};

}  // namespace engine
