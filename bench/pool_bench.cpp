// The object pool: take out and give back one warm object (a listener on it and on one child).
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/pool/object_pool.hpp"

namespace {

// Keeps a count of each callback, so both listener calls do a small write of their own instead of
// being empty.
class Pooled : public engine::Component, public engine::PoolListener {
public:
    void OnSpawned() override { ++spawned; }
    void OnDespawned() override { ++despawned; }
    int spawned = 0;
    int despawned = 0;
};

void BM_PoolSpawnAndGiveBack(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine eng;
    engine::ObjectPool& pool = engine::ObjectPool::Instance();
    // The builder holds eng by reference, so it must not be called once this function has returned
    // and eng is gone.
    pool.Register("Bench", "Bullet", [&eng](engine::SceneObject& o) {
        o.AddComponent<Pooled>();
        eng.CreateObject("Child", o.transform())->AddComponent<Pooled>();
    });
    engine::SceneObject* stage = eng.CreateObject("Stage");
    // Warm: the instance exists and every list has its capacity.
    for (int i = 0; i < 3; ++i)
        pool.Despawn(pool.Spawn("Bullet", engine::Vector3(1, 2, 3), engine::Quaternion(1, 0, 0, 0), stage->transform()));
    size_t allocs = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount().load();
        // Pose, key and parent are the same as in the warm-up rounds, so a measured round asks the
        // pool for nothing new.
        engine::Transform* t = pool.Spawn("Bullet", engine::Vector3(1, 2, 3), engine::Quaternion(1, 0, 0, 0), stage->transform());
        pool.Despawn(t);
        // The count is read again before DoNotOptimize, so only the spawn and the despawn lie
        // between the two readings.
        allocs += bench::AllocationCount().load() - before;
        benchmark::DoNotOptimize(t);
    }
    // Both sides are cast to double because the average may be below one: 500 allocations over
    // 1000 iterations show as 0.5, where integer division would give 0.
    state.counters["allocs_per_iteration"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PoolSpawnAndGiveBack);

}  // namespace
