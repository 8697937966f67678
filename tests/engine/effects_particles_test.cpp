#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/render/effects/particle_effect.hpp"
#include "engine/render/effects/particle_spawner.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/test_support.hpp"

using namespace engine;
using testing_support::EngineTest;

namespace {

class ParticleTest : public EngineTest {
protected:
    // An inactive template object carrying the effect, as scene data keeps it.
    SceneObject* MakeTemplate(const char* name, ParticleSettings s) {
        SceneObject* o = engine->CreateObject(name);
        o->SetActive(false);
        o->AddComponent<ParticleEffect>(s);
        return o;
    }
    static ParticleSettings Straight() {
        ParticleSettings s;
        s.burstCount = 5;
        s.lifetimeMin = s.lifetimeMax = 0.5f;
        s.speedMin = s.speedMax = 2.0f;
        s.coneAngle = 0;
        s.radius = 0;
        s.gravity = 0;
        return s;
    }
    ParticleSpawner& spawner() { return ParticleSpawner::Instance(); }
};

TEST_F(ParticleTest, SpawnerHandsOutInstancesRoundRobinAndEachDeactivatesWhenPlayed) {
    SceneObject* templ = MakeTemplate("Dust", Straight());
    spawner().poolSize = 3;
    SceneObject* got[4];
    for (int i = 0; i < 4; ++i) got[i] = spawner().Spawn(templ, {float(i), 0, 0});
    EXPECT_EQ(spawner().InstanceCount(templ), 3u);
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    EXPECT_EQ(got[3], got[0]);  // wrapped onto the oldest
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(got[i]->activeSelf());
    EXPECT_FALSE(templ->activeSelf());  // the template itself never plays
    EXPECT_FLOAT_EQ(got[0]->transform()->position().x, 3.0f);

    Step(29);  // less than the half second of life
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(got[i]->activeSelf()) << i;
    Step(3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(got[i]->activeSelf()) << i;

    // A played instance is handed out again, playing anew.
    SceneObject* again = spawner().Spawn(templ, {0, 0, 0});
    EXPECT_EQ(again, got[1]);
    Step();
    EXPECT_EQ(again->GetComponent<ParticleEffect>()->Particles().size(), 5u);
}

TEST_F(ParticleTest, WrappingOntoAPlayingInstanceRestartsItAtTheNewPlace) {
    SceneObject* templ = MakeTemplate("Dust", Straight());
    spawner().poolSize = 1;
    SceneObject* a = spawner().Spawn(templ, {0, 0, 0});
    Step(10);
    auto* fx = a->GetComponent<ParticleEffect>();
    ASSERT_FALSE(fx->Particles().empty());
    const float ageBefore = fx->Particles()[0].age;
    EXPECT_GT(ageBefore, 0.1f);
    SceneObject* b = spawner().Spawn(templ, {5, 0, 0});
    EXPECT_EQ(a, b);
    Step();
    ASSERT_EQ(fx->Particles().size(), 5u);
    EXPECT_FLOAT_EQ(fx->Particles()[0].age, 0.0f);
    EXPECT_FLOAT_EQ(fx->Particles()[0].position.x, 5.0f);
}

TEST_F(ParticleTest, BurstLeavesAlongTheRotatedForwardAxisFromWhereTheInstanceWasPlaced) {
    SceneObject* templ = MakeTemplate("Up", Straight());
    // -90 degrees about x turns the forward axis up, as the landing effects are placed.
    SceneObject* inst = spawner().Spawn(templ, {1, 2, 3}, math::Euler(-90, 0, 0));
    Step();  // emitted in this step
    Step(15);  // a quarter second at 2 units per second
    for (const Particle& p : inst->GetComponent<ParticleEffect>()->Particles()) {
        EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
        EXPECT_NEAR(p.position.y, 2.5f, 1e-4f);
        EXPECT_NEAR(p.position.z, 3.0f, 1e-4f);
    }
}

TEST_F(ParticleTest, ColourAndSizeFollowTheLife) {
    ParticleSettings s = Straight();
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    s.sizeMin = s.sizeMax = 0.2f;
    s.endSize = 0.5f;
    SceneObject* inst = spawner().Spawn(MakeTemplate("Fade", s), {0, 0, 0});
    Step();
    Step(15);  // half of the 0.5 s life
    auto* fx = inst->GetComponent<ParticleEffect>();
    ASSERT_FALSE(fx->Particles().empty());
    const Particle& p = fx->Particles()[0];
    EXPECT_NEAR(fx->ColorOf(p).r, 0.5f, 1e-3f);
    EXPECT_NEAR(fx->ColorOf(p).b, 0.5f, 1e-3f);
    EXPECT_NEAR(fx->ColorOf(p).a, 0.5f, 1e-3f);
    EXPECT_NEAR(fx->SizeOf(p), 0.15f, 1e-3f);
}

TEST_F(ParticleTest, EachLiveParticleIsDrawnAsABoxInItsColourAndSize) {
    ParticleSettings s = Straight();
    s.lifetimeMin = 0.2f;  // particles die at different times
    s.startColor = {0, 1, 0, 1};
    s.endColor = {0, 1, 0, 1};
    SceneObject* inst = spawner().Spawn(MakeTemplate("Green", s), {0, 0, 0});
    auto* fx = inst->GetComponent<ParticleEffect>();
    auto visible = [&] {
        std::vector<MeshRenderer*> out;
        for (MeshRenderer* r : inst->GetComponentsInChildren<MeshRenderer>())
            if (r->IsVisible()) out.push_back(r);
        return out;
    };
    for (int frame = 0; frame < 32; ++frame) {
        Step();
        const auto boxes = visible();
        ASSERT_EQ(boxes.size(), fx->Particles().size()) << frame;
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i]->mesh, MeshKind::Box);
            EXPECT_EQ(boxes[i]->sharedMaterial()->color, Color(0, 1, 0, 1));
            EXPECT_NEAR(boxes[i]->transform()->lossyScale().x, fx->SizeOf(fx->Particles()[i]), 1e-5f);
            EXPECT_EQ(boxes[i]->transform()->position(), fx->Particles()[i].position);
        }
    }
    EXPECT_FALSE(inst->activeSelf());
    EXPECT_TRUE(visible().empty());
}

