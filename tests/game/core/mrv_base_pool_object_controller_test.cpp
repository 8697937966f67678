#include "core/mrv_base_pool_object_controller.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/pool/object_pool.hpp"
#include "support/test_support.hpp"

using namespace engine;
using morvane::MRVBasePoolObjectController;
using testing_support::EngineTest;

namespace {

// Keeps the base's creation hook, so it is given back when a scene is unloaded.
class Bullet : public MRVBasePoolObjectController {
public:
    void OnSpawned() override {
        MRVBasePoolObjectController::OnSpawned();
        ++spawned;
        ticks = 0;
        counting = StartRoutine(Count());
    }
    void OnDespawned() override {
        ++despawned;
        MRVBasePoolObjectController::OnDespawned();
        countingAfterBase = counting.Running();  // the object is still active here
    }
    Routine Count() {
        for (;;) {
            co_await WaitSeconds{0.05f};
            ++ticks;
        }
    }
    int spawned = 0;
    int despawned = 0;
    int ticks = 0;
    RoutineHandle counting;
    bool countingAfterBase = true;
};

// Declares its own creation hook, which replaces the base's: no scene-unloaded registration.
class Block : public MRVBasePoolObjectController {
public:
    void OnCreate() override { created = true; }
    void OnDespawned() override {
        ++despawned;
        MRVBasePoolObjectController::OnDespawned();
    }
    bool created = false;
    int despawned = 0;
};

class PoolObjectTest : public EngineTest {
protected:
    PoolObjectTest() {
        auto& pool = ObjectPool::Instance();
        pool.Register("Bullet", "Bullet", [](SceneObject& o) { o.AddComponent<Bullet>(); });
        pool.Register("Block", "BlockRock", [](SceneObject& o) { o.AddComponent<Block>(); });
        engine->scenes.Register("Game", [](Engine& e) { e.CreateObject("Stage"); });
        engine->scenes.Register("Menu", [](Engine&) {});
        engine->scenes.LoadSceneNow("Game");
    }
    template <class T>
    T* Spawn(const char* item, Transform* parent = nullptr) {
        Transform* t = ObjectPool::Instance().Spawn(item, Vector3(0), Quaternion(1, 0, 0, 0), parent);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    Transform* Stage() { return engine->Find("Stage")->transform(); }
    bool Out(Component* c) { return ObjectPool::Instance().IsSpawned(c->transform()); }
};

TEST_F(PoolObjectTest, RemoveObjectGivesBackOnceAndARespawnRunsOnSpawnedAgain) {
    Bullet* b = Spawn<Bullet>("Bullet");
    ASSERT_NE(b, nullptr);
    b->RemoveObject();
    b->RemoveObject();
    EXPECT_EQ(b->despawned, 1);
    EXPECT_FALSE(Out(b));
    EXPECT_FALSE(b->gameObject()->activeSelf());

    Bullet* again = Spawn<Bullet>("Bullet");
    EXPECT_EQ(again, b);
    EXPECT_EQ(b->spawned, 2);
    EXPECT_EQ(b->ticks, 0);  // reset by its own OnSpawned; the base keeps nothing
}

TEST_F(PoolObjectTest, GiveBackStopsTheComponentsRoutinesEvenWhileWaiting) {
    Bullet* b = Spawn<Bullet>("Bullet");
    Step(4);  // the 0.05 s wait has ended once
    const int ticks = b->ticks;
    EXPECT_GE(ticks, 1);
    b->RemoveObject();
    EXPECT_FALSE(b->countingAfterBase);
    Step(30);
    EXPECT_EQ(b->ticks, ticks);
}

TEST_F(PoolObjectTest, ASceneUnloadGivesBackRegisteredObjectsButNotThoseWithTheirOwnCreationHook) {
    Bullet* inScene = Spawn<Bullet>("Bullet", Stage());
    Bullet* atRoot = Spawn<Bullet>("Bullet");
    Block* block = Spawn<Block>("BlockRock");  // under the pool's root, so it outlives the scene
    Ref<Block> blockInScene(Spawn<Block>("BlockRock", Stage()));
    EXPECT_TRUE(block->created);

    engine->scenes.LoadSceneNow("Menu");
    for (Bullet* b : {inScene, atRoot}) {
        EXPECT_FALSE(Out(b));
        EXPECT_EQ(b->despawned, 1);
        EXPECT_FALSE(b->gameObject()->activeSelf());
        EXPECT_EQ(b->transform()->parent(), ObjectPool::Instance().root());
    }
    EXPECT_TRUE(Out(block));
    EXPECT_EQ(block->despawned, 0);
    EXPECT_TRUE(block->gameObject()->activeSelf());
    EXPECT_FALSE(blockInScene);  // destroyed with the stage, never given back
}

TEST_F(PoolObjectTest, OnlyTheObjectsOwnActiveFlagDecidesTheUnloadReturn) {
    Bullet* hidden = Spawn<Bullet>("Bullet");
    hidden->gameObject()->SetActive(false);
    SceneObject* holder = engine->CreateObject("Holder");
    engine->DontDestroyOnLoad(holder);
    Bullet* underInactive = Spawn<Bullet>("Bullet", holder->transform());
    holder->SetActive(false);

    engine->scenes.LoadSceneNow("Menu");
    EXPECT_TRUE(Out(hidden));  // its own flag is off: left alone
    EXPECT_EQ(hidden->despawned, 0);
    EXPECT_FALSE(Out(underInactive));  // its own flag is on, though its parent is inactive
    EXPECT_EQ(underInactive->despawned, 1);
}

TEST_F(PoolObjectTest, ADestroyedObjectIsNotCalledByLaterUnloads) {
    Bullet* b = Spawn<Bullet>("Bullet");
    engine->Destroy(b->gameObject());
    Step();
    engine->scenes.LoadSceneNow("Menu");  // would touch freed memory if the registration outlived it
    EXPECT_EQ(ObjectPool::Instance().SpawnedCount("Bullet"), 0u);
}

}  // namespace
