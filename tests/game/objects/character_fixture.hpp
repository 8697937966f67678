#pragma once
// A board for the character scenarios: a started manager, a clean level model, a stage at the
// origin (cells are world points), blocks set down in place, and the characters and enemies taken
// out of the pool as the game scene does it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/characters.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/pool/object_pool.hpp"
#include "game/level/level_fixture.hpp"
#include "objects/block_controller.hpp"
#include "objects/enemy_controller.hpp"
#include "objects/player_controller_with_character_controller.hpp"
#include "records/app_game_config.hpp"

namespace character_test {

using morvane::AppGameSound;
using morvane::AppGameStatus;
using morvane::BlockController;
using morvane::EnemyController;
using morvane::PlayerController;
using Player = morvane::PlayerControllerWithCharacterController;
using Status = morvane::PlayerController::PlayerStatus;
using Anim = morvane::PlayerController::PlayerAnimation;

class CharacterTest : public level_test::LevelModelTest {
protected:
    CharacterTest();
    ~CharacterTest() override;

    // A block of kind at cell (under the stage), landed (as the start board sets them down).
    BlockController* AddBlock(morvane::BlockKind kind, const glm::ivec3& cell);
    // A column of plain blocks up to height h (cells y 0 .. h - 1).
    void AddColumn(int x, int z, int h, morvane::BlockKind kind = morvane::BlockKind::BlockGround);
    // The player as the game scene brings it in: above (x, z) at height 10, falling, until it stands.
    Player* SpawnPlayer(int x, int z, bool waitToStand = true);
    EnemyController* SpawnEnemy(morvane::EnemyType type, int x, int z, bool waitToStand = true);
    // Steps until the character stands (status GRAND) or the frames run out; the frames used.
    int WaitGround(PlayerController* c, int maxFrames = 120);
    // Steps one frame at a time until done() holds, at most maxFrames; whether it came to hold.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    void Play() { manager->AppChangeGameStatus(AppGameStatus::PLAYING); }
    int Animation(PlayerController* c) const;
    size_t Played(AppGameSound s) const { return engine::AudioManager::PlayCount(morvane::ToString(s)); }

    engine::Transform* stage = nullptr;
};

}  // namespace character_test
