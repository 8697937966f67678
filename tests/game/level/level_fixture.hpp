#pragma once
// Shared set-up for the level-model tests: seeded draws, a clean model and the run's mode and score.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/mrv_game_manager_tables.hpp"
#include "engine/storage/resources.hpp"
#include "game/core/manager_test_support.hpp"
#include "records/app_game_score.hpp"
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

// The run as the manager holds it: its mode and the in-play score's level and in-level score.
inline void SetRun(AppGameMode mode, int level = 1, int inLevelScore = 0) {
    morvane::MRVGameManager::gameMode = mode;
    auto& score = morvane::MRVGameManager::Instance()->gameScore();
    score.level = level;
    score.inLevelScore = inLevelScore;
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

// Rows numbered as a table needs them, each with a one-block map.
inline std::vector<Param> MakeRows(int count, bool arcade, const std::string& map = "1") {
    std::vector<Param> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows[i].level = arcade ? i : i + 1;
        rows[i].playerX = 3;
        rows[i].playerZ = 3;
        rows[i].isArrowMap = true;
        rows[i].mapData = map;
    }
    return rows;
}

inline void WriteTable(const testing_support::TempDir& dir, const std::string& name, const std::vector<Param>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const Param& p : rows) list.push_back(morvane::Entity_LevelData::ParamToJson(p));
    std::ofstream(dir.File(name + ".json")) << nlohmann::json{{"param", list}}.dump();
}

// A started manager (it loads the shipped tables) and a clean level model.
class LevelModelTest : public manager_test::ManagerTest {
protected:
    LevelModelTest() {
        StartManager(false);
        engine::Random::InitState(1234);
        LevelController::InitMapData();
        LevelController::cristalInfo.InitCristalInfo();
        LevelController::currentLevelData = Param{};
        SetRun(AppGameMode::ARCADE);
        SetLevelType(LevelType::SUMMER);
    }
    ~LevelModelTest() override { engine::Resources::SetRoot(""); }
    // Loads the two tables from files written for the test.
    bool UseTables(const std::vector<Param>& challenge, const std::vector<Param>& arcade) {
        WriteTable(tables, "LevelData", challenge);
        WriteTable(tables, "ArcadeLevelData", arcade);
        engine::Resources::SetRoot(tables.path());
        return MRVGameManagerTables::LoadLevelTables();
    }

    testing_support::TempDir tables;
};

}  // namespace level_test
