#include "level/level_run_state.hpp"

#include "core/mrv_game_manager.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"

namespace morvane {

// Every caller runs with a manager present; without one, Instance() logs its error and the level
// model plays level 1 of the summer theme with no in-level score.
AppGameMode LevelRunState::GameMode() { return MRVGameManager::gameMode; }

int LevelRunState::Level() {
    auto* m = MRVGameManager::Instance();
    return m ? m->gameScore().level : 1;
}

int LevelRunState::InLevelScore() {
    auto* m = MRVGameManager::Instance();
    return m ? m->gameScore().inLevelScore : 0;
}

LevelType LevelRunState::GetLevelType() {
    auto* m = MRVGameManager::Instance();
    return m ? m->gameScore().levelType : LevelType::SUMMER;
}

void LevelRunState::SetLevelType(LevelType type) {
    if (auto* m = MRVGameManager::Instance()) m->gameScore().levelType = type;
}

void LevelRunState::SaveGlobalRecord() {
    if (auto* m = MRVGameManager::Instance()) m->globalScoreInfo().saveData();
}

void LevelRunState::PlaySE(AppGameSound sound) {
    if (auto* m = MRVGameManager::Instance()) m->playSE(sound);
}

}  // namespace morvane
