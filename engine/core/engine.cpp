/*
 * Runs the scene. An engine owns its objects in one flat list; each object owns its components and
 * a transform, and the transforms' parent and child links form the tree. Step drives a frame,
 * calling component hooks through a wrapper that logs exceptions. Destroy only marks and queues;
 * DestroyPending frees later, when no hook loop of the frame is running. The loop lists hold raw
 * pointers that are blanked, not erased, when a component leaves, so indices stay steady during a
 * pass. Changes to the tree must also refresh the cached active states, cached matrices and
 * version counters.
 */
#include "engine/core/engine.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.hpp"
#include "engine/storage/save_store.hpp"

namespace engine {
namespace {
// How many components ahead the frame loops ask for the next objects' memory.
constexpr size_t PREFETCH_AHEAD = 6;

// Holds the newest engine. Each constructor remembers the one before it and the destructor puts
// that back, so engines can nest.
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}

// Exceptions end here, so one failing hook neither skips the hooks after it nor leaves a creation
// or removal half done.
template <class F>
void Guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of " + c->name() + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + hook + " of " + c->name());
    }
}
// Visits a snapshot of the children (hooks may reparent them). The snapshot is kept on a stack
// that nested visits share and that keeps its storage, so a warm engine copies without allocating.
template <class F>
void ForEachChildSnapshot(std::vector<Transform*>& stack, const std::vector<Transform*>& children, F&& f) {
    // Nested visits append behind this one's range and cut back to their own start. With three
    // children at 0 to 2, a visit nested under the first uses 3 onward and shrinks the stack to 3
    // again. Access is by index because a nested insert may move the storage.
    const size_t start = stack.size();
    stack.insert(stack.end(), children.begin(), children.end());
    const size_t end = stack.size();
    for (size_t i = start; i < end; ++i) f(stack[i]);
    stack.resize(start);
}
}  // namespace

// ---------------- Engine ----------------
Engine::Engine() {
    previous_ = CurrentEngine();
    CurrentEngine() = this;
    ticking_.reserve(1024);
    unbegun_.reserve(1024);
    tickers_.reserve(1024);
    lateTickers_.reserve(1024);
}

Engine::~Engine() {
    // Removal hooks may call Engine::Get, so everything is destroyed while this engine is still
    // the current one.
    DestroyAll();
    scheduler.Clear();
    SaveStore::Flush();  // quitting: every save is on disk
    if (CurrentEngine() == this) CurrentEngine() = previous_;
}

Engine& Engine::Get() {
    Engine* e = CurrentEngine();
    // Running without an engine is treated as a programming error; code that may run without one
    // asks Exists first.
    if (!e) std::terminate();
    return *e;
}
bool Engine::Exists() { return CurrentEngine() != nullptr; }

SceneObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<SceneObject>(this, std::move(name));
    SceneObject* raw = obj.get();
    // sceneHandle reads the root's value, so this stamp counts only while the object has no
    // parent.
    raw->scene_ = scenes.GetActiveScene().handle;
    objects_.push_back(std::move(obj));
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

// Ownership, watch counts and loop lists are settled before any hook runs, because OnCreate may
// look the component up or attach more. On an inactive object outside a batch the component is
// neither created nor queued; ActivateTree creates it once the object becomes active.
void Engine::Attach(SceneObject* obj, std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = obj;
    obj->components_.push_back(std::move(c));
    ++structureVersion_;
    if (raw->watchesStructure_) {
        ++obj->watchedOwn_;
        AddWatchedBelow(obj, 1);
    }
    if (raw->watchesStructure_ || InWatchedTree(obj)) ++watchedStructureVersion_;
    // Under a held root the component waits in heldTicking_ until Release. Testing heldRoots_
    // first spares the walk up the parents when nothing is held.
    if (raw->frameHooks_) {
        if (heldRoots_ > 0 && InHeldTree(obj))
            heldTicking_.push_back(raw);
        else
            JoinFrameLoop(raw);
    }
    if (batchDepth_ > 0) {
        pendingCreate_.push_back(raw);
    } else if (obj->activeInHierarchy() && !obj->destroyed_) {
        CreateAndActivate(raw);
    }
}

