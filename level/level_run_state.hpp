#pragma once
// What the level model reads from and writes to the run, all held by the game manager: the game
// mode, the in-play score's level, in-level score and level type, the global record's save and
// the manager's sounds.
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
};

}  // namespace morvane
