// The start board built from the level model's block map, and the spawner that keeps new
// blocks, crystals and enemies coming.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/mrv_game_manager.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/effects/particle_spawner.hpp"
#include "engine/ui/graphic.hpp"
#include "records/app_game_score.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"
#include "scenes/hoplark_game_scene_play.hpp"

namespace morvane {

namespace {
const engine::Vector3 UP{0, 1, 0};

// A missing manager counts as DEMO, so the spawner keeps running and enemies are made without the
// stock.
AppGameStatus Status() {
    MRVGameManager* m = MRVGameManager::Instance();
    return m ? m->gameStatus() : AppGameStatus::DEMO;
}
}  // namespace

// Places the blocks already present in blocksMap, column by column and from the bottom up, spread
// over several frames. The map is the source of truth here: the routine reads the cells and clears
// one only when its block could not be spawned.
engine::Routine HoplarkGameSceneController::DropStartBlocksRoutine() {
    if (player) game_scene_play::RemoveObject(player);
    int count = 0;
    MRVGameManager* m = MRVGameManager::Instance();
    const LevelType theme = m && m->hasRecords() ? m->gameScore().levelType : LevelType::SUMMER;
    // Blocks fall into place only in arcade mode with a summer or winter theme. Without records
    // the theme defaults to summer, so an arcade board then drops as well.
    const bool isDrop = MRVGameManager::gameMode == AppGameMode::ARCADE &&
                        (theme == LevelType::SUMMER || theme == LevelType::WINTER);
    engine::ObjectPool& pool = engine::ObjectPool::Instance();
    for (int z = 0; z < LevelController::BOARD_SIZE_Z; ++z) {
        for (int x = 0; x < LevelController::BOARD_SIZE_X; ++x) {
            // The start height is drawn once per column and then grows with each block, so a
            // higher block starts above the lower ones and cannot reach its cell before them by
            // starting lower.
            engine::Vector3 offset = UP * static_cast<float>(engine::Random::Range(10, 20));
            for (int y = 0; y < LevelController::BOARD_SIZE_HIGH; ++y) {
                const LevelController::Block& cell = LevelController::blocksMap[x][y][z];
                if (!cell.IsBlock()) continue;
                offset += UP * engine::Random::Range(1.2f, 3.0f);
                // Without the drop, the block is spawned directly on its cell, and DontDropBlock
                // below tells it to stay there.
                if (!isDrop) offset = {0, 0, 0};
                engine::Transform* parent = StageTransform();
                const engine::Vector3 origin = parent ? parent->position() : engine::Vector3(0);
                engine::Transform* block =
                    pool.Spawn(morvane::ToString(cell.blockKind), origin + engine::Vector3(x, y, z) + offset,
                               engine::Quaternion(1, 0, 0, 0), parent);
                if (block) {
                    game_scene_play::SetTargetPosition(block, {x, y, z});
                    if (!isDrop) game_scene_play::DontDropBlock(block);
                } else {
                    // The pool has logged the missing item; the map must not keep a block nobody
                    // placed (it would stand in the way of the blocks above and of the character).
                    LevelController::blocksMap[x][y][z].InitBlock();
                }
                // The test uses the count before the increment, so the routine pauses for a frame
                // after every 22nd block. Empty cells are skipped earlier and do not count.
                if (count++ >= 21) {
                    count = 0;
                    co_await engine::NextFrame{};
                }
            }
        }
    }
    if (auto* t = levelText.Get()) {
        if (MRVGameManager::gameMode == AppGameMode::TUTORIAL) t->SetText("TUTORIAL");
        else if (m && m->hasRecords()) t->SetText("Lv " + std::to_string(m->gameScore().level));
    }
    m = MRVGameManager::Instance();
    // In the demo the game status is left alone; otherwise the finished board moves the game on to
    // its waiting state.
    if (m && m->gameStatus() != AppGameStatus::DEMO) m->AppBlockWaiting();
}

void HoplarkGameSceneController::StartBoardBuild() {
    // An unfinished build must stop first, or two routines would spawn blocks from the same map.
    boardBuild_.Cancel();
    boardBuild_ = StartRoutine(DropStartBlocksRoutine());
}

// Runs until it is cancelled, with one pass about every 0.1 seconds. The counters also advance
// while the game is in another status, so an overdue block, crystal or enemy is tried on the first
// pass after play resumes.
engine::Routine HoplarkGameSceneController::DropNewBlockRoutine() {
    int blockCounter = 0, crystalCounter = 0, enemyCounter = 0;
    for (;;) {
        ++blockCounter;
        ++crystalCounter;
        ++enemyCounter;
        const AppGameStatus status = Status();
        if (status == AppGameStatus::PLAYING || status == AppGameStatus::DEMO) {
            const auto& row = LevelController::currentLevelData;
            // The limit is kept between 10 and 25 passes. A blockRate of 1.5 gives 15, so the 16th
            // pass qualifies. While dropBlockCount is above zero the counter is not reset, and the
            // next block follows as soon as that count allows it.
            if (std::clamp(row.blockRate * 10.0f, 10.0f, 25.0f) < static_cast<float>(blockCounter) &&
                LevelController::dropBlockCount <= 0) {
                MakeNewBlock(false);
                blockCounter = 0;
            }
            // This limit has no clamp: a rate of 0 tries a crystal on every pass. The counter
            // restarts even when MakeNewBlock places nothing, so a failed try waits a full
            // interval.
            if (row.crystalRate * 10.0f < static_cast<float>(crystalCounter)) {
                MakeNewBlock(true);
                crystalCounter = 0;
            }
            if (enemyCounter > 10) {
                MakeNewEnemy();
                enemyCounter = 0;
            }
        }
        co_await engine::WaitSeconds{0.1f};
    }
}

namespace {
// True when the cell lies within one column of the character, on both board axes.
bool NearPlayer(PlayerController* player, int x, int z) {
    // Without a character nothing counts as near, so spawning is not held back.
    if (!player) return false;
    engine::Transform* t = game_scene_play::PlayerTransform(player);
    if (!t) return false;
    const engine::Vector3 p = t->position();
    // With the character at x = 3.0, columns 2, 3 and 4 are near; 1 and 5 are exactly 2.0 away and
    // are not.
    return std::fabs(static_cast<float>(x) - p.x) < 2.0f && std::fabs(static_cast<float>(z) - p.z) < 2.0f;
}
}  // namespace

bool HoplarkGameSceneController::MakeNewBlock(bool isCrystalOnly) {
    // The level's isDropBlock switch stops ordinary blocks only; crystal requests still go
    // through.
    if (!LevelController::currentLevelData.isDropBlock && !isCrystalOnly) return false;
    const bool canCrystal = isCrystalOnly && LevelController::cristalInfo.CanApearCristal();
    const LevelController::Block cell = LevelController::MakeNewBlock(canCrystal, true);
    if (!cell.IsBlock()) return false;
    // The cell is already entered in blocksMap at this point. Each later exit without a block must
    // clear it, or the map would hold a block that has no object.
    auto abandon = [&cell] {
        LevelController::blocksMap[cell.x()][cell.y()][cell.z()].InitBlock();
        return false;
    };
    // A crystal request may yield another kind of block, for instance when canCrystal is false,
    // and that block is not wanted here.
    if (isCrystalOnly && cell.blockKind != BlockKind::BlockCrystal) return abandon();
    if (NearPlayer(player, cell.x(), cell.z())) return abandon();
    engine::Transform* parent = StageTransform();
    const engine::Vector3 origin = parent ? parent->position() : engine::Vector3(0);
    const engine::Vector3 at = origin + engine::Vector3(cell.position) + UP * static_cast<float>(engine::Random::Range(10, 30));
    engine::Vector3 euler{0, 0, 0};
    // Attackers are turned by the side they land on: a yaw of 90 for columns below the board
    // centre's x, and -90 for the others.
    if (GetBlockInfoMaster(cell.blockKind).isAttacker)
        euler = LevelController::BOARD_CENTER.x > static_cast<float>(cell.x()) ? engine::Vector3(0, 90, 0)
                                                                              : engine::Vector3(0, -90, 0);
    engine::Transform* block = engine::ObjectPool::Instance().Spawn(morvane::ToString(cell.blockKind), at, euler, parent);
    if (!block) return abandon();
    // The block was spawned high above the board, so it needs its map cell as the target to fall
    // to.
    game_scene_play::SetTargetPosition(block, cell.position);
    return true;
}

// False means the chosen column was unsuitable. True does not promise an enemy: it is also
// returned when the enemy limit is reached or the stock is empty.
bool HoplarkGameSceneController::MakeNewEnemy() {
    const int x = engine::Random::Range(0, 6);
    const int z = engine::Random::Range(0, 6);
    const int h = LevelController::GetHight(x, z);
    if (NearPlayer(player, x, z)) return false;
    // A column without any height offers no ground to stand on.
    if (h < 1) return false;
    if (game_scene_play::EnemyCount() >= LevelController::currentLevelData.enemyMax) return true;
    EnemyType type = EnemyType::EnemyRobot;
    // The demo uses EnemyRobot and leaves the stock untouched. In play, PayoutEnemy is called only
    // after the limit and the stock check have passed, so a pass that ends early pays nothing out.
    if (Status() != AppGameStatus::DEMO) {
        if (!LevelController::IsInEnemyStock()) return true;
        type = LevelController::PayoutEnemy();
    }
    engine::Transform* parent = StageTransform();
    const engine::Vector3 origin = parent ? parent->position() : engine::Vector3(0);
    const engine::Vector3 top = origin + engine::Vector3(x, h, z);
    engine::Transform* enemy =
        engine::ObjectPool::Instance().Spawn(morvane::ToString(type), top + UP * 5.0f, engine::Quaternion(1, 0, 0, 0), parent);
    if (enemy) game_scene_play::ApearEnemy(enemy, enemy->position());
    if (MRVGameManager* m = MRVGameManager::Instance())
        if (engine::SceneObject* fx = m->GetParticleTemplate(static_cast<int>(AppParticle::ENEMYAPAEAR)))
            engine::ParticleSpawner::Instance().Spawn(fx, top);
    return true;
}

}  // namespace morvane