void Engine::CreateAndActivate(Component* c) {
    // Set before the hook, so that switching the object off and on inside OnCreate cannot create
    // the component twice.
    c->created_ = true;
    Guarded(c, "OnCreate", [&] { c->OnCreate(); });
    // OnCreate may have disabled the component or switched its object off, so the state is read
    // again.
    if (!c->destroyed_ && c->enabled_ && c->object_->activeInHierarchy())
        Guarded(c, "OnActivate", [&] { c->OnActivate(); });
}

void Engine::FlushCreated() {
    while (!pendingCreate_.empty()) {
        std::vector<Component*> list;
        // Hooks may queue more components while this list is walked; they land in the emptied
        // member and the outer loop takes them next. Entries on inactive objects are dropped here,
        // as ActivateTree creates them later.
        list.swap(pendingCreate_);
        for (Component* c : list) {
            if (c->destroyed_ || c->created_ || c->object_->destroyed_) continue;
            if (c->object_->activeInHierarchy()) CreateAndActivate(c);
        }
    }
}

// Creates what is still waiting in an active subtree without waiting for the batch to close,
// parents before children. The loops go by index because a hook may add components or children as
// they run. Inactive children end the recursion at the first test.
void Engine::CreateNow(SceneObject* root) {
    if (!root || root->destroyed_ || !root->activeInHierarchy()) return;
    bool any = false;
    for (size_t i = 0; i < root->components_.size(); ++i) {
        Component* c = root->components_[i].get();
        if (c->destroyed_ || c->created_) continue;
        CreateAndActivate(c);
        any = true;
    }
    for (size_t i = 0; i < root->transform_.children_.size(); ++i) CreateNow(root->transform_.children_[i]->object_);
    if (any) std::erase_if(pendingCreate_, [](Component* c) { return c->created_; });
}

// The walk starts at the object itself, so a held root counts as part of its own tree.
bool Engine::InHeldTree(const SceneObject* o) const {
    for (const Transform* t = &o->transform_; t; t = t->parent_)
        if (t->object_->held_) return true;
    return false;
}

// Only marks the root. Components already in the frame loop stay there; those attached beneath it
// from now on are withheld.
void Engine::Hold(SceneObject* root) {
    if (!root || root->held_ || root->destroyed_) return;
    root->held_ = true;
    ++heldRoots_;
}

// Makes the tree rank as if it had just been created: its objects go last in objects_, its hooks
// join the loop behind the others and the root becomes its parent's last child.
void Engine::Release(SceneObject* root) {
    if (!root || !root->held_) return;
    root->held_ = false;
    --heldRoots_;
    const Transform* top = &root->transform_;
    auto inTree = [top](const SceneObject* o) { return o->transform_.IsChildOf(top); };
    // The tree's objects go to the end, keeping their order and everyone else's. They were made
    // one after another, so this is mostly a single rotation; nothing is allocated.
    size_t end = objects_.size();
    for (size_t i = 0; i < end;) {
        if (!inTree(objects_[i].get())) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < end && inTree(objects_[j].get())) ++j;
        // With a, T1, T2, b, T3 the first run is T1, T2: rotating gives a, b, T3, T1, T2 and end
        // drops from 5 to 3. T3 is then rotated behind them, giving a, b, T1, T2, T3. Rotating up
        // to the real end, not to the shrunken one, is what keeps the tree's own order.
        std::rotate(objects_.begin() + static_cast<std::ptrdiff_t>(i), objects_.begin() + static_cast<std::ptrdiff_t>(j),
                    objects_.end());
        end -= j - i;
    }
    // Its frame hooks join the loop in the order they were added.
    size_t kept = 0;
    // Compacts in place: components of other held trees slide down to the front in their old
    // order, and the resize cuts off the rest.
    for (Component* c : heldTicking_) {
        if (inTree(c->object_))
            JoinFrameLoop(c);
        else
            heldTicking_[kept++] = c;
    }
    heldTicking_.resize(kept);
    if (Transform* p = root->transform_.parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &root->transform_), sib.end());
        sib.push_back(&root->transform_);
    }
    ++structureVersion_;
    if (InWatchedTree(root)) ++watchedStructureVersion_;
}

// May be called while a pass runs: the passes go by index up to a count taken at their start, so a
// component appended here is first seen by a later pass.
void Engine::JoinFrameLoop(Component* c) {
    ticking_.push_back(c);
    if (!c->begun_) unbegun_.push_back(c);
    if (c->tickHook_) tickers_.push_back(c);
    if (c->lateHook_) lateTickers_.push_back(c);
}

