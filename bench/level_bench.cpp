// The level model: loading the shipped tables, level set-up, new blocks and board queries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "alloc_counter.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"
#include "engine/core/random.hpp"
#include "level/level_controller.hpp"

namespace {

using morvane::AppGameMode;
using morvane::LevelController;
using morvane::LevelType;
using morvane::MRVGameManagerTables;

using morvane::MRVGameManager;

// An engine with a started manager (it loads the shipped tables) for one benchmark; its records
// live in a scratch folder. The manager goes with the engine, so the next benchmark's manager is
// the only one.
std::unique_ptr<engine::Engine> Prepare() {
    engine::Log::SetStderrEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "hoplark-level-bench";
    std::filesystem::create_directories(dir);
    // Has to come before the manager is created, since the manager's records go to this path. The
    // folder is not removed, so a later run finds it again.
    engine::Application::SetPersistentDataPath(dir.string());
    MRVGameManager::fixedRandomSeed = true;
    auto eng = std::make_unique<engine::Engine>();
    eng->CreateObject("GameManager")->AddComponent<MRVGameManager>();
    // Seeded after the manager is added and right before the shuffle, so random numbers drawn
    // while adding it do not move the starting point of the sequence.
    engine::Random::InitState(7);
    LevelController::ShuffleArcadeLevel();
    // The caller must keep this pointer for the whole benchmark, even if it never reads it: the
    // manager reached through MRVGameManager::Instance() lives in this engine.
    return eng;
}

// Needs a live manager, so Prepare() comes first. It only selects the mode and level; the board is
// built by the InitLevel() call that follows.
void SetRun(AppGameMode mode, int level) {
    MRVGameManager::gameMode = mode;
    MRVGameManager::Instance()->gameScore().level = level;
}

// Call it after the timing loop: the total is divided by the iterations, so 5 allocations in 1000
// passes read as 0.005.
void ReportAllocs(benchmark::State& state, size_t allocs) {
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

void BM_LoadLevelTables(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) benchmark::DoNotOptimize(MRVGameManagerTables::LoadLevelTables());
}
BENCHMARK(BM_LoadLevelTables)->Unit(benchmark::kMillisecond);

// Cycles through the rows of a mode (only the rows of one theme when theme >= 0).
void RunInitLevel(benchmark::State& state, AppGameMode mode, int theme) {
    const auto eng = Prepare();
    // Every mode but CHALLENGE takes the arcade rows. For TUTORIAL the list made from them is
    // replaced below by level 1 alone.
    const auto& rows =
        mode == AppGameMode::CHALLENGE ? MRVGameManagerTables::LevelDataList() : MRVGameManagerTables::ArcadeLevelDataList();
    std::vector<int> levels;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (theme >= 0 && rows[i].thema != theme) continue;
        if (mode == AppGameMode::ARCADE && i == 0) continue;
        // These are values for gameScore().level: a challenge row carries its own level number,
        // while an arcade row is addressed by its index.
        levels.push_back(mode == AppGameMode::CHALLENGE ? rows[i].level : static_cast<int>(i));
    }
    if (mode == AppGameMode::TUTORIAL) levels = {1};
    // Overwrites the order shuffled in Prepare(). Without this an index picked for its theme could
    // lead to a row of another theme. The mode test sits in the loop condition, so other modes
    // skip the loop.
    for (size_t i = 0; i < rows.size() && mode == AppGameMode::ARCADE; ++i)
        LevelController::arcadeLevelOder[i] = static_cast<int>(i);  // level L plays row L
    SetRun(mode, 1);
    size_t n = 0;
    size_t allocs = 0;
    for (auto _ : state) {
        // Wraps round the list, so levels {4, 9, 14} play as 4, 9, 14, 4 and so on. The list must
        // hold at least one level for the remainder to be defined.
        MRVGameManager::Instance()->gameScore().level = levels[n++ % levels.size()];
        const size_t before = bench::AllocationCount().load();
        LevelController::InitLevel();
        allocs += bench::AllocationCount().load() - before;
        benchmark::DoNotOptimize(LevelController::blocksMap);
    }
    ReportAllocs(state, allocs);
}
void BM_InitLevel_Challenge(benchmark::State& s) { RunInitLevel(s, AppGameMode::CHALLENGE, -1); }
void BM_InitLevel_Arcade(benchmark::State& s) { RunInitLevel(s, AppGameMode::ARCADE, -1); }
// The last argument is the thema value a row must have; -1 in the other benchmarks lets every row
// through.
void BM_InitLevel_ArcadeTreasure(benchmark::State& s) { RunInitLevel(s, AppGameMode::ARCADE, 2); }
void BM_InitLevel_ArcadeBonus(benchmark::State& s) { RunInitLevel(s, AppGameMode::ARCADE, 3); }
void BM_InitLevel_Tutorial(benchmark::State& s) { RunInitLevel(s, AppGameMode::TUTORIAL, -1); }
BENCHMARK(BM_InitLevel_Challenge);
BENCHMARK(BM_InitLevel_Arcade);
BENCHMARK(BM_InitLevel_ArcadeTreasure);
BENCHMARK(BM_InitLevel_ArcadeBonus);
BENCHMARK(BM_InitLevel_Tutorial);

