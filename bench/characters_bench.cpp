// One frame of play: a full board of 147 blocks, 20 enemies hopping and the player jumping about,
// with every capsule move and the animation graphs; heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "alloc_counter.hpp"
#include "content/characters.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/pool/object_pool.hpp"
#include "level/level_controller.hpp"
#include "objects/block_controller.hpp"
#include "objects/enemy_controller.hpp"
#include "objects/player_controller_with_character_controller.hpp"
#include "records/app_game_config.hpp"

namespace {

using morvane::BlockKind;
using morvane::LevelController;
using morvane::MRVGameManager;

void BM_PlayFrame147Blocks20Enemies(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "hoplark-characters-bench";
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    MRVGameManager::fixedRandomSeed = true;
    auto eng = std::make_unique<engine::Engine>();
    auto* manager = eng->CreateObject("GameManager")->AddComponent<MRVGameManager>();
    eng->StepFrames(1);
    engine::Random::InitState(7);
    manager->gameConfig().isSeOn = false;
    LevelController::InitMapData();
    LevelController::currentLevelData = {};
    LevelController::currentLevelData.playerX = 3;
    LevelController::currentLevelData.playerZ = 3;

    auto& pool = engine::ObjectPool::Instance();
    // Rock blocks: a unit box collider around the cell, tagged "Block".
    pool.Register(morvane::BlockController::POOL_CATEGOTY, "BlockRock", [](engine::SceneObject& o) {
        o.tag = "Block";
        o.AddComponent<engine::BoxCollider>();
        o.AddComponent<morvane::BlockController>()->blockKind = BlockKind::BlockRock;
    });
    content::RegisterCharacterItems(pool);
    engine::Transform* stage = eng->CreateObject("Stage")->transform();
    // Rocks never break, so the board stays full however long the benchmark runs.
    for (int x = 0; x < 7; ++x)
        for (int z = 0; z < 7; ++z)
            for (int y = 0; y < 3; ++y) {
                LevelController::blocksMap[x][y][z].SetBlock(BlockKind::BlockRock);
                engine::Transform* t = pool.Spawn("BlockRock", engine::Vector3(x, y, z), engine::Quaternion(1, 0, 0, 0), stage);
                auto* b = t->gameObject()->GetComponent<morvane::BlockController>();
                b->SetTargetPosition({x, y, z});
                b->DontDropBlock();
            }
    manager->AppChangeGameStatus(morvane::AppGameStatus::PLAYING);
    auto* player = pool.Spawn("PlayerCharacter1", {3, 10, 3}, engine::Quaternion(1, 0, 0, 0), stage)
                       ->gameObject()
                       ->GetComponent<morvane::PlayerControllerWithCharacterController>();
    // Twenty enemies of all six types spread over the board, dropped in from above; one that is
    // defeated is replaced as the game's spawner would, outside the timed frame.
    int spawned = 0;
    auto spawnEnemy = [&] {
        const int x = (spawned * 3) % 7, z = (spawned * 5 + 1) % 7;
        engine::Transform* t = pool.Spawn(morvane::ToString(static_cast<morvane::EnemyType>(spawned % 6)),
                                          engine::Vector3(x, 8, z), engine::Quaternion(1, 0, 0, 0), stage);
        t->gameObject()->GetComponent<morvane::EnemyController>()->ApearEnemy(t->position());
        ++spawned;
    };
    auto replenish = [&] {
        while (morvane::EnemyController::GetEnemyCount() < 20) spawnEnemy();
    };
    replenish();
    // The enemies out now, listed again whenever some were replaced (outside the timed frame).
    std::vector<morvane::EnemyController*> out;
    auto listOut = [&] {
        out.clear();
        for (engine::Transform* t : pool.SpawnedInCategory(morvane::EnemyController::POOL_CATEGOTY))
            out.push_back(t->gameObject()->GetComponent<morvane::EnemyController>());
    };
    listOut();
    auto anyDead = [&] {
        for (const morvane::EnemyController* e : out)
            if (e->isDead) return true;
        return false;
    };
    // The player hops round a small square, one jump every half second.
    const engine::Vector3 dirs[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    int frame = 0;
    auto stepFrame = [&] {
        if (frame % 30 == 0) player->Jump(dirs[(frame / 30) % 4]);
        eng->Step(1.0f / 60.0f);
        ++frame;
    };
    for (int i = 0; i < 600; ++i) {
        stepFrame();
        replenish();
    }
    listOut();
    const int warmSpawns = spawned;
    size_t allocs = 0, quietAllocs = 0, quietFrames = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount().load();
        const int defeatedBefore = spawned;
        stepFrame();
        const size_t made = bench::AllocationCount().load() - before;
        allocs += made;
        // A frame in which no enemy was defeated or shattered (the shatter effect makes its pieces).
        if (morvane::EnemyController::GetEnemyCount() == 20 && defeatedBefore == spawned && !anyDead()) {
            quietAllocs += made;
            ++quietFrames;
        }
        if (morvane::EnemyController::GetEnemyCount() < 20) {
            state.PauseTiming();
            replenish();
            listOut();
            state.ResumeTiming();
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / frames);
    state.counters["allocs_per_frame_without_defeat"] =
        benchmark::Counter(quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0.0);
    state.counters["defeated_per_1000_frames"] = benchmark::Counter(1000.0 * (spawned - warmSpawns) / frames);
    engine::ObjectPool::Instance().DespawnAll();
}
BENCHMARK(BM_PlayFrame147Blocks20Enemies)->Unit(benchmark::kMicrosecond);

}  // namespace