// Slots are blanked, not erased, because a pass may be walking the list. The flag tests mirror
// those in JoinFrameLoop, which spares searching lists the component never joined. Step removes
// the blanks at the end of the frame.
void Engine::LeaveFrameLoop(Component* c) {
    auto drop = [c](std::vector<Component*>& list) {
        std::replace(list.begin(), list.end(), c, static_cast<Component*>(nullptr));
    };
    drop(ticking_);
    if (!c->begun_) drop(unbegun_);
    if (c->tickHook_) drop(tickers_);
    if (c->lateHook_) drop(lateTickers_);
}

void Engine::ActivationChanged(SceneObject* root, bool nowActive) {
    if (nowActive)
        ActivateTree(root);
    else
        DeactivateTree(root);
}

// Parents come before children. The active state is asked again before each hook and each child,
// since an earlier hook may have switched the object off. A child whose own switch is off is
// skipped with everything below it.
void Engine::ActivateTree(SceneObject* obj) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->destroyed_) continue;
        if (!c->created_) {
            if (batchDepth_ > 0) continue;  // the batch creates it when it closes
            c->created_ = true;
            Guarded(c, "OnCreate", [&] { c->OnCreate(); });
        }
        if (!c->destroyed_ && c->enabled_ && obj->activeInHierarchy())
            Guarded(c, "OnActivate", [&] { c->OnActivate(); });
    }
    ForEachChildSnapshot(childSnapshots_, obj->transform_.children_, [&](Transform* ch) {
        if (ch->object_->activeSelf_ && obj->activeInHierarchy()) ActivateTree(ch->object_);
    });
}

// Routines stop even for a disabled component, which gets no OnDeactivate here because it had one
// when it was disabled. Children that are off themselves were inactive already and are left alone.
void Engine::DeactivateTree(SceneObject* obj) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->destroyed_) continue;
        if (c->created_ && c->enabled_) Guarded(c, "OnDeactivate", [&] { c->OnDeactivate(); });
        scheduler.StopOwner(c);
    }
    ForEachChildSnapshot(childSnapshots_, obj->transform_.children_, [&](Transform* ch) {
        if (ch->object_->activeSelf_) DeactivateTree(ch->object_);
    });
}

// The whole subtree is marked at once, so it counts as destroyed from now on, while its memory
// lasts until DestroyPending. The mark also stops a second call, or a call on a child of a
// destroyed object, from queueing again.
void Engine::Destroy(SceneObject* obj) {
    if (!obj || obj->destroyed_) return;
    ++destroyVersion_;
    MarkDestroyed(obj);
    pendingDestroy_.push_back(obj);
}

void Engine::MarkDestroyed(SceneObject* obj) {
    obj->destroyed_ = true;
    for (Transform* ch : obj->transform_.children_) MarkDestroyed(ch->object_);
}

// Unlike an object, a component is not marked here: it keeps getting its hooks until
// DestroyPending removes it. The search keeps a repeated call from queueing it twice.
void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    if (std::find(pendingDestroyComponents_.begin(), pendingDestroyComponents_.end(), c) ==
        pendingDestroyComponents_.end())
        pendingDestroyComponents_.push_back(c);
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    // A scene belongs to the root, so the whole tree around the object is kept, not just the
    // object.
    obj->transform_.root()->gameObject()->scene_ = SceneManager::KEPT_SCENE;
}

// Both hooks run while the component is still attached and reachable. Then its routines stop and
// its lifetime ends, the raw pointers to it leave the lists, and only after that is it freed.
void Engine::DestroyComponentNow(Component* c) {
    SceneObject* obj = c->object_;
    if (c->created_ && c->enabled_ && obj->activeInHierarchy())
        Guarded(c, "OnDeactivate", [&] { c->OnDeactivate(); });
    if (c->created_) Guarded(c, "OnRemove", [&] { c->OnRemove(); });
    scheduler.StopOwner(c);
    c->destroyed_ = true;
    c->lifetime_.End();
    ++structureVersion_;
    if (c->watchesStructure_ || InWatchedTree(obj)) ++watchedStructureVersion_;
    if (c->watchesStructure_) {
        --obj->watchedOwn_;
        AddWatchedBelow(obj, -1);
    }
    LeaveFrameLoop(c);
    std::erase(pendingCreate_, c);
    if (!heldTicking_.empty()) std::erase(heldTicking_, c);
    compactTicking_ = true;
    auto& comps = obj->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) {
        // Moved out first, so the component's destructor runs when the list no longer holds it and
        // the erase is complete.
        std::unique_ptr<Component> dead = std::move(*it);
        comps.erase(it);
    }
}

