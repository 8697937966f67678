/*
 * Checks the engine's frame loop and what hangs on it: component hooks, transforms, routines,
 * scene loads, seeded random numbers and input edges. The frame order tests attach Recorder
 * components, whose hooks append to the running fixture's trace through one global pointer, and
 * compare that trace after stepping frames. Much of the behaviour turns on the end of a frame,
 * where destroyed objects are removed and scene loads are applied, so many tests look once before
 * a Step and once after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "support/test_support.hpp"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Points to the trace of the running FrameOrderTest and is null otherwise, so a hook that fires
// outside such a test writes nothing.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Leaves one line per hook, marked with its tag. The tag tells components apart when several share
// the trace.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void OnCreate() override { Trace(tag_ + ".Create"); }
    void OnActivate() override { Trace(tag_ + ".Activate"); }
    void OnDeactivate() override { Trace(tag_ + ".Deactivate"); }
    void OnBegin() override {
        Trace(tag_ + ".Begin");
        // The routine is started here and not in OnActivate, so a component switched off and on
        // again comes back without it, as Begin runs once.
        StartRoutine(Loop());
    }
    void OnTick() override { Trace(tag_ + ".Tick"); }
    void OnLateTick() override { Trace(tag_ + ".Late"); }
    void OnRemove() override { Trace(tag_ + ".Remove"); }

    // Waits before it first writes, so it leaves nothing in the frame it starts in. From then on a
    // frame gives one line between the tick and late passes and one at the very end. The loop has
    // no exit; it ends when its component is deactivated or removed.
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            Trace(tag_ + ".Routine");
            co_await EndOfFrame{};
            Trace(tag_ + ".EndOfFrame");
        }
    }

private:
    std::string tag_;
};

class FrameOrderTest : public EngineTest {
protected:
    FrameOrderTest() { g_trace = &trace; }
    // This body runs before the trace and the base's engine are destroyed. Without it, a hook
    // called while the engine is taken down would write into a vector that no longer exists.
    ~FrameOrderTest() override { g_trace = nullptr; }
    std::vector<std::string> trace;
};

TEST_F(FrameOrderTest, HooksRunInFrameOrderAndDestructionWaitsForTheFrameEnd) {
    SceneObject* o = engine->CreateObject("A");
    o->AddComponent<Recorder>("a");
    // Outside a batch, creation and activation run inside AddComponent itself, before any frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Create", "a.Activate"}));
    trace.clear();

    Step();  // Begin starts the routine; its first wait is tested from the next frame on
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Begin", "a.Tick", "a.Late"}));
    trace.clear();

    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Tick", "a.Routine", "a.Late", "a.EndOfFrame"}));
    trace.clear();

    // Destroy takes the object out of ticking at once but leaves removal to the frame's end, where
    // Deactivate comes before Remove.
    engine->Destroy(o);
    EXPECT_TRUE(trace.empty());  // nothing happens before the end of the frame
    Step();  // its routine still runs in this frame; it is no longer ticked
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Routine", "a.EndOfFrame", "a.Deactivate", "a.Remove"}));
    EXPECT_EQ(engine->ObjectCount(), 0u);
}

TEST_F(FrameOrderTest, ABatchRunsCreationHooksAfterEveryComponentIsAttached) {
    {
        // The hooks are held back until the batch goes out of scope, hence the inner block. They
        // then run component by component, so y is already attached, though not yet created, while
        // x.Create runs.
        Engine::Batch batch(*engine);
        SceneObject* o = engine->CreateObject("B");
        o->AddComponent<Recorder>("x");
        o->AddComponent<Recorder>("y");
        EXPECT_TRUE(trace.empty());
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"x.Create", "x.Activate", "y.Create", "y.Activate"}));
}

TEST_F(FrameOrderTest, DeactivationReachesChildrenAndStopsTheirRoutines) {
    SceneObject* parent = engine->CreateObject("P");
    SceneObject* child = engine->CreateObject("C", parent->transform());
    child->AddComponent<Recorder>("c");
    // The first frame begins the routine and the second lets it run, so there is a live routine to
    // stop.
    Step(2);
    trace.clear();

    // Switching the parent off leaves the child's own flag alone; only its state in the hierarchy
    // changes.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(trace, (std::vector<std::string>{"c.Deactivate"}));
    trace.clear();
    Step(3);
    EXPECT_TRUE(trace.empty());  // no ticks, and the routine is gone

    parent->SetActive(true);
    Step();
    // Begin is not repeated on reactivation, and as Recorder starts its routine there, no Routine
    // line appears.
    EXPECT_EQ(trace, (std::vector<std::string>{"c.Activate", "c.Tick", "c.Late"}));
}

TEST_F(FrameOrderTest, ADisabledComponentIsNotTickedAndAnInactiveObjectIsCreatedOnFirstActivation) {
    SceneObject* o = engine->CreateObject("I");
    // Must come before AddComponent, which would otherwise run the creation hooks at once.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>("i");
    EXPECT_TRUE(trace.empty());
    o->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"i.Create", "i.Activate"}));
    trace.clear();
    // Disabled before its first frame, so the component gets neither Begin nor Tick.
    r->SetEnabled(false);
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"i.Deactivate"}));
}

// A component that declares no frame hooks keeps its creation and activation hooks only; a subclass
// that takes the hooks back is ticked like any other.
class Quiet : public Recorder {
public:
    explicit Quiet(std::string tag, bool ticks) : Recorder(std::move(tag)) {
        // Leaving out the frame hooks also leaves out Begin, as the expected lines for q show.
        SkipFrameHooks();
        if (ticks) UseFrameHooks();
    }
};

// Components with only some of the per-frame hooks: each pass runs those that have its hook.
class LateOnly : public Component {
public:
    explicit LateOnly(std::string tag) : tag_(std::move(tag)) {}
    void OnLateTick() override { Trace(tag_ + ".Late"); }

private:
    std::string tag_;
};
class TickOnly : public Component {
public:
    explicit TickOnly(std::string tag) : tag_(std::move(tag)) {}
    void OnTick() override { Trace(tag_ + ".Tick"); }

private:
    std::string tag_;
};

TEST_F(FrameOrderTest, EachPassRunsItsHooksInCreationOrderAndAWaitingComponentBeginsInItsPlace) {
    SceneObject* waiting = engine->CreateObject("W");
    // The object is switched off first so that w takes the first place in creation order without
    // being created or begun yet.
    waiting->SetActive(false);
    waiting->AddComponent<Recorder>("w");
    engine->CreateObject("L")->AddComponent<LateOnly>("l");
    SceneObject* tickOnly = engine->CreateObject("T");
    tickOnly->AddComponent<TickOnly>("t");
    engine->CreateObject("R")->AddComponent<Recorder>("r");
    Step();
    // Begin runs ahead of the tick pass: r begins before t ticks, although t was made earlier.
    // Within each pass the order is that of creation.
    EXPECT_EQ(trace, (std::vector<std::string>{"r.Create", "r.Activate", "r.Begin", "t.Tick", "r.Tick", "l.Late",
                                               "r.Late"}));
    trace.clear();

    // The first component made begins once its object is active, and from then on comes first.
    waiting->SetActive(true);
    // Drops the Create and Activate lines that SetActive has just caused, leaving only the frame's
    // own.
    trace.clear();
    Step();
    // w began in this frame, so its routine is still in its first wait and leaves no line.
    EXPECT_EQ(trace, (std::vector<std::string>{"w.Begin", "w.Tick", "t.Tick", "r.Tick", "r.Routine", "w.Late", "l.Late",
                                               "r.Late", "r.EndOfFrame"}));
    trace.clear();

    // A destroyed component leaves its passes; the others keep their order.
    engine->Destroy(tickOnly);
    // The destroyed component leaves at the end of this frame; the frame after it is the one to
    // compare.
    Step();
    trace.clear();
    Step();
    // Routines run in the order they were started, r before w, while hooks keep creation order, w
    // before r.
    EXPECT_EQ(trace, (std::vector<std::string>{"w.Tick", "r.Tick", "r.Routine", "w.Routine", "w.Late", "l.Late", "r.Late",
                                               "r.EndOfFrame", "w.EndOfFrame"}));  // routines in the order begun
}

TEST_F(FrameOrderTest, AComponentWithoutFrameHooksIsCreatedButNeverTicked) {
    engine->CreateObject("Q")->AddComponent<Quiet>("q", false);
    engine->CreateObject("T")->AddComponent<Quiet>("t", true);
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"q.Create", "q.Activate", "t.Create", "t.Activate", "t.Begin", "t.Tick",
                                               "t.Late"}));
}

TEST_F(EngineTest, ComponentsAreFoundByTypeOnTheObjectAndItsChildren) {
    struct Base : Component {};
    struct Derived : Base {};
    SceneObject* root = engine->CreateObject("root");
    SceneObject* a = engine->CreateObject("a", root->transform());
    SceneObject* b = engine->CreateObject("b", a->transform());
    auto* d = b->AddComponent<Derived>();
    // GetComponent looks at the object itself and not below it. The search in children also finds
    // a Derived when asked for its Base.
    EXPECT_EQ(root->GetComponent<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), d);
    // The component sits on b, whose own flag stays on; an inactive object in between is enough to
    // hide it unless inactive ones are asked for.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), d);
    EXPECT_EQ(engine->FindObjectOfType<Derived>(), nullptr);
    a->SetActive(true);
    EXPECT_EQ(engine->FindObjectOfType<Derived>(), d);
    // The engine's path starts with the root's name, the transform's path with its child.
    EXPECT_EQ(engine->Find("root/a/b"), b);
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
}

TEST_F(EngineTest, RefsReadEmptyOnceTheTargetIsDestroyed) {
    SceneObject* o = engine->CreateObject("gone");
    Ref<SceneObject> ref(o);
    // A reference to a component must go empty too when the object that carries it is destroyed.
    Ref<Component> cref(o->AddComponent<Component>());
    engine->Destroy(o);
    EXPECT_TRUE(ref);  // still there during the frame
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
}

TEST_F(EngineTest, HookExceptionsAreLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void OnTick() override { throw std::runtime_error("boom"); }
    };
    struct Counter : Component {
        int ticks = 0;
        void OnTick() override { ++ticks; }
    };
    // Made first, so it throws before the counter's turn in both frames; a count of 2 shows that
    // the rest of the pass still ran.
    engine->CreateObject("t")->AddComponent<Thrower>();
    auto* c = engine->CreateObject("c")->AddComponent<Counter>();
    Step(2);
    EXPECT_EQ(c->ticks, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

// ---------------- transforms ----------------
TEST_F(EngineTest, WorldAndLocalTransformsCompose) {
    SceneObject* p = engine->CreateObject("p");
    SceneObject* c = engine->CreateObject("c", p->transform());
    p->transform()->SetPosition({1, 2, 3});
    p->transform()->SetEulerAngles({0, 90, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    c->transform()->SetLocalPosition({0, 0, 1});
    // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), the turn makes it (2, 0, 0), and
    // adding (1, 2, 3) gives (3, 2, 3).
    const Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 3, 1e-5);  // +Z turned by 90 degrees about Y points along +X
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_NEAR(w.z, 3, 1e-5);

    // The setter has to turn a world position into a local one under a moved, turned and scaled
    // parent; reading it back shows that both ways agree.
    c->transform()->SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(c->transform()->position()), 0, 1e-5);

    // Re-parenting keeps the world position unless told otherwise.
    c->transform()->SetPosition({5, 5, 5});
    c->transform()->SetParent(nullptr);
    EXPECT_NEAR(c->transform()->position().x, 5, 1e-4);
    EXPECT_NEAR(c->transform()->localScale().x, 2, 1e-5);  // the parent's scale of 2 is kept
}

// World poses and activity read once are kept: every later change above must still show below.
TEST_F(EngineTest, KeptWorldPosesAndActivityFollowEveryChangeAbove) {
    // Compares by distance, as turns leave small rounding errors.
    auto near = [](const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; };
    Transform* r = engine->CreateObject("r")->transform();
    Transform* a = engine->CreateObject("a", r)->transform();
    Transform* g = engine->CreateObject("g", a)->transform();
    g->SetLocalPosition({1, 0, 0});
    // Reading here matters: it makes the pose a kept one, which the changes to the ancestors must
    // then make stale.
    EXPECT_TRUE(near(g->position(), {1, 0, 0}));
    EXPECT_TRUE(near(g->forward(), {0, 0, 1}));
    r->SetPosition({0, 5, 0});  // the root moves after the grandchild was read
    EXPECT_TRUE(near(g->position(), {1, 5, 0}));
    r->SetLocalEulerAngles({0, 90, 0});  // the root turns: +Z points along +X, +X along -Z
    EXPECT_TRUE(near(g->position(), {0, 5, -1}));
    EXPECT_TRUE(near(g->forward(), {1, 0, 0}));
    // The way back through a's turn: (0, 5, -1) lies (0, 0, -1) from a, which is (1, 0, 0) in its
    // own axes.
    EXPECT_TRUE(near(a->InverseTransformPoint({0, 5, -1}), {1, 0, 0}));
    // Scaling the parent doubles the child's offset, from -1 to -2 along Z.
    a->SetLocalScale({2, 2, 2});
    EXPECT_TRUE(near(g->position(), {0, 5, -2}));
    EXPECT_TRUE(near(g->InverseTransformPoint({0, 5, -2}), {0, 0, 0}));

    // A kept subtree under a parent never read, which then moves.
    Transform* q = engine->CreateObject("q")->transform();
    q->SetPosition({10, 0, 0});
    // Passing false keeps the local position (1, 0, 0), so the world position jumps to x = 11. The
    // forward axis returns to +Z because the old root's turn no longer applies.
    g->SetParent(q, false);
    EXPECT_TRUE(near(g->position(), {11, 0, 0}));
    EXPECT_TRUE(near(g->forward(), {0, 0, 1}));
    q->SetPosition({20, 0, 0});
    EXPECT_TRUE(near(g->position(), {21, 0, 0}));

    SceneObject* go = g->gameObject();
    EXPECT_TRUE(go->activeInHierarchy());
    a->gameObject()->SetActive(false);
    EXPECT_TRUE(go->activeInHierarchy());  // no longer under a
    // Moving under an inactive parent must switch the object off in the hierarchy without a
    // SetActive call on it.
    g->SetParent(a, false);
    EXPECT_FALSE(go->activeInHierarchy());
    r->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EXPECT_FALSE(go->activeInHierarchy());  // the root is still off
    r->gameObject()->SetActive(true);
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(EngineTest, EulerAnglesRoundTripInDegrees) {
    Transform* t = engine->CreateObject("e")->transform();
    // Angles are read back between 0 and 360, so 350 must not return as -10. The X angles stay
    // away from 90 degrees, where different angle triples describe the same turn.
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(350, 45, 5), Vector3(0, 0, 0)}) {
        t->SetEulerAngles(e);
        const Vector3 back = t->eulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-3);
        EXPECT_NEAR(back.y, e.y, 1e-3);
        EXPECT_NEAR(back.z, e.z, 1e-3);
    }
}

TEST_F(EngineTest, LookAtTurnsForwardTowardTheTarget) {
    Transform* t = engine->CreateObject("cam")->transform();
    t->SetPosition({0, 10, -10});
    t->LookAt(Vector3(0, 0, 0));
    const Vector3 f = t->forward();
    // The way to the origin is (0, -10, 10), which normalised is (0, -0.7071, 0.7071). Looking
    // down therefore shows as a positive X angle of 45.
    EXPECT_NEAR(f.y, -0.7071f, 1e-3);
    EXPECT_NEAR(f.z, 0.7071f, 1e-3);
    EXPECT_NEAR(t->eulerAngles().x, 45, 1e-3);
    // The forward axis alone would also allow a camera that is upside down.
    EXPECT_GT(t->up().y, 0);
}

// ---------------- routines ----------------
TEST_F(EngineTest, ScaledWaitsStandStillAtTimeScaleZeroAndRealWaitsGoOn) {
    auto* host = engine->CreateObject("host")->AddComponent<Component>();
    int scaled = 0, real = 0;
    // What the routine needs comes in as parameters, which a coroutine copies into its own frame;
    // lambda captures would stay in the lambda object.
    auto scaledWait = [](int* hit) -> Routine {
        co_await WaitSeconds{0.5f};
        ++*hit;
    };
    auto realWait = [](int* hit) -> Routine {
        co_await WaitRealSeconds{0.5f};
        ++*hit;
    };
    host->StartRoutine(scaledWait(&scaled));
    host->StartRoutine(realWait(&real));
    engine->time.timeScale = 0;
    // 31 frames are just over 0.5 s of real time, while scaled time has not moved, so the scaled
    // wait still needs its full 30 frames.
    Step(31);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    engine->time.timeScale = 1;
    Step(29);
    EXPECT_EQ(scaled, 0);
    Step(1);
    EXPECT_EQ(scaled, 1);  // 30 frames of 1/60 s
}

TEST_F(EngineTest, WaitUntilNestedRoutinesAndCancelHandles) {
    auto* host = engine->CreateObject("host")->AddComponent<Component>();
    bool go = false;
    std::vector<int> steps;
    auto inner = [](std::vector<int>* s) -> Routine {
        s->push_back(2);
        co_await NextFrame{};
        s->push_back(3);
    };
    // The captured inner lives in this lambda and not in the coroutine, so outer must outlast the
    // routine. As a local of the test it does.
    auto outer = [inner](bool* flag, std::vector<int>* s) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        s->push_back(1);
        co_await inner(s);
        s->push_back(4);
    };
    RoutineHandle h = host->StartRoutine(outer(&go, &steps));
    Step(3);
    EXPECT_TRUE(steps.empty());
    go = true;
    Step();
    // The condition turns true, and the nested routine runs up to its first wait within the same
    // frame.
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    Step();
    // The outer routine goes on in the very frame the inner one ends, without losing a frame.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(h.Running());

    int ticks = 0;
    auto forever = [](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame{};
        }
    };
    {
        Subscription sub(engine->scheduler.Start(forever(&ticks)));
        Step(2);
        // Starting runs the routine up to its first wait at once, which gives 1, and two frames
        // add 2.
        EXPECT_EQ(ticks, 3);
    }  // a subscription ends its routine when it goes
    Step(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(EngineTest, StopAllRoutinesStopsOnlyThatComponentsRoutines) {
    SceneObject* o = engine->CreateObject("o");
    auto* a = o->AddComponent<Component>();
    auto* b = o->AddComponent<Component>();
    int na = 0, nb = 0;
    auto count = [](int* n) -> Routine {
        for (;;) {
            // Waiting before counting means that starting adds nothing: the counts equal the
            // frames lived through, 2 for a and 4 for b.
            co_await NextFrame{};
            ++*n;
        }
    };
    a->StartRoutine(count(&na));
    b->StartRoutine(count(&nb));
    Step(2);
    a->StopAllRoutines();
    Step(2);
    EXPECT_EQ(na, 2);
    EXPECT_EQ(nb, 4);
}

TEST_F(EngineTest, ARoutineOnAnInactiveObjectDoesNotStart) {
    auto count = [](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame{};
        }
    };
    // The object itself switched off, or only its parent: neither starts; an active one does.
    const struct {
        const char* name;
        bool selfActive, parentActive, starts;
    } cases[] = {{"self off", false, true, false}, {"parent off", true, false, false}, {"both on", true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An error left by an earlier case would otherwise satisfy or break the check of this one.
        log.Clear();
        SceneObject* parent = engine->CreateObject("parent");
        SceneObject* o = engine->CreateObject(c.name, parent->transform());
        auto* host = o->AddComponent<Component>();
        // The component is attached while its object is still active, so what is tested is
        // starting a routine after the switch-off, not creation on an inactive object.
        o->SetActive(c.selfActive);
        parent->SetActive(c.parentActive);
        int n = 0;
        RoutineHandle h = host->StartRoutine(count(&n));
        Step(2);
        EXPECT_EQ(h.Running(), c.starts);
        // A started routine counts once at the start and once in each of two frames; a refused one
        // must not run even up to its first wait.
        EXPECT_EQ(n, c.starts ? 3 : 0);
        EXPECT_EQ(log.Contains(LogLevel::Error, "is inactive"), !c.starts);
        // The routine holds a pointer to n, which ends with this pass of the loop. Destroying the
        // parent and stepping a frame ends the routine while n still exists.
        engine->Destroy(parent);
        Step();
    }
}

TEST_F(EngineTest, AThrowingRoutineEndsWithAnErrorLine) {
    auto* host = engine->CreateObject("host")->AddComponent<Component>();
    auto bad = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    };
    // The exception comes from the inner routine, so this also shows that the waiting outer one
    // doesn't stay behind: the scheduler's count is 0.
    auto nested = [bad]() -> Routine { co_await bad(); };
    host->StartRoutine(nested());
    Step(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine broke"));
    EXPECT_EQ(engine->scheduler.Count(), 0u);
}

// ---------------- scenes ----------------
TEST_F(EngineTest, SceneLoadsApplyAtFrameEndAndKeptObjectsSurvive) {
    int unloaded = 0;
    std::string unloadedName;
    auto conn = engine->scenes.sceneUnloaded.Subscribe([&](const Scene& s) {
        ++unloaded;
        unloadedName = s.name;
    });
    engine->scenes.Register("One", [](Engine& e) { e.CreateObject("one"); });
    engine->scenes.Register("Two", [](Engine& e) { e.CreateObject("two"); });
    ASSERT_TRUE(engine->scenes.LoadSceneNow("One"));
    // Made after One was loaded, so without the next call it would go when One is unloaded.
    SceneObject* kept = engine->CreateObject("kept");
    engine->DontDestroyOnLoad(kept);

    EXPECT_TRUE(engine->scenes.LoadScene("Two"));
    // LoadScene only puts the load in line; the old scene's objects can be used until the frame
    // ends.
    EXPECT_NE(engine->Find("one"), nullptr);
    Step();
    EXPECT_EQ(engine->Find("one"), nullptr);
    EXPECT_NE(engine->Find("two"), nullptr);
    EXPECT_EQ(engine->Find("kept"), kept);
    // The subscription was there before One was loaded too, so that first load raised no unload
    // event.
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(unloadedName, "One");
    EXPECT_EQ(engine->scenes.GetActiveScene().name, "Two");

    EXPECT_FALSE(engine->scenes.LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

// Counts its removals.
class RemovalCounter : public Component {
public:
    explicit RemovalCounter(int* n) : n_(n) {}
    void OnRemove() override { ++*n_; }

private:
    // Borrowed from the test: the counter must outlive the component, which writes to it on
    // removal.
    int* n_;
};

TEST_F(EngineTest, ObjectsDestroyedInTheFrameOfASceneLoadAreRemovedOnce) {
    engine->scenes.Register("One", [](Engine& e) { e.CreateObject("one"); });
    engine->scenes.Register("Two", [](Engine&) {});
    ASSERT_TRUE(engine->scenes.LoadSceneNow("One"));
    int sceneRemoved = 0, keptRemoved = 0, aliveRemoved = 0, childRemoved = 0;
    engine->Find("one")->AddComponent<RemovalCounter>(&sceneRemoved);
    SceneObject* kept = engine->CreateObject("kept");
    kept->AddComponent<RemovalCounter>(&keptRemoved);
    engine->CreateObject("keptChild", kept->transform())->AddComponent<RemovalCounter>(&childRemoved);
    engine->DontDestroyOnLoad(kept);
    SceneObject* alive = engine->CreateObject("alive");
    alive->AddComponent<RemovalCounter>(&aliveRemoved);
    engine->DontDestroyOnLoad(alive);

    // The scene's own object and a kept one are destroyed in the frame the load is asked for.
    engine->Destroy(engine->Find("one"));
    engine->Destroy(kept);
    ASSERT_TRUE(engine->scenes.LoadScene("Two"));
    // Both the destruction and the scene change want the scene's object gone at the end of this
    // one frame; it must still be removed just once. The kept object shows that being kept does
    // not undo a Destroy, and its child goes along with it.
    Step();
    EXPECT_EQ(sceneRemoved, 1);
    EXPECT_EQ(keptRemoved, 1);
    EXPECT_EQ(childRemoved, 1);
    EXPECT_EQ(aliveRemoved, 0);
    EXPECT_EQ(engine->Find("one"), nullptr);
    EXPECT_EQ(engine->Find("kept"), nullptr);
    EXPECT_EQ(engine->Find("alive"), alive);
    Step();  // nothing is removed a second time
    EXPECT_EQ(sceneRemoved, 1);
    EXPECT_EQ(keptRemoved, 1);
    EXPECT_EQ(childRemoved, 1);
    engine->Destroy(alive);  // before the counters go
    Step();
    EXPECT_EQ(aliveRemoved, 1);
}

TEST_F(EngineTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    engine->scenes.Register("Next", [](Engine& e) { e.CreateObject("next"); });
    auto op = engine->scenes.LoadSceneAsync("Next");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    // More frames don't help: progress stays at 0.9 and the scene isn't built until activation is
    // allowed. One frame is then enough.
    Step(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine->Find("next"), nullptr);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine->Find("next"), nullptr);
    EXPECT_EQ(engine->scenes.LoadSceneAsync("Missing"), nullptr);
}

// ---------------- random and input ----------------
TEST(RandomTest, RangesHonourTheirBoundsAndSeedsRepeat) {
    Random::InitState(9);
    std::vector<int> first;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // Whole numbers leave out the upper bound, so 0 to 3 gives 0, 1 or 2; the float range
        // below is allowed to reach its upper bound.
        const int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        sawLow |= n == 0;
        sawHigh |= n == 2;
        if (i < 10) first.push_back(n);
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    Random::InitState(9);
    for (int i = 0; i < 10; ++i) {
        // The float draw is repeated along with this one. Without it the sequence would be out of
        // step from the second number on.
        EXPECT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)]);
        (void)Random::Range(-1.0f, 1.0f);
    }
}

// Every integer range call takes exactly one draw, whatever its width, so a seeded run does not
// shift when a list holds one element. Seed 9 draws 44556670 first and 1565348188 second.
TEST(RandomTest, EveryIntegerRangeTakesExactlyOneDraw) {
    const struct {
        int a, b, expected;
    } cases[] = {
        {0, 0, 0}, {0, 1, 0}, {5, 2, 5}, {3, 4, 3},   // empty and one-wide ranges give a
        {0, 2, 0}, {0, 3, 1}, {-2, 5, 2}, {10, 17, 14}, {0, 100, 70},
    };
    // The expected values fit a plus the first draw's remainder by the width: for -2..5 the width
    // is 7, 44556670 % 7 = 4, and -2 + 4 = 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        Random::InitState(9);
        EXPECT_EQ(Random::Range(c.a, c.b), c.expected);
        // The next raw draw being the seed's second proves that one draw was used, even where the
        // range is empty or reversed and the result could not depend on it.
        EXPECT_EQ(Random::NextU32(), 1565348188u);
    }
}

TEST_F(EngineTest, KeyAndMouseEdgesLastOneFrame) {
    struct Reader : Component {
        std::vector<std::string> seen;
        void OnTick() override {
            if (Input::GetKeyDown(Key::Back)) seen.push_back("down");
            if (Input::GetKey(Key::Back)) seen.push_back("held");
            if (Input::GetKeyUp(Key::Back)) seen.push_back("up");
            if (Input::GetMouseButtonDown(0)) seen.push_back("mouse");
        }
    };
    auto* r = engine->CreateObject("r")->AddComponent<Reader>();
    Step();
    // Pressed between frames, so the next tick is the first to see it, as both down and held.
    engine->input.PressKey(Key::Back);
    engine->input.PressMouse(0);
    Step();
    Step();
    engine->input.ReleaseKey(Key::Back);
    Step();
    // The mouse button is not released, yet it shows once: the down edge lasts one frame. In the
    // frame of the release the key counts as up and no longer as held.
    EXPECT_EQ(r->seen, (std::vector<std::string>{"down", "held", "mouse", "held", "up"}));
}

}  // namespace
