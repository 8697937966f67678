// Jump control: when a jump is accepted and whether it re-arms the air jump, the air jump's
// flourish by the selected character, a bullet's knock, and the victory and death poses.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.hpp"
#include "game/objects/character_fixture.hpp"
#include "level/level_controller.hpp"

namespace character_test {
namespace {

using morvane::PlayerType;

class PlayerJump : public CharacterTest {};

// A character in the air (its mover reports no ground), in each motion state.
TEST_F(PlayerJump, CanJumpFromTheGroundOrABreakingBlockAndOnceInTheAir) {
    struct Case {
        Status status;
        bool armed;
        bool canJump;
        bool armedAfter;
    } cases[] = {
        {Status::GRAND, false, true, true},      {Status::LANDING, false, true, true},
        {Status::WILLDROP, false, true, true},   {Status::JUMP, true, true, true},
        {Status::JUMP, false, false, false},     {Status::COLLISION, true, true, true},
        {Status::COLLISION, false, false, false}, {Status::DROP, true, false, true},
        {Status::DROP, false, false, false},
    };
    Play();
    Player* p = SpawnPlayer(3, 3, false);
    Step();
    ASSERT_NE(p->characterController, nullptr);
    ASSERT_FALSE(p->characterController->isGrounded());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << static_cast<int>(c.status) << " armed " << c.armed);
        p->playerStatus = c.status;
        p->canDoubleJump = c.armed;
        EXPECT_EQ(p->CanJump(), c.canJump);
        EXPECT_EQ(p->canDoubleJump, c.armedAfter);
    }
}

TEST_F(PlayerJump, AJumpFromABreakingBlockIsAGroundJumpAndResetsTheStayTime) {
    AddColumn(3, 3, 1);
    Play();
    Player* p = SpawnPlayer(3, 3);
    p->playerStatus = Status::WILLDROP;
    p->canDoubleJump = false;
    p->stayTime = 0.7f;
    engine::AudioManager::ClearHistory();
    p->Jump({0, 0, 1});
    EXPECT_TRUE(p->doJump);
    EXPECT_TRUE(p->canDoubleJump);
    EXPECT_EQ(p->stayTime, 0.0f);
    EXPECT_EQ(Played(AppGameSound::Jump), 1u);
    EXPECT_EQ(p->jumpTargetPosition, glm::ivec3(3, 1, 4));
    EXPECT_EQ(p->flickDirection, glm::ivec3(0, 0, 1));
}

// The air jump's sound and spin follow the configuration's character, whichever item jumps: the
// spin turns the character through whole turns, so it is away from its start half-way through
// and back at the end.
TEST_F(PlayerJump, TheAirJumpFlourishFollowsTheSelectedCharacter) {
    struct Case {
        int playerType;
        AppGameSound sound;
        float duration;  // 0: no spin
    } cases[] = {
        {0, AppGameSound::HiJump1, 0.4f}, {1, AppGameSound::HiJump2, 0.5f}, {2, AppGameSound::HiJump3, 0.4f},
        {3, AppGameSound::HiJump4, 0.3f}, {4, AppGameSound::HiJump5, 0.4f}, {5, AppGameSound::HiJump6, 0.0f},
        {6, AppGameSound::HiJump1, 0.0f}, {-1, AppGameSound::HiJump1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerType);
        BlockController::ClearAllBlock();
        morvane::LevelController::InitMapData();
        AddColumn(3, 3, 1);
        Play();
        manager->gameConfig().playerType = static_cast<PlayerType>(c.playerType);
        Player* p = SpawnPlayer(3, 3);
        const engine::Quaternion start = p->transform()->localRotation();
        p->Jump({0, 1, 0});
        Step(3);
        engine::AudioManager::ClearHistory();
        p->Jump({0, 1, 0});
        EXPECT_FALSE(p->canDoubleJump);
        for (int s = 0; s < morvane::APP_GAME_SOUND_COUNT; ++s) {
            const auto sound = static_cast<AppGameSound>(s);
            EXPECT_EQ(Played(sound), sound == c.sound ? 1u : 0u) << morvane::ToString(sound);
        }
        const float check = c.duration > 0 ? c.duration : 0.4f;
        Step(static_cast<int>(std::lround(check * 30)));
        const float halfway = std::fabs(glm::dot(start, p->transform()->localRotation()));
        if (c.duration > 0)
            EXPECT_LT(halfway, 0.98f);
        else
            EXPECT_GT(halfway, 0.9999f);
        Step(static_cast<int>(std::lround(check * 30)) + 3);
        EXPECT_GT(std::fabs(glm::dot(start, p->transform()->localRotation())), 0.9999f);
        p->RemoveSilent();
    }
}

// A bullet in the way knocks the character on along its own move: the sound Miss and a jump (here
// the air jump, as the character is already jumping).
TEST_F(PlayerJump, ABulletTouchedKnocksTheCharacterOn) {
    AddColumn(3, 3, 1);
    AddColumn(4, 3, 1);
    Play();
    Player* p = SpawnPlayer(3, 3);
    engine::SceneObject* bullet = engine->CreateObject("Bullet", stage);
    bullet->tag = PlayerController::TAG_BULLET;
    bullet->transform()->SetPosition({3.75f, 1.0f, 3});
    bullet->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    engine::AudioManager::ClearHistory();
    p->Jump({1, 0, 0});
    EXPECT_TRUE(StepUntil([&] { return Played(AppGameSound::Miss) > 0; }, 30));
    EXPECT_FALSE(p->canDoubleJump);  // the knock was the air jump
    EXPECT_EQ(Played(AppGameSound::HiJump1), 1u);
}

TEST_F(PlayerJump, VictoryRaisesTheArmsFacingBackAndDieFallsOver) {
    AddColumn(3, 3, 1);
    Play();
    Player* p = SpawnPlayer(3, 3);
    p->Jump({1, 0, 0});  // turned toward +x first
    Step(20);
    p->Victory();
    EXPECT_EQ(Animation(p), static_cast<int>(Anim::VICTORY));
    const engine::Vector3 f = p->transform()->forward();
    EXPECT_NEAR(f.x, 0.0f, 1e-4f);
    EXPECT_NEAR(f.z, -1.0f, 1e-4f);
    p->Die();
    EXPECT_EQ(Animation(p), static_cast<int>(Anim::DIE));
}

}  // namespace
}  // namespace character_test