// watchedBelow_ counts watchers on the object and beneath it, so only the parents' own counts are
// left to check. If R has children A and D and only A carries a watcher, R counts through its
// watchedBelow_ of 1 and anything under A through A's watchedOwn_, while D is not watched.
bool Engine::InWatchedTree(const SceneObject* o) {
    if (o->watchedBelow_ > 0) return true;
    for (const Transform* t = o->transform_.parent_; t; t = t->parent_)
        if (t->object_->watchedOwn_ > 0) return true;
    return false;
}

// The object itself is included in the walk, as InWatchedTree expects of watchedBelow_.
void Engine::AddWatchedBelow(SceneObject* o, int n) {
    if (n == 0) return;
    for (Transform* t = &o->transform_; t; t = t->parent_) t->object_->watchedBelow_ += n;
}

// Works in rounds over the whole subtree: each OnDeactivate, then each OnRemove, then the
// listeners, and only then are pointers dropped and memory freed. No hook therefore meets a
// relative that has already been freed.
void Engine::DestroyNow(SceneObject* root) {
    ++structureVersion_;
    const bool watched = InWatchedTree(root);
    if (watched) ++watchedStructureVersion_;
    // Collect the subtree, parents before children.
    std::vector<SceneObject*> tree{root};
    // The list grows while the index walks it, which yields the tree level by level without
    // recursion.
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* ch : tree[i]->transform_.children_) tree.push_back(ch->object_);

    // Active state ignoring the destroy marks.
    auto wasActive = [](SceneObject* o) {
        for (Transform* t = o->transform(); t; t = t->parent())
            if (!t->gameObject()->activeSelf_) return false;
        return true;
    };
    for (SceneObject* o : tree) {
        if (!wasActive(o)) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->created_ && c->enabled_ && !c->destroyed_) Guarded(c, "OnDeactivate", [&] { c->OnDeactivate(); });
        }
    }
    for (SceneObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            if (c->created_) Guarded(c, "OnRemove", [&] { c->OnRemove(); });
            scheduler.StopOwner(c);
            // Marked right after its own OnRemove, so StartRoutine refuses it if the hook of a
            // later component in the tree calls back into it.
            c->destroyed_ = true;
            c->lifetime_.End();
        }
    }
    for (SceneObject* o : tree) onObjectDestroyed.Invoke(o);
    for (SceneObject* o : tree) {
        o->lifetime_.End();
        if (o->held_) {
            o->held_ = false;
            --heldRoots_;
        }
        for (auto& c : o->components_) {
            LeaveFrameLoop(c.get());
            std::erase(pendingCreate_, c.get());
            if (!heldTicking_.empty()) std::erase(heldTicking_, c.get());
        }
    }
    compactTicking_ = true;
    if (Transform* p = root->transform_.parent_) {
        // The ancestors lose all watchers of the subtree in one step; the root's own count must
        // still be intact at this point.
        AddWatchedBelow(p->object_, -root->watchedBelow_);
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &root->transform_), sib.end());
        root->transform_.parent_ = nullptr;
        root->transform_.MarkStale();
        root->ActiveStale();
    }
    // Free the subtree (objects are owned flat by the engine).
    std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& p) {
        return std::find(tree.begin(), tree.end(), p.get()) != tree.end();
    });
    ++structureVersion_;  // again: hooks above may have cached what has just gone
    if (watched) ++watchedStructureVersion_;  // root is freed: what it was decides
}

// Repeats until both queues are empty, because removal hooks may destroy more. Each queue is
// swapped out first, so those additions go to a fresh list.
void Engine::DestroyPending() {
    while (!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<Component*> comps;
        comps.swap(pendingDestroyComponents_);
        for (Component* c : comps) {
            // A component whose object is also going is handled with its object.
            bool alive = false;
            // The queued pointer is only compared until a match is found: a component already
            // freed along with its object matches nothing and is never read.
            for (auto& o : objects_)
                for (auto& k : o->components_)
                    if (k.get() == c) alive = !o->destroyed_ && !c->destroyed_;
            if (alive) DestroyComponentNow(c);
        }
        std::vector<SceneObject*> list;
        list.swap(pendingDestroy_);
        // Only roots of destroyed subtrees: children go with their parent.
        std::vector<SceneObject*> roots;
        // A child destroyed before its parent leaves both in the list. Freeing the parent frees
        // the child too, so going on to the child would read freed memory; only the topmost
        // entries are kept.
        for (SceneObject* o : list) {
            bool ancestorListed = false;
            for (Transform* t = o->transform_.parent_; t && !ancestorListed; t = t->parent_)
                ancestorListed = std::find(list.begin(), list.end(), t->object_) != list.end();
            if (!ancestorListed) roots.push_back(o);
        }
        for (SceneObject* o : roots) DestroyNow(o);
    }
}

