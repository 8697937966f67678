/*
 * Serves take-outs from lists of idle instances and falls back to a factory only when those lists
 * are empty. Names lead through hash maps to indexes into the item and category vectors, and a
 * record per instance ties an object back to its item and says whether it is out. Spawn moves an
 * instance into its category's spawned list and Despawn moves it back to the item's available
 * list. Hooks, listeners and factories run in the middle of these steps and may call the pool
 * again, so indexes are kept across such calls and records are looked up again afterwards.
 */
#include "engine/pool/object_pool.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
namespace {

// Keeps the last pool found so that repeated lookups need no search. It outlives any single
// engine, which is why Instance compares engines before using it.
Ref<ObjectPool>& CachedPool() {
    static Ref<ObjectPool> pool;
    return pool;
}

// Every component of the object and of all its children, active or not. Indexes are re-read at
// each step because a listener may change the hierarchy.
template <class F>
void ForEachListener(SceneObject& object, F&& f) {
    const auto& comps = object.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->IsDestroyed()) continue;
        // A component takes part by also deriving from PoolListener; the cast yields null for the
        // others, which are passed over.
        if (auto* l = dynamic_cast<PoolListener*>(c)) f(*l, *c);
    }
    Transform* t = object.transform();
    // Depth first: an object's own listeners run before those of its children.
    for (size_t i = 0; i < t->childCount(); ++i) ForEachListener(*t->GetChild(i)->gameObject(), f);
}

// One listener's exception is logged and the remaining listeners still run. It also keeps Despawn
// from being cut short with the despawning mark set, after which the object could not be given
// back.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of " + c.name() + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + hook + " of " + c.name());
    }
}

// Keeps room for n entries, growing by doubling.
template <class T>
void KeepRoom(std::vector<T>& list, size_t n) {
    // A capacity of 4 with n = 5 reserves max(5, 8) = 8, so making instances one by one does not
    // reallocate for each of them.
    if (list.capacity() < n) list.reserve(std::max(n, 2 * list.capacity()));
}

}  // namespace

void NotifySpawned(SceneObject& object) {
    ForEachListener(object, [](PoolListener& l, Component& c) { Guarded(c, "OnSpawned", [&] { l.OnSpawned(); }); });
}

void NotifyDespawned(SceneObject& object) {
    ForEachListener(object, [](PoolListener& l, Component& c) { Guarded(c, "OnDespawned", [&] { l.OnDespawned(); }); });
}

ObjectPool::ObjectPool() = default;
ObjectPool::~ObjectPool() = default;

ObjectPool& ObjectPool::Instance() {
    Engine& engine = Engine::Get();
    Ref<ObjectPool>& cached = CachedPool();
    // A cached pool counts only if it is alive and belongs to the current engine; otherwise the
    // engine is searched before a new pool is made.
    if (ObjectPool* p = cached.Get(); p && &p->gameObject()->engine() == &engine) return *p;
    if (auto* p = engine.FindObjectOfType<ObjectPool>(true)) {
        cached = p;
        return *p;
    }
    SceneObject* rootObject = engine.CreateObject("ObjectPool");
    engine.DontDestroyOnLoad(rootObject);
    auto* p = rootObject->AddComponent<ObjectPool>();
    p->Attach();
    cached = p;
    return *p;
}

// Subscribes to object destruction so that no list keeps a pointer to an object that is gone. The
// handler captures this, so OnRemove has to drop the connection before the pool goes away.
void ObjectPool::Attach() {
    destroyedConnection_ = gameObject()->engine().onObjectDestroyed.Subscribe([this](SceneObject* o) { Forget(o); });
}

void ObjectPool::OnRemove() { destroyedConnection_.Reset(); }

Transform* ObjectPool::root() const { return gameObject()->transform(); }

// Both checks come before any change, so a refused registration leaves no empty category behind.
// Items and categories are only ever appended, which keeps the stored indexes valid for the pool's
// life.
bool ObjectPool::Register(std::string_view category, std::string_view item, Factory factory) {
    if (itemIndex_.find(item) != itemIndex_.end()) {
        Log::Error("ObjectPool: item '" + std::string(item) + "' is already registered");
        return false;
    }
    if (!factory) {
        Log::Error("ObjectPool: item '" + std::string(item) + "' has no factory");
        return false;
    }
    int cat;
    if (auto it = categoryIndex_.find(category); it != categoryIndex_.end()) {
        cat = it->second;
    } else {
        cat = static_cast<int>(categories_.size());
        categories_.push_back(Category{std::string(category), {}});
        categoryIndex_.emplace(std::string(category), cat);
    }
    // The index is the size before the push, the slot the new item is about to take.
    itemIndex_.emplace(std::string(item), static_cast<int>(items_.size()));
    items_.push_back(Item{std::string(item), cat, std::move(factory), {}});
    return true;
}

