#pragma once
// What the level model reads from and writes to the run: the game mode, the in-play score's
// level, in-level score and level type, the global record's save and the manager's sounds.
#include "core/app_types.hpp"
#include "level/level_type.hpp"

namespace morvane {

class LevelRunState {
public:
    static AppGameMode GameMode();
    static int Level();
    static int InLevelScore();
    static LevelType GetLevelType();
    static void SetLevelType(LevelType type);
    static void SaveGlobalRecord();
    static void PlaySE(AppGameSound sound);

    // Until the manager holds the run, these set what the getters answer.
    static void SetGameMode(AppGameMode mode);
    static void SetLevel(int level);
    static void SetInLevelScore(int score);
};

}  // namespace morvane
