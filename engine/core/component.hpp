#pragma once
// Components: behaviour attached to a scene object, called by the engine at fixed moments.
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class SceneObject;
class Transform;
class Engine;
class Component;

// What a capsule mover reports for each object it touches during one move.
struct MoveHit {
    SceneObject* other = nullptr;      // the touched object (its tag says what it is)
    Component* collider = nullptr;     // the touched collider
    Vector3 point{0};
    Vector3 normal{0};
    Vector3 moveDirection{0};
    float moveLength = 0;
};

// The animation state whose behaviour is being called.
struct AnimStateInfo {
    std::string name;
    int layer = 0;
    float normalizedTime = 0;
};

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject* gameObject() const { return object_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Routines started here stop with StopAllRoutines and when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    std::weak_ptr<char> LifetimeToken() const { return lifetime_.Token(); }

    // ---- hooks, run on the most derived class ----
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnBegin() {}
    virtual void OnTick() {}
    virtual void OnLateTick() {}
    virtual void OnRemove() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnMoveHit(const MoveHit& /*hit*/) {}
    virtual void OnAnimStateEnter(const AnimStateInfo& /*state*/) {}
    virtual void OnAnimStateUpdate(const AnimStateInfo& /*state*/) {}
    virtual void OnGuiPass() {}

protected:
    // For a class that overrides none of the per-frame hooks (OnBegin, OnTick, OnLateTick, OnGuiPass,
    // OnAppPause): called in its constructor, it keeps the component out of the engine's frame loop,
    // so that scenes of many drawn parts cost nothing per frame. A subclass that does override one
    // of those hooks calls UseFrameHooks() in its own constructor.
    void SkipFrameHooks() { frameHooks_ = false; }
    void UseFrameHooks() { frameHooks_ = true; }
    // For a class whose users keep look-ups of the tree around it (the UI's element trees): called
    // in its constructor, it makes the structure changes at, above or below an object carrying one
    // count in Engine::watchedStructureVersion(), which the rest of the scene's changes leave alone.
    void WatchStructure() { watchesStructure_ = true; }

private:
    friend class Engine;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool begun_ = false;
    bool destroyed_ = false;
    bool frameHooks_ = true;
    // Whether the class may have its own OnTick or OnLateTick: the passes of a hook it keeps
    // empty leave it out.
    bool tickHook_ = true;
    bool lateHook_ = true;
    bool watchesStructure_ = false;
    Lifetime lifetime_;
};

// Implemented by components that want the object pool's take-out and give-back calls.
class PoolListener {
public:
    virtual ~PoolListener() = default;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

}  // namespace engine