bool ObjectPool::IsRegistered(std::string_view item) const { return itemIndex_.find(item) != itemIndex_.end(); }

// Builds one instance under the pool's root and returns null if the factory throws. The record and
// the instance counts are written only after the factory succeeds, so Forget ignores a failed
// object when it is destroyed.
SceneObject* ObjectPool::Make(int itemIndex, bool prepared) {
    Engine& engine = gameObject()->engine();
    SceneObject* object = engine.CreateObject(items_[static_cast<size_t>(itemIndex)].name, root());
    // Built inactive: the creation hooks run when the take-out activates it, after placing.
    object->SetActive(false);
    if (prepared) engine.Hold(object);
    // Registering an item can reallocate items_, which would destroy the function while it runs;
    // hence the copy here, and the references to item and category are taken only after the call.
    Factory factory = items_[static_cast<size_t>(itemIndex)].factory;  // the factory may register items
    try {
        Engine::Batch batch(engine);
        factory(*object);
    } catch (const std::exception& e) {
        Log::Error("ObjectPool: the factory of '" + object->name + "' failed: " + e.what());
        engine.Destroy(object);
        return nullptr;
    } catch (...) {
        Log::Error("ObjectPool: the factory of '" + object->name + "' failed");
        engine.Destroy(object);
        return nullptr;
    }
    instances_[object] = Record{itemIndex, false, false};
    // The lists an instance goes into keep room for every instance, so that neither a take-out nor
    // a give-back allocates.
    Item& item = items_[static_cast<size_t>(itemIndex)];
    Category& category = categories_[static_cast<size_t>(item.category)];
    // Sized by all instances, not by those idle now: with 8 instances made, available has room for
    // 8 even if all are out.
    KeepRoom(item.available, ++item.instances);
    KeepRoom(category.spawned, ++category.instances);
    if (prepared) {
        KeepRoom(item.prepared, item.instances);
        item.prepared.push_back(object);
    }
    return object;
}

// The count is a total for the item, not a number to add: with 4 instances in existence, a count
// of 10 makes 6, and a count of 3 makes none. A failed factory ends the loop early, so the result
// can be lower than asked for.
size_t ObjectPool::Prepare(std::string_view item, size_t count) {
    auto found = itemIndex_.find(item);
    if (found == itemIndex_.end()) {
        Log::Error("ObjectPool: unknown item '" + std::string(item) + "'");
        return 0;
    }
    const int index = found->second;
    size_t made = 0;
    while (items_[static_cast<size_t>(index)].instances < count && Make(index, true)) ++made;
    return made;
}

Transform* ObjectPool::Spawn(std::string_view item, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    auto found = itemIndex_.find(item);
    if (found == itemIndex_.end()) {
        Log::Error("ObjectPool: unknown item '" + std::string(item) + "'");
        return nullptr;
    }
    const int index = found->second;
    SceneObject* object = nullptr;
    // The most recently returned instance is taken first. One already marked destroyed is dropped
    // from the list here, while its record and counts stay until Forget runs.
    auto& available = items_[static_cast<size_t>(index)].available;
    while (!available.empty() && !object) {
        object = available.back();
        available.pop_back();
        if (object->IsDestroyed()) object = nullptr;  // going at the end of the frame
    }
    // Next a prepared instance, which takes the place a new one would.
    auto& prepared = items_[static_cast<size_t>(index)].prepared;
    while (!prepared.empty() && !object) {
        object = prepared.back();
        prepared.pop_back();
        // Release ends the hold that Make placed on a prepared instance, so it must happen before
        // the object is activated below.
        if (object->IsDestroyed()) object = nullptr;
        else gameObject()->engine().Release(object);
    }
    if (!object && !(object = Make(index, false))) return nullptr;

    auto rec = instances_.find(object);
    // Marked as out before activation, so that a hook running in SetActive or CreateNow can
    // already give the object back.
    rec->second.spawned = true;
    categories_[static_cast<size_t>(items_[static_cast<size_t>(index)].category)].spawned.push_back(object);

    Transform* t = object->transform();
    // The parent is set first, then world position and rotation, and activation comes last, so the
    // hooks it runs see the final placement.
    t->SetParent(parent ? parent : root(), false);
    t->SetPosition(position);
    t->SetRotation(rotation);
    object->SetActive(true);
    // Inside an open batch (a scene being built) the new instance's creation hooks would wait for the
    // batch's end; the object is complete, so they run now, before OnSpawned.
    object->engine().CreateNow(object);

    // The hooks above may have given the object back or destroyed it, or changed the map through
    // nested spawns. OnSpawned runs only if the object is still out.
    rec = instances_.find(object);
    if (rec == instances_.end() || !rec->second.spawned || object->IsDestroyed()) return t;
    NotifySpawned(*object);
    return t;
}

