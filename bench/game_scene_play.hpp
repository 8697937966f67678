#pragma once
// The game scene in play for the frame benchmarks: loaded on the engine, the first-run dialogs
// closed, an arcade run started, every empty cell of the board filled with a ground block, the
// enemies spawned on the top of the columns, and the playing panel up. A run ends by itself after
// a few hundred frames; the benchmarks begin a new one then, outside the measured frames.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/bench_folders.hpp"
#include "content/content.hpp"
#include "content/game_scene.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/services/config_folder.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/panel_manager.hpp"
#include "level/level_controller.hpp"
#include "objects/block_controller.hpp"
#include "scenes/hoplark_game_scene_controller.hpp"

namespace bench_game {

// Private data and configuration folders for the run, removed afterwards.
using Folders = bench::Folders;

struct PlayScene {
    morvane::HoplarkGameSceneController* scene = nullptr;
    int enemies = 0;
    bool playing = false;
};

inline bool Playing() {
    const morvane::MRVGameManager* m = morvane::MRVGameManager::Instance();
    return m && m->gameStatus() == morvane::AppGameStatus::PLAYING;
}

// Starts an arcade run from the scene's menu, fills the board and spawns the enemies.
template <class StepFn>
void BeginRun(PlayScene& out, int enemyCount, StepFn step) {
    using morvane::LevelController;
    out.enemies = 0;
    out.scene->PressArcadePlay();
    for (int i = 0; i < 1200 && !Playing(); ++i) step(1);
    out.playing = Playing();

    engine::ObjectPool& pool = engine::ObjectPool::Instance();
    engine::Transform* stage = out.scene->stage->transform();
    for (int x = 0; x < LevelController::BOARD_SIZE_X; ++x)
        for (int z = 0; z < LevelController::BOARD_SIZE_Z; ++z)
            for (int y = 0; y < LevelController::BOARD_SIZE_HIGH; ++y) {
                LevelController::Block& cell = LevelController::blocksMap[x][y][z];
                if (cell.IsBlock()) continue;
                cell.SetBlock(morvane::BlockKind::BlockGround);
                engine::Transform* b = pool.Spawn("BlockGround", engine::Vector3(x, y, z), engine::Vector3(0), stage);
                if (!b) continue;
                if (auto* bc = b->gameObject()->GetComponent<morvane::BlockController>()) {
                    bc->SetTargetPosition({x, y, z});
                    bc->DontDropBlock();
                }
            }
    for (int i = 0; i < enemyCount; ++i) {
        const int x = i % 7, z = (i * 3) % 7;
        if (pool.Spawn("EnemyRobot", engine::Vector3(x, LevelController::BOARD_SIZE_HIGH, z), engine::Vector3(0), stage))
            ++out.enemies;
    }
    step(5);
}

// step(n) runs n frames (headless, or drawn in a window).
template <class StepFn>
PlayScene StartPlay(engine::Engine& e, int enemyCount, StepFn step) {
    PlayScene out;
    content::RegisterScenes(e);
    if (!e.scenes.LoadSceneNow(content::GAME_SCENE)) return out;
    step(2);
    for (int i = 0; i < 20 && engine::ui::PanelManager::NotificationCount() > 0; ++i) {
        engine::ui::PanelManager::CloseCurrentNotification();
        step(30);
    }
    out.scene = e.FindObjectOfType<morvane::HoplarkGameSceneController>();
    if (!out.scene || !morvane::MRVGameManager::Instance()) return out;
    BeginRun(out, enemyCount, step);
    return out;
}

// Without input the player's landings break the column under it until it drops into the sea
// (a few hundred frames): the run ends, the scene goes back to its menu, and a new run is begun.
template <class StepFn>
bool RestartPlay(PlayScene& out, int enemyCount, StepFn step) {
    const morvane::MRVGameManager* m = morvane::MRVGameManager::Instance();
    for (int i = 0; i < 1200 && m->gameStatus() != morvane::AppGameStatus::DEMO; ++i) step(1);
    if (m->gameStatus() != morvane::AppGameStatus::DEMO) return false;
    BeginRun(out, enemyCount, step);
    return out.playing;
}

}  // namespace bench_game