// Only roots are compared, since a child follows its root's scene; trees moved to the kept scene
// have another handle and stay. The roots are a copy, and everything else queued so far goes with
// them.
void Engine::DestroyScene(int handle) {
    for (SceneObject* o : RootObjects())
        if (o->scene_ == handle) Destroy(o);
    DestroyPending();
}

void Engine::DestroyAll() {
    for (SceneObject* o : RootObjects()) Destroy(o);
    DestroyPending();
}

// Without a slash, an active object at any depth can match. "Player/Hand" needs a root called
// Player and looks for Hand among its children; if that is missing or inactive, the next root
// called Player is tried. The first match in objects_ wins, so Release can change which one that
// is.
SceneObject* Engine::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (o->name == first) return o.get();
        } else if (!o->transform_.parent_ && o->name == first) {
            if (Transform* t = o->transform_.Find(path.substr(slash + 1)))
                if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// Objects marked as destroyed but not yet freed are included; Destroy ignores them.
std::vector<SceneObject*> Engine::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->transform_.parent_) out.push_back(o.get());
    return out;
}

// The frame, in this order:
//  1. new components: OnCreate, then OnActivate (when active); the UI reads the pointer
//  2. OnBegin of each component before its first OnTick
//  3. OnTick of every active, enabled component
//  4. routines resume; tweens and timed effects step
//  5. OnLateTick
//  6. drawing and the GUI pass (window backend); end-of-frame waits resume
//  7. destroyed objects go (OnDeactivate, OnRemove, freed); scene loads apply
void Engine::Step(float realDelta) {
    time.frameCount++;
    time.unscaledDeltaTime = realDelta;
    // With a realDelta of 0.02 and a timeScale of 0.5, deltaTime is 0.01 while unscaledDeltaTime
    // stays 0.02. At a scale of 0 the scaled clock stands still but the hooks still run.
    time.deltaTime = realDelta * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += realDelta;
    // The scheduler's clocks are set before the first hook, since even an OnCreate may start a
    // routine.
    scheduler.frame = time.frameCount;
    scheduler.time = time.time;
    scheduler.realTime = time.unscaledTime;

    // 1
    FlushCreated();
    onInputPhase.Invoke();

    auto live = [](Component* c) {
        return c && !c->destroyed_ && c->created_ && c->enabled_ && !c->object_->destroyed_ &&
               c->object_->activeInHierarchy();
    };
    // The components and their objects lie apart in memory: each loop asks for the component a
    // few steps ahead and, once that has come, for its object, so that their reads do not wait.
    auto ahead = [](const std::vector<Component*>& list, size_t i, size_t n) {
        n = std::min(n, list.size());
        // At i = 0 this asks for component 12 and, below, for the object of component 6. Reading
        // that object's address needs the component itself, which was asked for six steps earlier.
        if (i + 2 * PREFETCH_AHEAD < n) __builtin_prefetch(list[i + 2 * PREFETCH_AHEAD]);
        if (i + PREFETCH_AHEAD < n)
            if (const Component* c = list[i + PREFETCH_AHEAD]) __builtin_prefetch(c->object_);
    };
    // 2 (a component once begun stays so and leaves the list of those waiting; the others keep
    // their order, and those added by an OnBegin wait for the next frame)
    {
        // The count is fixed before the loop, and waiting components are written back over slots
        // already visited.
        const size_t n = unbegun_.size();
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i) {
            ahead(unbegun_, i, n);
            Component* c = unbegun_[i];
            if (!c || c->begun_) continue;
            if (live(c)) {
                // Set before the call, so an OnBegin that throws is not run again next frame.
                c->begun_ = true;
                Guarded(c, "OnBegin", [&] { c->OnBegin(); });
            } else {
                unbegun_[kept++] = c;
            }
        }
        // Only the visited part is cut. With n = 5, kept = 2 and two components appended
        // meanwhile, slots 2 to 4 go and four entries remain.
        unbegun_.erase(unbegun_.begin() + static_cast<std::ptrdiff_t>(kept),
                       unbegun_.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // 3
    for (size_t i = 0, n = tickers_.size(); i < n; ++i) {
        ahead(tickers_, i, n);
        Component* c = tickers_[i];
        // A component that went live after the OnBegin pass is skipped until it has begun, which
        // keeps OnBegin ahead of its first OnTick.
        if (live(c) && c->begun_) Guarded(c, "OnTick", [&] { c->OnTick(); });
    }
    // 4
    scheduler.Run(FramePhase::Update);
    onRoutinePhase.Invoke();
    // 5
    for (size_t i = 0, n = lateTickers_.size(); i < n; ++i) {
        ahead(lateTickers_, i, n);
        Component* c = lateTickers_[i];
        if (live(c) && c->begun_) Guarded(c, "OnLateTick", [&] { c->OnLateTick(); });
    }
    onLatePhase.Invoke();
    // 6
    onRenderPhase.Invoke();
    scheduler.Run(FramePhase::EndOfFrame);
    // 7
    DestroyPending();
    scenes.ApplyPending();
    DestroyPending();
    // Removing the blanks shifts indices, so it waits until the frame's passes are over.
    if (compactTicking_) {
        std::erase(ticking_, static_cast<Component*>(nullptr));
        std::erase(unbegun_, static_cast<Component*>(nullptr));
        std::erase(tickers_, static_cast<Component*>(nullptr));
        std::erase(lateTickers_, static_cast<Component*>(nullptr));
        compactTicking_ = false;
    }
    input.EndFrame();
    onFrameEnd.Invoke();
}

void Engine::StepFrames(int frames, float realDelta) {
    // The flag is tested between frames, so a quit asked for during a step lets that step finish.
    for (int i = 0; i < frames && !quitRequested; ++i) Step(realDelta);
}

// Walks ticking_, which holds the frame-hook components whether or not they have their own OnTick.
// It does not ask for begun_.
void Engine::RunGuiPass() {
    for (size_t i = 0, n = ticking_.size(); i < n; ++i) {
        Component* c = ticking_[i];
        if (c && !c->destroyed_ && c->created_ && c->enabled_ && c->object_->activeInHierarchy())
            Guarded(c, "OnGuiPass", [&] { c->OnGuiPass(); });
    }
}

// Disabled components are told as well, as long as their object is active. The flush comes after
// the hooks so that it includes what they save.
void Engine::SetAppPaused(bool paused) {
    for (size_t i = 0, n = ticking_.size(); i < n; ++i) {
        Component* c = ticking_[i];
        if (c && !c->destroyed_ && c->created_ && c->object_->activeInHierarchy())
            Guarded(c, "OnAppPause", [&] { c->OnAppPause(paused); });
    }
    // A paused application may be ended without another word: its saves go to disk now.
    if (paused) SaveStore::Flush();
}

// ---------------- Component ----------------
Component::~Component() = default;

Transform* Component::transform() const { return object_ ? object_->transform() : nullptr; }
const std::string& Component::name() const {
    // The name is returned by reference, so an unattached component needs an empty string that
    // outlives the call.
    static const std::string none;
    return object_ ? object_->name : none;
}

// Before creation, or on an inactive object, only the flag changes; CreateAndActivate or
// ActivateTree reads it later and runs OnActivate if it is still on.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!created_ || destroyed_ || !object_->activeInHierarchy()) return;
    if (on)
        Guarded(this, "OnActivate", [&] { OnActivate(); });
    else
        Guarded(this, "OnDeactivate", [&] { OnDeactivate(); });
}