TEST_F(ParticleTest, BoxesOfAScaledAndAnUnscaledEffectShowTheirParticlesSizesAndColours) {
    ParticleSettings s = Straight();
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 1};
    for (const float scale : {1.0f, 2.0f}) {
        SceneObject* parent = engine->CreateObject("Scaled");
        parent->transform()->SetLocalScale(Vector3(scale));
        SceneObject* o = engine->CreateObject("Fx", parent->transform());
        auto* fx = o->AddComponent<ParticleEffect>(s);
        for (int frame = 0; frame < 10; ++frame) {
            Step();
            std::vector<MeshRenderer*> boxes;
            for (MeshRenderer* r : o->GetComponentsInChildren<MeshRenderer>())
                if (r->IsVisible()) boxes.push_back(r);
            ASSERT_EQ(boxes.size(), fx->Particles().size()) << scale << " " << frame;
            for (size_t i = 0; i < boxes.size(); ++i) {
                const Particle& p = fx->Particles()[i];
                EXPECT_NEAR(boxes[i]->transform()->lossyScale().x, fx->SizeOf(p), 1e-5f) << scale << " " << frame;
                EXPECT_EQ(boxes[i]->sharedMaterial()->color, fx->ColorOf(p)) << scale << " " << frame;
            }
        }
        EXPECT_NE(fx->ColorOf(fx->Particles()[0]), s.startColor);  // the colour has moved on
        engine->Destroy(parent);
        Step();
    }
}

TEST_F(ParticleTest, TimeScaleZeroFreezesEffects) {
    ParticleSettings s = Straight();
    s.gravity = 9.81f;
    SceneObject* inst = spawner().Spawn(MakeTemplate("Dust", s), {0, 0, 0});
    Step(5);
    auto* fx = inst->GetComponent<ParticleEffect>();
    const std::vector<Particle> before = fx->Particles();
    engine->time.timeScale = 0;
    Step(600);
    EXPECT_TRUE(inst->activeSelf());
    ASSERT_EQ(fx->Particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(fx->Particles()[i].position, before[i].position);
        EXPECT_EQ(fx->Particles()[i].age, before[i].age);
    }
    engine->time.timeScale = 1;
    Step(40);
    EXPECT_FALSE(inst->activeSelf());
}

