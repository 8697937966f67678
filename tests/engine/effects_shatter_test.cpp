/*
 * Cuts box meshes into fragments, steps the engine and checks what is reported, shown and left
 * behind. The tests share one pattern: a recording callback goes into a pre-crack or an explosion,
 * the clock is stepped, and the collected states are compared as an ordered list. Reports arrive
 * during a later step, not inside the call that asks for them, so each check on them needs a step
 * first. Fragments from different objects fly in one shared pool, whose live count and contents
 * the tests read directly.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/effects/fragment_pool.hpp"
#include "engine/render/effects/mesh_shatter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/test_support.hpp"

using namespace engine;
using testing_support::EngineTest;

namespace {

using Calls = std::vector<std::pair<ShatterState, float>>;

class ShatterTest : public EngineTest {
protected:
    SceneObject* MakeBlock(Color c = {0.8f, 0.4f, 0.1f, 1}) {
        SceneObject* o = engine->CreateObject("Block");
        o->transform()->SetPosition({2, 0, 3});
        o->AddComponent<MeshRenderer>(MeshKind::Box, Material::Create(c));
        return o;
    }
    // The callback receives time first and state second, but the pair is stored as state, then
    // time. It captures the fixture, so it must not be called after the test ends.
    ShatterCallback Record() {
        return [this](float t, ShatterState s) { calls.emplace_back(s, t); };
    }
    // Drops the times, so that a test can compare the whole order of reports in one check.
    std::vector<ShatterState> States() const {
        std::vector<ShatterState> out;
        for (auto& c : calls) out.push_back(c.first);
        return out;
    }
    Calls calls;
};

// The numbers don't follow the order of reporting: Cracked is 2, yet it is reported before
// Started, which is 0.
TEST_F(ShatterTest, StateValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(ShatterState::Started), 0);
    EXPECT_EQ(static_cast<int>(ShatterState::Finished), 1);
    EXPECT_EQ(static_cast<int>(ShatterState::Cracked), 2);
}

TEST_F(ShatterTest, PreCrackThenExplodeCrackedReportsCrackedStartedFinishedInOrder) {
    SceneObject* block = MakeBlock();
    EXPECT_FALSE(MeshShatter::IsCracked(block));
    MeshShatter::PreCrack(block, Record());
    EXPECT_TRUE(MeshShatter::IsCracked(block));
    EXPECT_TRUE(calls.empty());  // never from inside the call
    EXPECT_TRUE(block->activeSelf());  // a pre-crack shows nothing
    Step();
    EXPECT_EQ(States(), std::vector<ShatterState>{ShatterState::Cracked});

    // Steps run at 60 to the second, so 9 / 60 = 0.15 s.
    Step(9);  // the block's 0.15 s wait
    MeshShatter::ExplodeCracked(block, Record());
    EXPECT_FALSE(block->activeSelf());  // hidden while its fragments fly
    EXPECT_FALSE(MeshShatter::IsCracked(block));  // the pieces are used up
    EXPECT_EQ(calls.size(), 1u);
    Step();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, ShatterState::Started);
    EXPECT_FLOAT_EQ(calls[1].second, 0.0f);

    // 27 box fragments in the block's colour.
    FragmentPool& pool = FragmentPool::Instance();
    // Three slices along each axis give 3 x 3 x 3 = 27 pieces.
    EXPECT_EQ(pool.LiveFragments(), 27u);
    // The list also holds slots that are not in flight, hence the check on alive.
    for (const Fragment& f : pool.Fragments())
        if (f.alive) {
            ASSERT_TRUE(f.material);
            EXPECT_EQ(f.material->color, Color(0.8f, 0.4f, 0.1f, 1));
        }

    // Each flying fragment is a visible box.
    size_t boxes = 0;
    for (MeshRenderer* r : pool.gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_EQ(r->sharedMaterial()->color, Color(0.8f, 0.4f, 0.1f, 1));
        boxes += r->IsVisible();
    }
    EXPECT_EQ(boxes, 27u);

    const float longest = MeshShatter().settings.lifetimeMax;
    // The cast drops any part of a step and the two extra steps make up for it: 0.99 s would give
    // 59.4, cut to 59, then 61 steps.
    Step(static_cast<int>(longest * 60) + 2);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].first, ShatterState::Finished);
    // The slack of 0.02 s is a little over one step (1/60 s, about 0.0167), as the finish is only
    // noticed on a step.
    EXPECT_GT(calls[2].second, MeshShatter().settings.lifetimeMin - 0.02f);
    EXPECT_LE(calls[2].second, longest + 0.02f);
    EXPECT_EQ(pool.LiveFragments(), 0u);
    EXPECT_TRUE(pool.gameObject()->GetComponentsInChildren<MeshRenderer>().empty());
    EXPECT_FALSE(block->activeSelf());  // the owner shows it again
}

TEST_F(ShatterTest, ExplodeWholeReportsStartedThenFinishedWithoutCracked) {
    SceneObject* block = MakeBlock();
    MeshShatter::Explode(block, Record());
    EXPECT_FALSE(block->activeSelf());
    Step(90);
    EXPECT_EQ(States(), (std::vector<ShatterState>{ShatterState::Started, ShatterState::Finished}));
}

TEST_F(ShatterTest, ExplodingFromTheCrackedCallbackWorks) {
    // A defeated character explodes its pieces as soon as it hears it is cracked.
    SceneObject* body = MakeBlock();
    ShatterCallback cb;
    // Declared first and assigned afterwards, so that the lambda can pass itself on by reference.
    // Both cb and body must therefore outlive the steps below.
    cb = [&](float t, ShatterState s) {
        calls.emplace_back(s, t);
        if (s == ShatterState::Cracked) MeshShatter::ExplodeCracked(body, cb);
    };
    MeshShatter::PreCrack(body, cb);
    Step(90);
    EXPECT_EQ(States(),
              (std::vector<ShatterState>{ShatterState::Cracked, ShatterState::Started, ShatterState::Finished}));
}

TEST_F(ShatterTest, ManyMeshesAreCutInFewerSlices) {
    SceneObject* root = engine->CreateObject("Character");
    for (int i = 0; i < 3; ++i) {
        SceneObject* part = engine->CreateObject("Part", root->transform());
        part->transform()->SetLocalPosition({0, float(i), 0});
        // Blue becomes 0, 0.5 and 1, which marks each piece with its part. 0.5 is exact in a
        // float, so the loop below can pick the middle part with ==.
        part->AddComponent<MeshRenderer>(MeshKind::Box, Material::Create(Color(0, 0, float(i) / 2)));
    }
    SceneObject* hidden = engine->CreateObject("Hidden", root->transform());
    hidden->AddComponent<MeshRenderer>(MeshKind::Box);
    hidden->SetActive(false);  // not visible: no pieces
    MeshShatter::PreCrack(root, nullptr);
    auto* shatter = root->GetComponent<MeshShatter>();
    ASSERT_NE(shatter, nullptr);
    // Two slices per axis give 8 pieces a mesh, 24 in all; the hidden mesh adds none.
    EXPECT_EQ(shatter->Pieces().size(), 3u * 8u);  // 3 x 27 would pass the 64 budget
    // Pieces stay inside their mesh: the middle part's pieces sit between y 0.5 and 1.5.
    for (const ShatterPiece& p : shatter->Pieces())
        if (p.material->color.b == 0.5f) {
            // The middle unit box is centred on y = 1. Halves of 0.5 put its piece centres at 0.75
            // and 1.25.
            EXPECT_GT(p.localPosition.y, 0.5f);
            EXPECT_LT(p.localPosition.y, 1.5f);
            EXPECT_FLOAT_EQ(p.localSize.x, 0.5f);
        }
}

TEST_F(ShatterTest, TimeScaleZeroFreezesFragmentsAndTheFinish) {
    SceneObject* block = MakeBlock();
    MeshShatter::Explode(block, Record());
    Step(3);
    FragmentPool& pool = FragmentPool::Instance();
    // A copy, not a reference, since the pool's own list would change along with what it is
    // compared to.
    std::vector<Fragment> before = pool.Fragments();
    engine->time.timeScale = 0;
    // Ten seconds of steps, far beyond the 90 that are enough for a finish once time runs again.
    Step(600);
    EXPECT_EQ(States(), std::vector<ShatterState>{ShatterState::Started});
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(pool.Fragments()[i].position, before[i].position);
        EXPECT_EQ(pool.Fragments()[i].age, before[i].age);
    }
    engine->time.timeScale = 1;
    Step(90);
    EXPECT_EQ(States(), (std::vector<ShatterState>{ShatterState::Started, ShatterState::Finished}));
}

TEST_F(ShatterTest, FullPoolTakesTheOldestFragmentsAndEveryExplosionStillFinishes) {
    // The small pool has to exist before the first explosion, so that Instance() finds this one;
    // the assertion below confirms it.
    SceneObject* holder = engine->CreateObject("ShatterFragments");
    holder->AddComponent<FragmentPool>(10);
    ASSERT_EQ(FragmentPool::Instance().Capacity(), 10u);
    MeshShatter::Explode(MakeBlock(), Record());
    MeshShatter::Explode(MakeBlock(), Record());
    Step();
    EXPECT_EQ(FragmentPool::Instance().LiveFragments(), 10u);
    Step(90);
    // Two blocks want 54 fragments but share 10 slots, so an explosion must finish even when its
    // fragments were taken over by another.
    EXPECT_EQ(States(), (std::vector<ShatterState>{ShatterState::Started, ShatterState::Started,
                                                   ShatterState::Finished, ShatterState::Finished}));
    EXPECT_EQ(FragmentPool::Instance().LiveFragments(), 0u);
}

TEST_F(ShatterTest, DestroyedObjectGetsNoCallback) {
    SceneObject* block = MakeBlock();
    MeshShatter::Explode(block, Record());
    Step();
    // Destroyed after Started was reported but before the fragments ran out, so only the Finished
    // report is left to be dropped.
    engine->Destroy(block);
    Step(90);
    EXPECT_EQ(States(), std::vector<ShatterState>{ShatterState::Started});
}

}  // namespace
