#include "level/level_run_state.hpp"

namespace morvane {

namespace {
AppGameMode g_mode = AppGameMode::TUTORIAL;
int g_level = 1;
int g_inLevelScore = 0;
LevelType g_levelType = LevelType::SUMMER;
}  // namespace

AppGameMode LevelRunState::GameMode() { return g_mode; }
int LevelRunState::Level() { return g_level; }
int LevelRunState::InLevelScore() { return g_inLevelScore; }
LevelType LevelRunState::GetLevelType() { return g_levelType; }
void LevelRunState::SetLevelType(LevelType type) { g_levelType = type; }
void LevelRunState::SaveGlobalRecord() {}
void LevelRunState::PlaySE(AppGameSound) {}
void LevelRunState::SetGameMode(AppGameMode mode) { g_mode = mode; }
void LevelRunState::SetLevel(int level) { g_level = level; }
void LevelRunState::SetInLevelScore(int score) { g_inLevelScore = score; }

}  // namespace morvane
