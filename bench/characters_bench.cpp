// One frame of play: a full board of 147 blocks, 20 enemies hopping and the player jumping about,
// with every capsule move and the animation graphs; heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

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
    for (int i = 0; i < 20; ++i) {
        const int x = (i * 3) % 7, z = (i * 5 + 1) % 7;
        engine::Transform* t = pool.Spawn(morvane::ToString(static_cast<morvane::EnemyType>(i % 6)),
                                          engine::Vector3(x, 8, z), engine::Quaternion(1, 0, 0, 0), stage);
        t->gameObject()->GetComponent<morvane::EnemyController>()->ApearEnemy(t->position());
    }
    // The player hops round a small square, one jump every half second.
    const engine::Vector3 dirs[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    int frame = 0;
    auto stepFrame = [&] {
        if (frame % 30 == 0) player->Jump(dirs[(frame / 30) % 4]);
        eng->Step(1.0f / 60.0f);
        ++frame;
    };
    for (int i = 0; i < 240; ++i) stepFrame();
    size_t allocs = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount().load();
        stepFrame();
        allocs += bench::AllocationCount().load() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["enemies"] = static_cast<double>(morvane::EnemyController::GetEnemyCount());
    engine::ObjectPool::Instance().DespawnAll();
}
BENCHMARK(BM_PlayFrame147Blocks20Enemies)->Unit(benchmark::kMicrosecond);

}  // namespace
