/*
 * Checks the object pool from the outside, by recording the hooks that pooled objects receive and
 * comparing their order with the expected trace. The fixture registers a few items whose factories
 * attach recording components; tests then take objects out, give them back, destroy them or change
 * scenes, and look at both the trace and the pool's counts. Items are looked up by name, while the
 * spawned counts go by category. The pool belongs to the current engine, so an engine must exist
 * before the pool is used. A second group of tests compares take-outs with and without instances
 * prepared in advance, using an engine of its own for each run.
 */
#include "engine/pool/object_pool.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "support/test_support.hpp"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Records every hook with what the object looks like at that moment.
class Probe : public Component, public PoolListener {
public:
    // The trace is borrowed, not owned, and must outlive the component, because hooks may still
    // run while the engine is being torn down.
    Probe(std::vector<std::string>* trace, std::string tag) : trace_(trace), tag_(std::move(tag)) {}
    void OnCreate() override { Add("Create"); }
    void OnActivate() override { Add("Activate"); }
    void OnDeactivate() override { Add("Deactivate"); }
    // The state is copied at the moment of the call. Reading it from the test afterwards would not
    // show whether placing, parenting and activating came before the hook.
    void OnSpawned() override {
        Add("Spawned");
        spawnedPosition = transform()->position();
        spawnedParent = transform()->parent();
        activeAtSpawn = gameObject()->activeInHierarchy();
    }
    void OnDespawned() override {
        Add("Despawned");
        activeAtDespawn = gameObject()->activeInHierarchy();
        // The record is added before this nested call, so a pool that recursed would leave a
        // second "Despawned" entry in the trace.
        if (despawnAgain) ObjectPool::Instance().Despawn(transform());
    }

    Vector3 spawnedPosition{0};
    Transform* spawnedParent = nullptr;
    bool activeAtSpawn = false;
    bool activeAtDespawn = false;
    bool despawnAgain = false;

private:
    void Add(const char* hook) { trace_->push_back(tag_ + "." + hook); }
    std::vector<std::string>* trace_;
    std::string tag_;
};

// Implements no PoolListener, so the pool has to cope with components it cannot notify.
class Plain : public Component {};

class ObjectPoolTest : public EngineTest {
protected:
    ObjectPoolTest() {
        // The base class is constructed first, so its engine already exists when the pool is asked
        // for here.
        ObjectPool& pool = ObjectPool::Instance();
        // An item with a listener on the object, a plain component, and a child with its own listener.
        pool.Register("Enemy", "Robot", [this](SceneObject& o) {
            // Counts factory runs for "Robot" alone; the other items leave it unchanged.
            ++made;
            o.AddComponent<Probe>(&trace, "robot");
            o.AddComponent<Plain>();
            SceneObject* child = engine->CreateObject("Eye", o.transform());
            child->AddComponent<Probe>(&trace, "eye");
        });
        // Sharing "Enemy" with "Robot" lets tests tell a category from an item. "Bullet" is the
        // name of both a category and an item.
        pool.Register("Enemy", "Knight", [this](SceneObject& o) { o.AddComponent<Probe>(&trace, "knight"); });
        pool.Register("Bullet", "Bullet", [this](SceneObject& o) { o.AddComponent<Probe>(&trace, "bullet"); });
    }
    // Members of the derived class are destroyed before those of the base. Without this reset,
    // trace would be gone while the engine still held probes that point to it.
    ~ObjectPoolTest() override { engine.reset(); }  // the probes write into trace until the end
    ObjectPool& pool() { return ObjectPool::Instance(); }

    std::vector<std::string> trace;
    int made = 0;
};