TEST_F(ParticleTest, BadTemplatesAndLostTemplates) {
    SceneObject* plain = engine->CreateObject("NoEffect");
    EXPECT_EQ(spawner().Spawn(plain, {0, 0, 0}), nullptr);
    EXPECT_EQ(spawner().Spawn(nullptr, {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoEffect has no particle effect"));

    // A destroyed template takes its instances with it.
    SceneObject* templ = MakeTemplate("Gone", Straight());
    Ref<SceneObject> inst = spawner().Spawn(templ, {0, 0, 0});
    engine->Destroy(templ);
    Step();
    EXPECT_TRUE(inst);
    spawner().Spawn(MakeTemplate("Other", Straight()), {0, 0, 0});
    Step();
    EXPECT_FALSE(inst);
}

TEST_F(ParticleTest, FreeCopyPlaysAndRemovesItself) {
    SceneObject* templ = MakeTemplate("Complete", Straight());
    Ref<SceneObject> copy = ParticleSpawner::Instantiate(templ, {0, 1, 0});
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(spawner().InstanceCount(templ), 0u);
    Step(40);
    EXPECT_FALSE(copy);
}

// Instances made with the scene are handed out as newly made ones would be, and playing them
// makes no object: their boxes are there already.
TEST_F(ParticleTest, PreparedInstancesAreHandedOutInOrderAndPlayWithoutMakingObjects) {
    ParticleSettings s = Straight();
    s.coneAngle = 40;  // random directions, to tell two instances' seeds apart
    SceneObject* templ = MakeTemplate("Spark", s);
    spawner().poolSize = 2;
    spawner().Prepare(templ);
    spawner().Prepare(templ);  // a second call makes no more
    EXPECT_EQ(spawner().InstanceCount(templ), 0u);  // none handed out yet
    Step();
    const size_t objects = engine->ObjectCount();

    // The template's settings as they are at the hand-out hold, not those at the preparation.
    templ->GetComponent<ParticleEffect>()->settings.burstCount = 4;
    SceneObject* a = spawner().Spawn(templ, {0, 0, 0});
    SceneObject* b = spawner().Spawn(templ, {0, 0, 0});
    SceneObject* c = spawner().Spawn(templ, {0, 0, 0});
    EXPECT_EQ(spawner().InstanceCount(templ), 2u);
    EXPECT_NE(a, b);
    EXPECT_EQ(c, a);  // wrapped onto the first
    Step();
    EXPECT_EQ(engine->ObjectCount(), objects);
    const auto& pa = a->GetComponent<ParticleEffect>()->Particles();
    const auto& pb = b->GetComponent<ParticleEffect>()->Particles();
    ASSERT_EQ(pa.size(), 4u);
    ASSERT_EQ(pb.size(), 4u);
    EXPECT_NE(pa[0].velocity, pb[0].velocity);  // each took a seed of its own when it first played
    size_t shown = 0;
    for (Transform* box : b->transform()->children()) shown += box->gameObject()->activeInHierarchy();
    EXPECT_EQ(shown, 4u);

    // A lost one is made anew at the next hand-out; then the round starts again at the first.
    Step(40);
    Ref<SceneObject> lost = b;
    engine->Destroy(b);
    Step();
    EXPECT_FALSE(lost);
    SceneObject* made = spawner().Spawn(templ, {0, 0, 0});
    EXPECT_NE(made, a);
    EXPECT_EQ(engine->ObjectCount(), objects - 5);  // b and its five boxes gone; the new one has none yet
    EXPECT_EQ(spawner().Spawn(templ, {0, 0, 0}), a);
    EXPECT_EQ(spawner().InstanceCount(templ), 2u);
}

}  // namespace
