#pragma once
// The engine: owns the scene objects, the clock, routines, scenes and input, and runs the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine (the most recently created one that still exists).
    static Engine& Get();
    static bool Exists();

    // ---- objects ----
    // A new active object under parent (or at the root of the active scene).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destruction happens at the end of the frame: OnDeactivate, OnRemove, then freed.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Keeps a root object (and its children) across scene loads.
    void DontDestroyOnLoad(SceneObject* object);
    // Active objects only, by name or "/"-separated path.
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    std::vector<SceneObject*> RootObjects() const;
    size_t ObjectCount() const { return objects_.size(); }
    // Changes whenever a component is added or removed, an object goes, or an object gets a new
    // parent or sibling order: caches of component look-ups compare it to know they still hold.
    uint64_t structureVersion() const { return structureVersion_; }
    // The same, counting only the changes that touch an object with a structure-watching component
    // on itself, above it or below it (Component::WatchStructure): what the UI's trees depend on.
    // New blocks, effects and other objects outside those trees leave it alone.
    uint64_t watchedStructureVersion() const { return watchedStructureVersion_; }
    // Changes whenever an object is marked for destruction (Destroy): a Ref to an object, or the
    // object's IsDestroyed, can only turn to gone after such a change.
    uint64_t destroyVersion() const { return destroyVersion_; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto& c : o->components_)
                if (!c->destroyed_ && (includeInactive || c->enabled_))
                    if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto& c : o->components_)
                if (!c->destroyed_)
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    // Hooks added while a batch is open run when it closes, so that an object built of several
    // components sees all of them in its creation hooks. Scene builders and pool factories run in one.
    class Batch {
    public:
        explicit Batch(Engine& e) : e_(e) { ++e_.batchDepth_; }
        ~Batch() {
            if (--e_.batchDepth_ == 0) e_.FlushCreated();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Engine& e_;
    };

    // Runs now the creation hooks that an open batch still holds back for root and its children
    // (an object that is complete before the batch ends, such as a new pooled instance).
    void CreateNow(SceneObject* root);

    // An object built ahead of need (a pool's prepared instance). Hold marks a new, inactive object
    // before anything is built on it: the frame hooks of the components then added to it and to the
    // children made under it stay out of the frame loop. Release puts the whole tree where a tree
    // made at that moment would stand: its objects last in the object list, in the order they were
    // made; its components' frame hooks last in the frame loop, in the order they were added; the
    // object last among its parent's children. So making it early changes no order a game sees.
    void Hold(SceneObject* root);
    void Release(SceneObject* root);

    // ---- the frame ----
    // One frame of realDelta seconds: see the order in engine.cpp.
    void Step(float realDelta);
    void StepFrames(int frames, float realDelta = 1.0f / 60.0f);
    void SetAppPaused(bool paused);
    // OnGuiPass of every active, enabled component; the window backend calls it while drawing.
    void RunGuiPass();

    // Engine services join the frame here (tweens, pool, UI, rendering, audio).
    Event<> onInputPhase;     // after step 1, before OnBegin/OnTick: the UI reads the pointer
    Event<> onRoutinePhase;   // step 4, after routines: tweens and timed effects
    Event<> onLatePhase;      // step 5, after OnLateTick
    Event<> onRenderPhase;    // step 6, drawing (window backend only)
    Event<> onFrameEnd;       // after step 7
    Event<SceneObject*> onObjectDestroyed;

    TimeState time;
    Scheduler scheduler;
    SceneManager scenes{*this};
    InputState input;
    bool quitRequested = false;

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;

    void Attach(SceneObject* obj, std::unique_ptr<Component> c);
    void ActivationChanged(SceneObject* root, bool nowActive);
    void ActivateTree(SceneObject* obj);
    void DeactivateTree(SceneObject* obj);
    void CreateAndActivate(Component* c);
    void FlushCreated();
    void DestroyPending();
    void DestroyNow(SceneObject* obj);
    void DestroyComponentNow(Component* c);
    void MarkDestroyed(SceneObject* obj);
    void DestroyScene(int handle);
    void DestroyAll();

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> ticking_;  // components with frame hooks, in creation order; null once destroyed
    // Parts of ticking_ in its order: those not yet begun (the OnBegin pass), and those whose class
    // may have its own OnTick or OnLateTick (the passes of those hooks). Null once destroyed.
    std::vector<Component*> unbegun_;
    std::vector<Component*> tickers_;
    std::vector<Component*> lateTickers_;
    void JoinFrameLoop(Component* c);
    void LeaveFrameLoop(Component* c);
    std::vector<Component*> heldTicking_;  // the same for held trees (Hold), until Release
    int heldRoots_ = 0;
    bool InHeldTree(const SceneObject* o) const;
    std::vector<Component*> pendingCreate_;
    std::vector<SceneObject*> pendingDestroy_;
    std::vector<Component*> pendingDestroyComponents_;
    int batchDepth_ = 0;
    std::vector<Transform*> childSnapshots_;  // activation visits' copies of child lists, nested
    uint64_t structureVersion_ = 1;
    uint64_t watchedStructureVersion_ = 1;
    uint64_t destroyVersion_ = 0;
    // Whether a structure change at o concerns the watched trees, and the count kept up the chain.
    static bool InWatchedTree(const SceneObject* o);
    static void AddWatchedBelow(SceneObject* o, int n);
    bool compactTicking_ = false;
    Engine* previous_ = nullptr;

    friend class SceneManager;
};

}  // namespace engine
