// Visual effects on their hot path: 200 shatter fragments in flight stepped (motion and their
// box objects), 20 particle effects of 12 particles each stepped, and one block cracked,
// thrown and finished.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/effects/fragment_pool.hpp"
#include "engine/render/effects/mesh_shatter.hpp"
#include "engine/render/effects/particle_effect.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace {

// The fragments are launched once and the same set is stepped in every iteration. One step runs
// before the loop, so anything allocated by that first step stays out of the figure.
void BM_FragmentStep200(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine eng;
    engine::FragmentPool& pool = engine::FragmentPool::Instance();
    auto material = engine::Material::Create({0.6f, 0.4f, 0.2f, 1});
    std::vector<engine::Fragment> fragments(200);
    for (size_t i = 0; i < fragments.size(); ++i) {
        engine::Fragment& f = fragments[i];
        // Spreads the fragments over a 7 by 7 grid that repeats after 49: fragment 50 gets x = 50
        // % 7 = 1 and z = 50 / 7 % 7 = 0, the same spot as fragment 1.
        f.position = {float(i % 7), 1, float(i / 7 % 7)};
        f.velocity = {0.5f, 2, -0.5f};
        f.spinSpeed = 300;
        f.size = {0.3f, 0.3f, 0.3f};
        f.lifetime = 1e9f;  // stays in flight for the whole run
        f.material = material;
    }
    pool.Launch(nullptr, fragments, nullptr);
    pool.Step(1.0f / 60.0f);
    size_t allocs = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount().load();
        pool.Step(1.0f / 60.0f);
        allocs += bench::AllocationCount().load() - before;
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FragmentStep200);

void BM_ParticleStep20x12(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine eng;
    std::vector<engine::ParticleEffect*> effects;
    engine::ParticleSettings s;
    s.burstCount = 12;
    // Equal bounds leave one possible lifetime, long enough that no burst runs out while it is
    // measured.
    s.lifetimeMin = s.lifetimeMax = 1e9f;
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject* o = eng.CreateObject("Effect");
        auto* fx = o->AddComponent<engine::ParticleEffect>(s);
        // The burst is started by hand with Play(). Step(0) then runs the effect once with no time
        // passing, before the loop is timed.
        fx->playOnActivate = false;
        effects.push_back(fx);
        fx->Play();
        fx->Step(0);
    }
    // One iteration steps all 20 effects, so the reported time is for the whole set.
    for (auto _ : state)
        for (auto* fx : effects) fx->Step(1.0f / 60.0f);
}
BENCHMARK(BM_ParticleStep20x12);

void BM_ExplodeBlock(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine eng;
    engine::SceneObject* block = eng.CreateObject("Block");
    block->AddComponent<engine::MeshRenderer>(engine::MeshKind::Box, engine::Material::Create({1, 0, 0, 1}));
    engine::FragmentPool& pool = engine::FragmentPool::Instance();
    for (auto _ : state) {
        // The same object is reused, so it is switched on again before each explosion.
        block->SetActive(true);
        engine::MeshShatter::Explode(block, nullptr);
        // Finishing the fragments here keeps them from piling up across iterations; this step is
        // part of the measured time.
        pool.Step(10.0f);  // its 27 fragments fly and finish
    }
}
BENCHMARK(BM_ExplodeBlock);

}  // namespace