Transform* ObjectPool::Spawn(std::string_view item, const Vector3& position, const Vector3& eulerAngles,
                             Transform* parent) {
    return Spawn(item, position, math::Euler(eulerAngles), parent);
}

// The object stays recorded as out while OnDespawned runs, with despawning set so that a nested
// call for the same object returns at once instead of notifying again.
bool ObjectPool::Despawn(Transform* instance) {
    if (!instance) return false;
    SceneObject* object = instance->gameObject();
    auto rec = instances_.find(object);
    if (rec == instances_.end() || !rec->second.spawned) {
        Log::Warning("ObjectPool: '" + object->name + "' is not out of the pool");
        return false;
    }
    if (rec->second.despawning) return false;  // given back from its own OnDespawned
    Item* item = &items_[static_cast<size_t>(rec->second.item)];
    if (object->IsDestroyed()) {
        // Going at the end of this frame with its scene: no longer out, never called again.
        rec->second.spawned = false;
        std::erase(categories_[static_cast<size_t>(item->category)].spawned, object);
        return false;
    }
    rec->second.despawning = true;
    NotifyDespawned(*object);

    // Listeners may have caused the object to be forgotten, or registered items and so moved
    // items_; the record and the item pointer are therefore fetched anew.
    rec = instances_.find(object);
    if (rec == instances_.end()) return true;
    rec->second.despawning = false;
    rec->second.spawned = false;
    item = &items_[static_cast<size_t>(rec->second.item)];
    auto& spawned = categories_[static_cast<size_t>(item->category)].spawned;
    // Searched from the back, where recent take-outs lie, and erased in place to keep take-out
    // order. The step through next and base turns the reverse iterator into a forward one: in {A,
    // B, C}, a match on B gives the forward position of B, not C.
    if (auto it = std::find(spawned.rbegin(), spawned.rend(), object); it != spawned.rend())
        spawned.erase(std::next(it).base());
    object->SetActive(false);
    // Deactivation runs hooks too, so an object destroyed by then is not offered for reuse.
    if (!object->IsDestroyed()) {
        instance->SetParent(root(), false);
        item->available.push_back(object);
    }
    return true;
}

void ObjectPool::DespawnCategory(std::string_view category) {
    auto found = categoryIndex_.find(category);
    if (found == categoryIndex_.end()) return;
    // A copy: each give-back changes the list, and listeners may take further objects out.
    const std::vector<SceneObject*> list = categories_[static_cast<size_t>(found->second)].spawned;
    // A listener may already have given back an object later in the copy; the test skips it
    // without a warning. Objects taken out during the loop are not in the copy and stay out.
    for (SceneObject* o : list)
        if (IsSpawned(o->transform())) Despawn(o->transform());
}

void ObjectPool::DespawnAll() {
    for (size_t i = 0; i < categories_.size(); ++i) {
        // The size is read again on each pass, so a category registered by a listener is visited
        // as well; the name is copied because such a registration can move the categories.
        const std::string name = categories_[i].name;
        DespawnCategory(name);
    }
}

bool ObjectPool::IsSpawned(const Transform* instance) const {
    if (!instance) return false;
    auto rec = instances_.find(instance->gameObject());
    return rec != instances_.end() && rec->second.spawned;
}

size_t ObjectPool::SpawnedCount(std::string_view category) const {
    auto found = categoryIndex_.find(category);
    return found == categoryIndex_.end() ? 0 : categories_[static_cast<size_t>(found->second)].spawned.size();
}

size_t ObjectPool::AvailableCount(std::string_view item) const {
    auto found = itemIndex_.find(item);
    return found == itemIndex_.end() ? 0 : items_[static_cast<size_t>(found->second)].available.size();
}

size_t ObjectPool::PreparedCount(std::string_view item) const {
    auto found = itemIndex_.find(item);
    return found == itemIndex_.end() ? 0 : items_[static_cast<size_t>(found->second)].prepared.size();
}

std::vector<Transform*> ObjectPool::SpawnedInCategory(std::string_view category) const {
    std::vector<Transform*> out;
    auto found = categoryIndex_.find(category);
    if (found == categoryIndex_.end()) return out;
    for (SceneObject* o : categories_[static_cast<size_t>(found->second)].spawned) out.push_back(o->transform());
    return out;
}

// Called for destroyed objects of the whole engine, so those without a record are ignored. The
// lowered counts let a later Prepare make replacements.
void ObjectPool::Forget(SceneObject* object) {
    auto rec = instances_.find(object);
    if (rec == instances_.end()) return;
    Item& item = items_[static_cast<size_t>(rec->second.item)];
    Category& category = categories_[static_cast<size_t>(item.category)];
    std::erase(item.available, object);
    std::erase(item.prepared, object);
    std::erase(category.spawned, object);
    --item.instances;
    --category.instances;
    instances_.erase(rec);
}

}  // namespace engine