TEST_F(ObjectPoolTest, TakeOutPlacesParentsActivatesThenCallsOnSpawnedOnTheObjectAndItsChildren) {
    SceneObject* stage = engine->CreateObject("Stage");
    stage->transform()->SetPosition({10, 0, 0});

    Transform* t = pool().Spawn("Robot", Vector3(11, 2, 3), math::Euler(0, 90, 0), stage->transform());
    ASSERT_NE(t, nullptr);
    // The robot is created and activated before its child, and both are active before the first
    // "Spawned". A listener may therefore rely on the whole object being ready.
    EXPECT_EQ(trace, (std::vector<std::string>{"robot.Create", "robot.Activate", "eye.Create", "eye.Activate",
                                               "robot.Spawned", "eye.Spawned"}));
    auto* probe = t->gameObject()->GetComponent<Probe>();
    EXPECT_TRUE(probe->activeAtSpawn);
    EXPECT_EQ(probe->spawnedParent, stage->transform());
    EXPECT_NEAR(glm::distance(probe->spawnedPosition, Vector3(11, 2, 3)), 0.0f, 1e-5f);
    // Spawn takes a world position: with the stage at x = 10 and not rotated, world x 11 becomes
    // local x 1.
    EXPECT_NEAR(glm::distance(t->localPosition(), Vector3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_LT(math::Angle(t->rotation(), math::Euler(0, 90, 0)), 0.01f);
    EXPECT_TRUE(pool().IsSpawned(t));
    EXPECT_EQ(pool().SpawnedCount("Enemy"), 1u);

    // No parent: under the pool's root.
    Transform* b = pool().Spawn("Bullet", Vector3(1, 1, 1), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(b->parent(), pool().root());
}

TEST_F(ObjectPoolTest, GiveBackCallsOnDespawnedWhileActiveThenFilesTheObjectUnderTheRoot) {
    // Spawned under a stage rather than the default root, so that the later parent check proves a
    // move.
    Transform* t = pool().Spawn("Robot", Vector3(0), Quaternion(1, 0, 0, 0), engine->CreateObject("Stage")->transform());
    trace.clear();

    EXPECT_TRUE(pool().Despawn(t));
    // Both listeners are told before anything is deactivated, so a parent's or child's hook still
    // sees an active object.
    EXPECT_EQ(trace, (std::vector<std::string>{"robot.Despawned", "eye.Despawned", "robot.Deactivate", "eye.Deactivate"}));
    EXPECT_TRUE(t->gameObject()->GetComponent<Probe>()->activeAtDespawn);
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_EQ(t->parent(), pool().root());
    EXPECT_FALSE(pool().IsSpawned(t));
    EXPECT_EQ(pool().AvailableCount("Robot"), 1u);

    // A second give-back of the same object does nothing.
    trace.clear();
    // The false result tells the caller that the object was not out. Filing it twice would let two
    // later take-outs receive the same instance.
    EXPECT_FALSE(pool().Despawn(t));
    EXPECT_TRUE(trace.empty());

    // The next take-out reuses it: no new instance, no second creation, OnSpawned again.
    Transform* again = pool().Spawn("Robot", Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(again, t);
    EXPECT_EQ(made, 1);
    // There is no "Create" entry: reuse brings activation and "Spawned" again, but not creation.
    // State set up in OnCreate therefore carries over from the previous use.
    EXPECT_EQ(trace, (std::vector<std::string>{"robot.Activate", "eye.Activate", "robot.Spawned", "eye.Spawned"}));
    EXPECT_EQ(pool().AvailableCount("Robot"), 0u);
}

TEST_F(ObjectPoolTest, UnknownItemsAndForeignObjectsAreRefused) {
    EXPECT_EQ(pool().Spawn("Dragon", Vector3(0), Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Dragon"));

    SceneObject* stranger = engine->CreateObject("Stranger");
    EXPECT_FALSE(pool().Despawn(stranger->transform()));
    EXPECT_TRUE(stranger->activeSelf());
    // A different category does not help, since Spawn is given the item's name and nothing else to
    // find it by.
    EXPECT_FALSE(pool().Register("Other", "Robot", [](SceneObject&) {}));  // names are unique
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Robot"));
}

TEST_F(ObjectPoolTest, AnItemWithoutAFactoryIsRefusedAndAFactoryThatThrowsGivesNothing) {
    EXPECT_FALSE(pool().Register("Enemy", "Ghost", nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Ghost' has no factory"));
    EXPECT_FALSE(pool().IsRegistered("Ghost"));

    int calls = 0;
    // The first run throws after a component was added, which leaves a partly built object for the
    // pool to dispose of. Later runs succeed.
    ASSERT_TRUE(pool().Register("Enemy", "Flaky", [&](SceneObject& o) {
        o.AddComponent<Plain>();
        if (++calls == 1) throw std::runtime_error("no mesh");
    }));
    const size_t before = engine->ObjectCount();
    EXPECT_EQ(pool().Spawn("Flaky", Vector3(0), Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the factory of 'Flaky' failed: no mesh"));
    // Destroyed objects may linger until the frame ends, so the count is compared after a step.
    Step();
    EXPECT_EQ(engine->ObjectCount(), before);  // the half-built object is gone
    // The next take-out builds afresh.
    Transform* t = pool().Spawn("Flaky", Vector3(1, 2, 3), Quaternion(1, 0, 0, 0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(t->gameObject()->activeSelf());
}

TEST_F(ObjectPoolTest, ACategoryOrEverythingIsGivenBackAtOnce) {
    Transform* r = pool().Spawn("Robot", Vector3(0), Quaternion(1, 0, 0, 0));
    Transform* k = pool().Spawn("Knight", Vector3(0), Quaternion(1, 0, 0, 0));
    Transform* b = pool().Spawn("Bullet", Vector3(0), Quaternion(1, 0, 0, 0));
    // The result follows the order of the take-outs, robot then knight, and leaves the bullet out.
    EXPECT_EQ(pool().SpawnedInCategory("Enemy"), (std::vector<Transform*>{r, k}));

    pool().DespawnCategory("Enemy");
    EXPECT_FALSE(pool().IsSpawned(r));
    EXPECT_FALSE(pool().IsSpawned(k));
    EXPECT_TRUE(pool().IsSpawned(b));
    EXPECT_EQ(pool().SpawnedCount("Enemy"), 0u);

    // A knight is taken out again so that DespawnAll has objects of two categories to give back.
    pool().Spawn("Knight", Vector3(0), Quaternion(1, 0, 0, 0));
    pool().DespawnAll();
    EXPECT_EQ(pool().SpawnedCount("Enemy"), 0u);
    EXPECT_EQ(pool().SpawnedCount("Bullet"), 0u);
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(ObjectPoolTest, GivingBackFromItsOwnOnDespawnedDoesNotRecurse) {
    Transform* t = pool().Spawn("Knight", Vector3(0), Quaternion(1, 0, 0, 0));
    t->gameObject()->GetComponent<Probe>()->despawnAgain = true;
    trace.clear();
    // The outer call succeeds and the nested one has no effect: one "Despawned" entry and one
    // available knight, not two.
    EXPECT_TRUE(pool().Despawn(t));
    EXPECT_EQ(trace, (std::vector<std::string>{"knight.Despawned", "knight.Deactivate"}));
    EXPECT_EQ(pool().AvailableCount("Knight"), 1u);
}

TEST_F(ObjectPoolTest, TheRootSurvivesSceneLoadsAndObjectsDestroyedWithTheirSceneAreForgotten) {
    engine->scenes.Register("Game", [](Engine& e) { e.CreateObject("Stage"); });
    engine->scenes.Register("Menu", [](Engine&) {});
    engine->scenes.LoadSceneNow("Game");
    Transform* stage = engine->Find("Stage")->transform();

    // Three cases meet the scene change: a robot out under the stage, a bullet out under the root,
    // and a knight that was under the stage but is given back before the load.
    Transform* inScene = pool().Spawn("Robot", Vector3(0), Quaternion(1, 0, 0, 0), stage);
    Transform* kept = pool().Spawn("Bullet", Vector3(0), Quaternion(1, 0, 0, 0));  // under the pool's root
    Transform* parked = pool().Spawn("Knight", Vector3(0), Quaternion(1, 0, 0, 0), stage);
    pool().Despawn(parked);
    // A Ref turns false once its object is destroyed. The raw inScene pointer must not be
    // dereferenced after the load.
    Ref<SceneObject> inSceneRef(inScene->gameObject());
    Transform* root = pool().root();

    engine->scenes.LoadSceneNow("Menu");
    EXPECT_FALSE(inSceneRef);  // gone with its parent
    EXPECT_EQ(pool().root(), root);
    // The robot died with the stage and the knight had been given back, so no enemy counts as out.
    EXPECT_EQ(pool().SpawnedCount("Enemy"), 0u);
    EXPECT_TRUE(pool().IsSpawned(kept));
    EXPECT_EQ(pool().AvailableCount("Knight"), 1u);

    // A new take-out builds a fresh instance; giving everything back touches nothing that is gone.
    const int before = made;
    // The only robot was destroyed while out, so nothing can be reused and the factory runs again.
    Transform* fresh = pool().Spawn("Robot", Vector3(0), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(made, before + 1);
    pool().DespawnAll();
    EXPECT_FALSE(fresh->gameObject()->activeSelf());
    // Runs a full frame after the give-back, so that a leftover reference to a destroyed object
    // has a chance to show.
    Step();
}

TEST_F(ObjectPoolTest, ObjectsDestroyedWhileOutOrWaitingAreForgotten) {
    Transform* out = pool().Spawn("Knight", Vector3(0), Quaternion(1, 0, 0, 0));
    Transform* waiting = pool().Spawn("Bullet", Vector3(0), Quaternion(1, 0, 0, 0));
    pool().Despawn(waiting);
    // Destruction is completed by the Step below. Until then both pointers can still be used,
    // which is what allows the Despawn call on a dying object.
    engine->Destroy(out->gameObject());
    engine->Destroy(waiting->gameObject());
    EXPECT_FALSE(pool().Despawn(out));  // dying this frame: not called again
    Step();
    EXPECT_EQ(pool().SpawnedCount("Enemy"), 0u);
    EXPECT_EQ(pool().AvailableCount("Bullet"), 0u);
    // The bullet that was waiting is gone, so this must build a new one rather than hand out the
    // dead instance.
    EXPECT_NE(pool().Spawn("Bullet", Vector3(0), Quaternion(1, 0, 0, 0)), nullptr);
}

TEST_F(ObjectPoolTest, ATakeOutWhileASceneIsBeingBuiltCreatesTheObjectBeforeOnSpawned) {
    engine->scenes.Register("Board", [](Engine& e) {
        SceneObject* stage = e.CreateObject("Stage");
        // Spawn runs inside the scene's builder, before the load has finished. The hooks must
        // still come in the usual order, with creation ahead of "Spawned".
        ObjectPool::Instance().Spawn("Knight", Vector3(0), Quaternion(1, 0, 0, 0), stage->transform());
    });
    engine->scenes.LoadSceneNow("Board");
    EXPECT_EQ(trace, (std::vector<std::string>{"knight.Create", "knight.Activate", "knight.Spawned"}));
}

// Ticks under its name, for the order of the frame loop.
class Ticker : public Component {
public:
    Ticker(std::vector<std::string>* trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void OnTick() override { trace_->push_back(name_); }

private:
    std::vector<std::string>* trace_;
    std::string name_;
};

// What a game sees of a take-out when instances were made ahead of need, and when not: the ticks
// of one frame in order, the tagged objects in the object list's order, and the instance's place
// among the pool root's children. Preparing must change none of them.
struct TakeOutSeen {
    std::vector<std::string> ticks;
    std::vector<std::string> tagged;
    bool lastUnderRoot = false;
    int made = 0;
    // The defaulted comparison covers every field, including made, which is why the test below
    // evens out made before comparing.
    bool operator==(const TakeOutSeen&) const = default;
};

// Each call builds its own engine and thus its own pool, so the runs being compared share no
// state.
TakeOutSeen TakeOutWithPrepared(size_t prepared) {
    Engine engine;
    TakeOutSeen seen;
    ObjectPool& pool = ObjectPool::Instance();
    // "switch" is added to the lamp after its child has received "bulb". The expected tick order
    // lamp, bulb, switch follows the order in which components were added, not their grouping by
    // object.
    pool.Register("Props", "Lamp", [&](SceneObject& o) {
        ++seen.made;
        o.tag = "Lit";
        o.AddComponent<Ticker>(&seen.ticks, "lamp");
        SceneObject* bulb = engine.CreateObject("Bulb", o.transform());
        bulb->tag = "Lit";
        bulb->AddComponent<Ticker>(&seen.ticks, "bulb");
        o.AddComponent<Ticker>(&seen.ticks, "switch");
    });
    pool.Register("Props", "Spark", [](SceneObject&) {});
    EXPECT_EQ(pool.Prepare("Lamp", prepared), prepared);
    SceneObject* before = engine.CreateObject("Torch");
    before->tag = "Lit";
    before->AddComponent<Ticker>(&seen.ticks, "torch");
    // The spark is parked under the root after the lamps were prepared. A prepared lamp that kept
    // its old place among the children would then not be the last child after its take-out.
    pool.Despawn(pool.Spawn("Spark", Vector3(0), Quaternion(1, 0, 0, 0)));  // last under the root now
    engine.StepFrames(1);
    EXPECT_EQ(seen.ticks, std::vector<std::string>{"torch"});  // prepared instances stay out of the loop

    seen.ticks.clear();
    Transform* lamp = pool.Spawn("Lamp", Vector3(0), Quaternion(1, 0, 0, 0));
    // Created after the take-out, so its tick must follow the lamp's. The torch, created before
    // the take-out but after the preparing, must tick ahead of the lamp.
    engine.CreateObject("Candle")->AddComponent<Ticker>(&seen.ticks, "candle");
    engine.StepFrames(1);
    for (SceneObject* o : engine.FindAllWithTag("Lit")) seen.tagged.push_back(o->name);
    seen.lastUnderRoot = pool.root()->children().back() == lamp;
    // A take-out uses up one prepared instance: 3 leaves 2 and 1 leaves 0. The condition keeps the
    // unsigned subtraction from wrapping when none was prepared.
    EXPECT_EQ(pool.PreparedCount("Lamp"), prepared > 0 ? prepared - 1 : 0);
    return seen;
}

TEST(ObjectPoolPrepareTest, APreparedInstanceIsTakenOutWhereANewOneWouldBe) {
    const TakeOutSeen fresh = TakeOutWithPrepared(0);
    EXPECT_EQ(fresh.ticks, (std::vector<std::string>{"torch", "lamp", "bulb", "switch", "candle"}));
    EXPECT_EQ(fresh.tagged, (std::vector<std::string>{"Torch", "Lamp", "Bulb"}));
    EXPECT_TRUE(fresh.lastUnderRoot);
    EXPECT_EQ(fresh.made, 1);
    // 1 covers using up the last prepared instance, 3 covers a take-out that leaves two behind.
    for (const size_t prepared : {1u, 3u}) {
        SCOPED_TRACE(prepared);
        TakeOutSeen seen = TakeOutWithPrepared(prepared);
        EXPECT_EQ(seen.made, static_cast<int>(prepared));
        // The number of factory runs is the one permitted difference, for example 3 against 1. It
        // was checked above and is evened out so that the remaining fields can be compared as a
        // whole.
        seen.made = fresh.made;
        EXPECT_EQ(seen, fresh);
    }
}

TEST_F(ObjectPoolTest, PreparingCountsEveryInstanceAndAPreparedOneDestroyedUnusedIsForgotten) {
    EXPECT_EQ(pool().Prepare("Dragon", 2), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown item 'Dragon'"));

    pool().Register("Props", "Beacon", [this](SceneObject& o) { o.AddComponent<Ticker>(&trace, "beacon"); });
    Transform* out = pool().Spawn("Beacon", Vector3(0), Quaternion(1, 0, 0, 0));
    // The argument is a target for the total, not a number to add: one is out, so 3 asks for two
    // more. The repeated call finds 1 + 2 = 3 and makes none.
    EXPECT_EQ(pool().Prepare("Beacon", 3), 2u);  // the one out counts
    EXPECT_EQ(pool().Prepare("Beacon", 3), 0u);
    EXPECT_EQ(pool().PreparedCount("Beacon"), 2u);
    // Prepared instances are counted apart from available ones, which have been out and were given
    // back.
    EXPECT_EQ(pool().AvailableCount("Beacon"), 0u);

    // The newest prepared instance is the pool root's last child. Destroyed unused, it leaves
    // nothing in the frame loop; the next take-outs use the other prepared one, then a new one.
    engine->Destroy(pool().root()->children().back()->gameObject());
    Step();
    EXPECT_EQ(pool().PreparedCount("Beacon"), 1u);
    Transform* second = pool().Spawn("Beacon", Vector3(0), Quaternion(1, 0, 0, 0));
    Transform* third = pool().Spawn("Beacon", Vector3(0), Quaternion(1, 0, 0, 0));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(second, third);
    EXPECT_EQ(pool().PreparedCount("Beacon"), 0u);
    trace.clear();
    // With the first beacon given back, the second and third tick once each. A third entry would
    // mean that a given-back or destroyed instance is still in the loop.
    pool().Despawn(out);
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"beacon", "beacon"}));
}

TEST(ObjectPoolEngineTest, EachEngineHasItsOwnPool) {
    auto first = std::make_unique<Engine>();
    ObjectPool::Instance().Register("A", "Item", [](SceneObject&) {});
    EXPECT_TRUE(ObjectPool::Instance().IsRegistered("Item"));
    // The first engine is gone before the second is built, so Instance() can refer to the new
    // engine's pool, where the earlier registration must not appear.
    first.reset();
    Engine second;
    EXPECT_FALSE(ObjectPool::Instance().IsRegistered("Item"));
}

}  // namespace
