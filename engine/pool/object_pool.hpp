#pragma once
// The object pool: items registered by name within a category, each built by a factory; objects are
// taken out (spawned) by item name and given back (despawned) instead of being created and destroyed.
//
//   auto& pool = engine::ObjectPool::Instance();
//   pool.Register("Enemy", "EnemyRed", [](engine::SceneObject& o) { o.AddComponent<Enemy>(); });
//   engine::Transform* t = pool.Spawn("EnemyRed", position, rotation, stage);
//   pool.Despawn(t);
//
// Take-out: the object is placed (world position and rotation), put under the parent (or the pool's
// root), activated, and then OnSpawned runs on every PoolListener component of it and its children.
// Give-back: OnDespawned runs the same way while the object is still active; then it is deactivated
// and kept under the pool's root, which survives scene loads. Objects destroyed with their scene are
// forgotten by the pool.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"

namespace engine {

class SceneObject;
class Transform;

class ObjectPool : public Component {
public:
    // Builds one new instance's components (and child objects) on the given object. It runs inside an
    // Engine::Batch, so the creation hooks see every component the factory added.
    using Factory = std::function<void(SceneObject& object)>;

    // The live engine's pool; its root object "ObjectPool" is made on first use and kept across loads.
    static ObjectPool& Instance();

    // Registers an item. A name already registered logs an error and keeps the first registration.
    bool Register(std::string_view category, std::string_view item, Factory factory);
    bool IsRegistered(std::string_view item) const;

    // Takes an instance of the item out: an available one, or a new one from the factory. An unknown
    // item name logs an error naming it and returns nothing.
    Transform* Spawn(std::string_view item, const Vector3& position, const Quaternion& rotation,
                     Transform* parent = nullptr);
    Transform* Spawn(std::string_view item, const Vector3& position, const Vector3& eulerAngles,
                     Transform* parent = nullptr);

    // Makes instances of the item ahead of need, until it has count in all (out, given back or
    // prepared). A prepared instance is built now but joins the frame loop and the object list only
    // when it is first taken out, where an instance made at that moment would (Engine::Hold), so a
    // game plays the same with or without them; a take-out uses one before making a new instance,
    // and the frame that needs more instances than ever before then allocates nothing. Returns how
    // many were made; an unknown item logs an error and makes none.
    size_t Prepare(std::string_view item, size_t count);

    // Gives one object back. Returns false (with a warning) for an object that is not out of this pool.
    bool Despawn(Transform* instance);
    // Gives back every object of the category that is out.
    void DespawnCategory(std::string_view category);
    void DespawnAll();

    bool IsSpawned(const Transform* instance) const;
    size_t SpawnedCount(std::string_view category) const;
    size_t AvailableCount(std::string_view item) const;  // given back, ready to be taken out again
    size_t PreparedCount(std::string_view item) const;   // prepared and never taken out yet
    // The objects of a category that are out, in take-out order.
    std::vector<Transform*> SpawnedInCategory(std::string_view category) const;

    Transform* root() const;

    ObjectPool();
    ~ObjectPool() override;
    void OnRemove() override;

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using NameMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

    struct Item {
        std::string name;
        int category;
        Factory factory;
        std::vector<SceneObject*> available;
        std::vector<SceneObject*> prepared;  // held back by the engine until first taken out
        size_t instances = 0;
    };
    struct Category {
        std::string name;
        std::vector<SceneObject*> spawned;  // in take-out order
        size_t instances = 0;
    };
    struct Record {
        int item = 0;
        bool spawned = false;
        bool despawning = false;
    };

    SceneObject* Make(int itemIndex, bool prepared);
    void Forget(SceneObject* object);
    void Attach();

    std::vector<Item> items_;
    std::vector<Category> categories_;
    NameMap<int> itemIndex_;
    NameMap<int> categoryIndex_;
    std::unordered_map<const SceneObject*, Record> instances_;
    Connection destroyedConnection_;
};

// Calls OnSpawned / OnDespawned on every PoolListener component of the object and of all its children.
void NotifySpawned(SceneObject& object);
void NotifyDespawned(SceneObject& object);

}  // namespace engine
