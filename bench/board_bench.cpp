// The board: one frame of a full board of blocks at rest with bullets flying over it, and one capsule
// move of a character standing on a full board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "alloc_counter.hpp"
#include "content/play_objects.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/pool/object_pool.hpp"
#include "level/level_controller.hpp"
#include "objects/block_controller.hpp"
#include "objects/bullet_controller.hpp"

namespace {

using morvane::BlockController;
using morvane::BlockKind;
using morvane::LevelController;

// An engine with a started manager and the play objects in the pool.
std::unique_ptr<engine::Engine> Prepare() {
    engine::Log::SetStderrEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "hoplark-board-bench";
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    morvane::MRVGameManager::fixedRandomSeed = true;
    auto eng = std::make_unique<engine::Engine>();
    eng->CreateObject("GameManager")->AddComponent<morvane::MRVGameManager>();
    engine::Random::InitState(7);
    content::RegisterPlayObjectItems(engine::ObjectPool::Instance());
    return eng;
}

// Fills all 7 x 3 x 7 cells with blocks set down in place (no cannon: it would fire into the board).
void FillBoard(engine::Engine& eng) {
    const BlockKind kinds[] = {BlockKind::BlockGround, BlockKind::BlockGroundGrass, BlockKind::BlockIce,
                               BlockKind::BlockWood,   BlockKind::BlockConcrete,    BlockKind::BlockSnow2,
                               BlockKind::BlockSand,   BlockKind::BlockRock,        BlockKind::BlockMagma};
    LevelController::InitMapData();
    LevelController::dropBlockCount = 0;
    engine::Transform* stage = eng.CreateObject("Stage")->transform();
    int i = 0;
    for (int x = 0; x < LevelController::BOARD_SIZE_X; ++x)
        for (int y = 0; y < LevelController::BOARD_SIZE_HIGH; ++y)
            for (int z = 0; z < LevelController::BOARD_SIZE_Z; ++z) {
                const BlockKind kind = kinds[i++ % 9];
                LevelController::blocksMap[x][y][z].SetBlock(kind);
                engine::Transform* t = engine::ObjectPool::Instance().Spawn(
                    morvane::ToString(kind), engine::Vector3(x, y, z), engine::Quaternion(1, 0, 0, 0), stage);
                auto* b = t->gameObject()->GetComponent<BlockController>();
                b->SetTargetPosition({x, y, z});
                b->DontDropBlock();
            }
}

void ReportAllocs(benchmark::State& state, size_t allocs) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

void BM_BoardFrame_147BlocksAtRest_4Bullets(benchmark::State& state) {
    const auto eng = Prepare();
    FillBoard(*eng);
    // Four bullets fly over the top layer, across the board and beyond; each is sent back to the
    // left before it reaches the right bound.
    std::vector<engine::Transform*> bullets;
    for (int i = 0; i < 4; ++i) {
        engine::Transform* t = engine::ObjectPool::Instance().Spawn(
            BlockController::POOL_BULLET, engine::Vector3(-6.0f + 4.5f * i, 3.5f, 1.0f + 1.5f * i), engine::Quaternion(1, 0, 0, 0));
        t->gameObject()->GetComponent<morvane::BulletController>()->direction = {1, 0, 0};
        bullets.push_back(t);
    }
    auto wrap = [&bullets] {
        for (engine::Transform* b : bullets)
            if (b->position().x > 13.0f) {
                b->SetPosition({-6.0f, 3.5f, b->position().z});
                b->gameObject()->GetComponent<engine::CapsuleMover>()->SyncTransform();
            }
    };
    // Warm: every list has its capacity and every cell along the bullets' rows exists.
    for (int i = 0; i < 600; ++i) {
        wrap();
        eng->StepFrames(1);
    }
    size_t allocs = 0;
    for (auto _ : state) {
        wrap();
        const size_t before = bench::AllocationCount().load();
        eng->StepFrames(1);
        allocs += bench::AllocationCount().load() - before;
    }
    ReportAllocs(state, allocs);
    if (engine::ObjectPool::Instance().SpawnedCount(BlockController::POOL_BULLET) != 4)
        state.SkipWithError("a bullet left the frame");
}
BENCHMARK(BM_BoardFrame_147BlocksAtRest_4Bullets);

void BM_CapsuleMoveOnFullBoard(benchmark::State& state) {
    const auto eng = Prepare();
    FillBoard(*eng);
    // A character standing on the top layer, walking to and fro between two cells.
    engine::SceneObject* hero = eng->CreateObject("Hero");
    hero->tag = "Player";
    hero->transform()->SetPosition({3.0f, 2.5f, 3.0f});
    auto* mover = hero->AddComponent<engine::CapsuleMover>();
    eng->StepFrames(1);
    const engine::Vector3 step(4.0f / 60.0f, -0.2f / 60.0f, 0.0f);
    int frame = 0;
    size_t allocs = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount().load();
        const int flags = mover->Move((frame++ / 15) % 2 == 0 ? step : engine::Vector3(-step.x, step.y, 0));
        allocs += bench::AllocationCount().load() - before;
        benchmark::DoNotOptimize(flags);
    }
    state.counters["allocs_per_move"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    if (!mover->isGrounded()) state.SkipWithError("the character fell off the board");
}
BENCHMARK(BM_CapsuleMoveOnFullBoard);

}  // namespace