bool Component::IsActiveAndEnabled() const {
    return object_ && !destroyed_ && enabled_ && !object_->IsDestroyed() && object_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The object must be active, but a disabled component may still start routines. A refused
    // start returns an empty handle.
    if (!object_ || destroyed_ || !object_->activeInHierarchy()) {
        Log::Error("Routine could not be started because the object " + name() + " is inactive");
        return {};
    }
    return object_->engine().scheduler.Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& h) {
    h.Cancel();
    h = {};
}

void Component::StopAllRoutines() {
    if (object_) object_->engine().scheduler.StopOwner(this);
}

// ---------------- SceneObject ----------------
SceneObject::SceneObject(Engine* e, std::string n) : name(std::move(n)), engine_(e), transform_(this) {}
SceneObject::~SceneObject() = default;

// The cache holds 1 for active, 0 for inactive and -1 for unknown. An object that is off itself
// gives 0 without asking its parent.
bool SceneObject::WorkOutActive() const {
    const Transform* p = transform_.parent_;
    activeCache_ = activeSelf_ && (!p || p->object_->activeInHierarchy()) ? 1 : 0;
    return activeCache_ != 0;
}

// Children with an unknown state can be passed over. A known state either rests on ancestors whose
// states are known too, and are reached from above, or on an object that is off itself, whose 0 no
// ancestor can change.
void SceneObject::ActiveStale() {
    activeCache_ = -1;
    for (Transform* ch : transform_.children_)
        if (ch->object_->activeCache_ >= 0) ch->object_->ActiveStale();
}