// A challenge set-up saves the global record; this is that save alone, to tell it from the model.
void BM_GlobalRecordSave(benchmark::State& state) {
    const auto eng = Prepare();
    for (auto _ : state) MRVGameManager::Instance()->globalScoreInfo().saveData();
}
BENCHMARK(BM_GlobalRecordSave);

// A new block on a played board, undone at once as the spawner does with a refused cell.
void RunMakeNewBlock(benchmark::State& state, AppGameMode mode, int level, bool crystal) {
    const auto eng = Prepare();
    SetRun(mode, level);
    // Set up once: every pass works on this board, which stays the same because each new block is
    // taken out again.
    LevelController::InitLevel();
    size_t allocs = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount().load();
        // The allocation count closes right after this call, so it leaves out the undo, though the
        // undo is in the measured time.
        const LevelController::Block b = LevelController::MakeNewBlock(crystal, true);
        allocs += bench::AllocationCount().load() - before;
        // A negative y means there is no cell to undo, and it must not be used as an index.
        // Leaving placed blocks in would fill the board and change what later passes measure.
        if (b.y() >= 0) LevelController::blocksMap[b.x()][b.y()][b.z()].InitBlock();
        benchmark::DoNotOptimize(b);
    }
    ReportAllocs(state, allocs);
}
void BM_MakeNewBlock_Summer(benchmark::State& s) { RunMakeNewBlock(s, AppGameMode::ARCADE, 35, false); }
void BM_MakeNewBlock_Winter(benchmark::State& s) { RunMakeNewBlock(s, AppGameMode::ARCADE, 30, false); }
void BM_MakeNewBlock_Challenge(benchmark::State& s) { RunMakeNewBlock(s, AppGameMode::CHALLENGE, 44, false); }
// Same mode and level as the Summer case, so the two differ only in the crystal flag.
void BM_MakeNewBlock_Crystal(benchmark::State& s) { RunMakeNewBlock(s, AppGameMode::ARCADE, 35, true); }
BENCHMARK(BM_MakeNewBlock_Summer);
BENCHMARK(BM_MakeNewBlock_Winter);
BENCHMARK(BM_MakeNewBlock_Challenge);
BENCHMARK(BM_MakeNewBlock_Crystal);

// Every query once for every column (or cell) of a played board.
void BM_BoardQueries(benchmark::State& state) {
    const auto eng = Prepare();
    SetRun(AppGameMode::CHALLENGE, 44);
    LevelController::InitLevel();
    size_t allocs = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount().load();
        // Collects every result so that no query can be dropped as unused; the total itself has no
        // meaning.
        int sum = 0;
        for (int x = 0; x < 7; ++x)
            for (int z = 0; z < 7; ++z) {
                // Columns on the rim are included, so the neighbour queries are also asked about
                // places outside the board, as for x = 0 and x = 6.
                sum += LevelController::GetHight(x, z) + LevelController::GetRightHight(x, z) +
                       LevelController::GetLeftHight(x, z) + LevelController::GetFowardHight(x, z) +
                       LevelController::GetBackHight(x, z);
                for (int y = 0; y < 3; ++y) {
                    // One field of each returned neighbour is enough to use the result. With 5
                    // queries for each of 49 columns and 8 for each of 147 cells, a pass makes 245
                    // + 1176 = 1421 queries.
                    sum += LevelController::CanJumpTo(x, y, z) + LevelController::CanMoveTo(x, y, z) +
                           static_cast<int>(LevelController::GetMapBlockKind(x, y, z)) +
                           static_cast<int>(LevelController::GetGround(x, y, z)) +
                           LevelController::GetRightStatus(x, y, z).x() + LevelController::GetLeftStatus(x, y, z).z() +
                           static_cast<int>(LevelController::GetFowardStatus(x, y, z).blockKind) +
                           LevelController::GetBackStatus(x, y, z).y();
                }
            }
        allocs += bench::AllocationCount().load() - before;
        benchmark::DoNotOptimize(sum);
    }
    // One operation here is the whole sweep over the board, not a single query.
    ReportAllocs(state, allocs);
}
BENCHMARK(BM_BoardQueries);

}  // namespace
