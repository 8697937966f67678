#pragma once
// Shared set-up for the level-model tests: seeded draws, a clean model and the run's mode and score.
#include <gtest/gtest.h>

#include "core/mrv_game_manager_tables.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "level/level_controller.hpp"
#include "level/level_run_state.hpp"

namespace level_test {

using morvane::AppGameMode;
using morvane::BlockKind;
using morvane::EnemyType;
using morvane::LevelController;
using morvane::LevelType;
using morvane::MRVGameManagerTables;
using Param = morvane::Entity_LevelData::Param;

inline void SetRun(AppGameMode mode, int level = 1, int inLevelScore = 0) {
    morvane::LevelRunState::SetGameMode(mode);
    morvane::LevelRunState::SetLevel(level);
    morvane::LevelRunState::SetInLevelScore(inLevelScore);
}
inline void SetLevelType(LevelType t) { morvane::LevelRunState::SetLevelType(t); }

// Puts kinds into a column from the bottom up, marked landed.
inline void Column(int x, int z, std::initializer_list<BlockKind> kinds) {
    int y = 0;
    for (BlockKind k : kinds) {
        LevelController::blocksMap[x][y][z].SetBlock(k);
        LevelController::blocksMap[x][y][z].FinishDrop();
        ++y;
    }
}

class LevelModelTest : public ::testing::Test {
protected:
    LevelModelTest() {
        engine::Random::InitState(1234);
        LevelController::InitMapData();
        LevelController::cristalInfo.InitCristalInfo();
        LevelController::currentLevelData = Param{};
        SetRun(AppGameMode::ARCADE);
        SetLevelType(LevelType::SUMMER);
    }
    ~LevelModelTest() override {
        MRVGameManagerTables::ResetTables();
        SetRun(AppGameMode::TUTORIAL);
    }
    engine::LogCapture log;
};

}  // namespace level_test