// Hooks depend on the state through the whole hierarchy: switching an object under an inactive
// parent changes its flag and runs nothing.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    ActiveStale();
    const bool now = activeInHierarchy();
    if (was != now) engine_->ActivationChanged(this, now);
}

int SceneObject::sceneHandle() const {
    const Transform* t = &transform_;
    while (t->parent_) t = t->parent_;
    return t->object_->scene_;
}

void SceneObject::Attach(std::unique_ptr<Component> c) { engine_->Attach(this, std::move(c)); }

// ---------------- Transform ----------------
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // no cycles
    // World values, active state, scene and watch state all derive from the old parent, so they
    // are read before the links change.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    const bool wasActive = object_->activeInHierarchy();
    const int oldScene = object_->sceneHandle();
    const bool watchedBefore = Engine::InWatchedTree(object_);
    const int watched = object_->watchedBelow_;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        Engine::AddWatchedBelow(parent_->object_, -watched);
    }
    parent_ = newParent;
    MarkStale();
    object_->ActiveStale();
    ++object_->engine_->structureVersion_;
    if (parent_) {
        parent_->children_.push_back(this);
        Engine::AddWatchedBelow(parent_->object_, watched);
    } else {
        // Once it is a root, its own stamp decides the scene; without this it could fall back to
        // an outdated one from before it had a parent.
        object_->scene_ = oldScene;
    }
    // Both ends count: leaving a watched tree changes it as much as entering one.
    if (watchedBefore || Engine::InWatchedTree(object_)) ++object_->engine_->watchedStructureVersion_;
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        // Worked out per axis: a world scale of 2 under a parent scale of 4 becomes a local 0.5.
        // Where the parent's axis is 0 the world value is kept, which avoids dividing by zero.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
        Moved();
    }
    const bool nowActive = object_->activeInHierarchy();
    // Hooks come last, when links, caches and placement are settled, and run only if the move
    // changed the active state.
    if (wasActive != nowActive && !object_->destroyed_) object_->engine_->ActivationChanged(object_, nowActive);
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* ch : children_) {
        if (ch->object_->name != first) continue;
        if (slash == std::string_view::npos) return ch;
        // Siblings may share a name, so when the rest of the path is missing under one, the search
        // goes on to the next.
        if (Transform* t = ch->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself. Release relies on this to include the root in its tree.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
    ++object_->engine_->structureVersion_;
    if (Engine::InWatchedTree(object_)) ++object_->engine_->watchedStructureVersion_;
}

// A point is scaled first, then rotated, then moved.
Matrix4 Transform::localMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

// Children with nothing cached can be skipped along with all below them: filling a child's cache
// fills the matching one of its parent, so no cached value lies under an empty one. Filling a
// cache without its parent's would leave stale values behind.
void Transform::MarkStale() {
    cached_ = 0;
    ++worldChanges_;
    for (Transform* ch : children_)
        if (ch->cached_) ch->MarkStale();
}

Matrix4 Transform::localToWorldMatrix() const {
    if (!(cached_ & WORLD)) {
        world_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
        cached_ |= WORLD;
    }
    return world_;
}
Matrix4 Transform::worldToLocalMatrix() const {
    if (!(cached_ & WORLD_INVERSE)) {
        worldInverse_ = glm::inverse(localToWorldMatrix());
        cached_ |= WORLD_INVERSE;
    }
    return worldInverse_;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    // The object's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    return Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.0f));
}

void Transform::SetPosition(const Vector3& p) {
    Assign(localPosition_, parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

Quaternion Transform::rotation() const {
    if (!parent_) {
        cached_ |= WORLD_ROTATION;  // children keep theirs from it: a move must reach them
        return localRotation_;
    }
    if (!(cached_ & WORLD_ROTATION)) {
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        cached_ |= WORLD_ROTATION;
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local one is the parent's inverse times q.
    // Normalizing keeps rounding errors from building up.
    Assign(localRotation_, glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q));
}

// A plain product per axis. When a rotated child sits under an unevenly scaled parent the true
// result is skewed, which three numbers cannot express.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

// ---------------- SceneManager ----------------
void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
bool SceneManager::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// Only notes the name; ApplyPending does the work at the end of the frame. A second call before
// then replaces the first.
bool SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    pending_ = std::string(name);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Has(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    pendingAsync_ = std::make_shared<AsyncOperation>();
    pendingAsyncName_ = std::string(name);
    return pendingAsync_;
}

// Frees the old scene's objects during the call, so hooks of those objects should use LoadScene,
// which waits until the frame's loops are done.
bool SceneManager::LoadSceneNow(std::string_view name) {
    if (!Has(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    Apply(std::string(name));
    return true;
}

void SceneManager::ApplyPending() {
    if (!pending_.empty()) {
        std::string name;
        // Emptied before the load, so a LoadScene made by the builder or a listener is kept for
        // the next frame.
        name.swap(pending_);
        Apply(name);
    }
    if (pendingAsync_) {
        auto op = pendingAsync_;
        // Progress only counts frames; the scene is built in one go. From 0 it takes the steps
        // 0.3, 0.6 and 0.9, and a later frame loads the scene once activation is allowed.
        if (op->progress < 0.9f) {
            op->progress = std::min(0.9f, op->progress + 0.3f);
        } else if (op->allowSceneActivation) {
            // Cleared before the load, so an asynchronous load begun during it is not wiped out
            // afterwards.
            pendingAsync_.reset();
            Apply(pendingAsyncName_);
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
}

void SceneManager::Apply(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return;
    // A copy, because the builder may register scenes and so replace the very entry it was started
    // from.
    Builder builder = it->second;
    const Scene old = active_;
    SaveStore::Flush();  // a scene load is a pause the player expects
    if (old.IsValid()) {
        // Listeners see the old scene's objects still alive; then they go.
        sceneUnloaded.Invoke(old);
        engine_.DestroyScene(old.handle);
    }
    // Set before building, so the builder's objects are stamped with the new handle.
    active_ = Scene{nextHandle_++, name};
    {
        // The batch holds back OnCreate until the builder has made the whole scene, and its scope
        // ends before the sceneLoaded listeners run.
        Engine::Batch batch(engine_);
        builder(engine_);
    }
    sceneLoaded.Invoke(active_);
}

// These static calls forward to the current engine and need one to exist, as Get ends the program
// otherwise.
bool SceneLoader::LoadScene(std::string_view name) { return Engine::Get().scenes.LoadScene(name); }
std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(std::string_view name) {
    return Engine::Get().scenes.LoadSceneAsync(name);
}
Scene SceneLoader::GetActiveScene() { return Engine::Get().scenes.GetActiveScene(); }
bool SceneLoader::IsLoading() { return Engine::Get().scenes.IsLoading(); }

// ---------------- Time ----------------
float Time::deltaTime() { return Engine::Get().time.deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Get().time.unscaledDeltaTime; }
// Narrowed to float, which loses fine steps as the run grows long; timeAsDouble keeps them.
float Time::time() { return static_cast<float>(Engine::Get().time.time); }
float Time::unscaledTime() { return static_cast<float>(Engine::Get().time.unscaledTime); }
double Time::timeAsDouble() { return Engine::Get().time.time; }
double Time::unscaledTimeAsDouble() { return Engine::Get().time.unscaledTime; }
float Time::timeScale() { return Engine::Get().time.timeScale; }
// Negative scales become 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float s) { Engine::Get().time.timeScale = s < 0 ? 0 : s; }
uint64_t Time::frameCount() { return Engine::Get().time.frameCount; }
int Time::targetFrameRate() { return Engine::Get().time.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Get().time.targetFrameRate = fps; }
int Time::vSyncCount() { return Engine::Get().time.vSyncCount; }
void Time::SetVSyncCount(int c) { Engine::Get().time.vSyncCount = c; }

}  // namespace engine
