#pragma once
// Types shared by the game's subsystems.
#include <array>
#include <string>
#include <string_view>

namespace morvane {

enum class AppGameStatus {
    DEMO = 0, PRESTART = 1, BLOCK_WAITING = 2, PLAYING = 3, LEVELUP = 4, PAUSE = 5,
    PRECONTINUE = 6, WAITCONTINUE = 7, REWARD = 8, EVENT_COMPLETE = 9, EVENT_DIE = 10
};

enum class AppGameMode { TUTORIAL = 0, ARCADE = 1, CHALLENGE = 2 };

enum class AppGameSound {
    Pop = 0, Win, Star, Miss, Rebirth, Bom, Jump, HiJump1, HiJump2, HiJump3, HiJump4, HiJump5, HiJump6,
    BlockBreak, BlockBreakBarrel, BlockBreakCanon, BlockBreakConcrete, BlockBreakGrand, BlockBreakGrass,
    BlockBreakIce, BlockBreakMagma, BlockBreakRock, BlockBreakSnow, BlockBreakStump, BlockBreakTree,
    BlockBreakWood, Landing, Slip, Water, ApearCrystal, Fail, GetTreasureBox, MagmaDamage, EnemyDead,
    EnemyJump, Warp, Stolen
};
constexpr int APP_GAME_SOUND_COUNT = 37;

enum class AppGameBGM { BGM = 0 };

enum class AppScene {
    HoplarkMenuScene = 0, HoplarkGameScene = 1, HoplarkPlayerSelectScene = 2,
    SampleMenuScene = 3, SampleGameScene = 4, SampleBoardGameScene = 5
};

enum class AppParticle {
    LANDING = 0, BROKEN = 1, CRISTALGET = 2, COMPLETE = 3, WATERDROP = 4,
    ENEMYAPAEAR = 5, ENEMYDEAD = 6, WARP = 7, WATERWALK = 8
};

enum class AppObjectTag { Player = 0, Block = 1, Enemy = 2 };

enum class TouchInfo { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4, None = 99 };

enum class HapticKind {
    Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6, None = 7
};

// The selectable characters; the name is the object-pool item name. PlayerController::PlayerType names it.
enum class PlayerType { PlayerCharacter1 = 0, PlayerCharacter2, PlayerCharacter3, PlayerCharacter4, PlayerCharacter5, PlayerCharacter6 };
constexpr int PLAYER_TYPE_COUNT = 6;

// The enemy kinds; the name is the object-pool item name. EnemyController::EnemyType names it.
enum class EnemyType { EnemyRobot = 0, EnemyTengu = 1, EnemyThief = 2, EnemyCrystal = 3, EnemyRed = 4, EnemyKnight = 5, None = 6 };

// A news item.
struct MRVInformation {
    std::string title;
    std::string message;
    std::string url;
};

// Enumerator names, as the game uses them for sound groups, scenes and pool items.
std::string_view ToString(AppGameStatus v);
std::string_view ToString(AppGameMode v);
std::string_view ToString(AppGameSound v);
std::string_view ToString(AppGameBGM v);
std::string_view ToString(AppScene v);
std::string_view ToString(PlayerType v);
std::string_view ToString(EnemyType v);
std::string_view ToString(AppObjectTag v);

}  // namespace morvane
