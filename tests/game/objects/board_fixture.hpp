#pragma once
// A board to play on, headless: a started manager, a clean level model, the block and bullet items
// in the pool, a stage at the origin, silent sound groups for every game sound, effect templates,
// and a stand-in "EnemyRed" item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/play_objects.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/effects/particle_effect.hpp"
#include "engine/render/effects/particle_spawner.hpp"
#include "game/level/level_fixture.hpp"
#include "objects/block_controller.hpp"
#include "objects/bullet_controller.hpp"
#include "records/app_game_config.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"

namespace board_test {

using morvane::AppGameSound;
using morvane::AppParticle;
using morvane::BlockController;
using morvane::BlockKind;
using morvane::LevelController;
using Status = morvane::BlockController::BlockStatus;

class BoardTest : public level_test::LevelModelTest {
protected:
    BoardTest() {
        for (int i = 0; i < morvane::APP_GAME_SOUND_COUNT; ++i) {
            const std::string name(morvane::ToString(static_cast<AppGameSound>(i)));
            engine::AudioManager::RegisterSoundGroup(name, {engine::AudioClip{name, 8000, std::vector<float>(8, 0.0f)}});
        }
        std::vector<engine::Ref<engine::SceneObject>> effects;
        for (int i = 0; i <= static_cast<int>(AppParticle::WATERWALK); ++i) {
            engine::SceneObject* fx = engine->CreateObject("fx" + std::to_string(i));
            fx->AddComponent<engine::ParticleEffect>();
            fx->SetActive(false);
            effects.push_back(fx);
        }
        manager->SetParticleTemplates(effects);
        manager->gameConfig().isHighPaformanceOn = false;
        manager->gameConfig().isSeOn = true;
        auto& pool = engine::ObjectPool::Instance();
        content::RegisterPlayObjectItems(pool);
        if (!pool.IsRegistered("EnemyRed"))
            pool.Register("Enemy", "EnemyRed", [](engine::SceneObject& o) { o.tag = "Enemy"; });
        stage = engine->CreateObject("Stage");
        LevelController::dropBlockCount = 0;
        LevelController::currentLevelData.enemyMax = 3;
        BlockController::InitWarpBlock();
        BlockController::enemyHooks = {};
        engine::AudioManager::ClearHistory();
    }
    ~BoardTest() override { BlockController::enemyHooks = {}; }

    // Takes a block out as the spawner does: the map cell is set (dropping), the block is taken out
    // fromHeight above the ground of its cell and given the cell; a block that does not fall is set
    // down at its cell.
    BlockController* Place(BlockKind kind, glm::ivec3 cell, float fromHeight = 0, bool drop = false) {
        LevelController::blocksMap[cell.x][cell.y][cell.z].SetBlock(kind);
        const engine::Vector3 at(static_cast<float>(cell.x), drop ? fromHeight : static_cast<float>(cell.y),
                                 static_cast<float>(cell.z));
        engine::Transform* t = engine::ObjectPool::Instance().Spawn(morvane::ToString(kind), at,
                                                                    engine::Quaternion(1, 0, 0, 0), stage->transform());
        EXPECT_NE(t, nullptr) << morvane::ToString(kind);
        if (!t) return nullptr;
        auto* b = t->gameObject()->GetComponent<BlockController>();
        b->SetTargetPosition(cell);
        if (!drop) b->DontDropBlock();
        return b;
    }
    static LevelController::Block& Cell(int x, int y, int z) { return LevelController::blocksMap[x][y][z]; }
    static bool InPool(const engine::Component* c) { return !engine::ObjectPool::Instance().IsSpawned(c->transform()); }
    size_t EffectCount(AppParticle p) const {
        return engine::ParticleSpawner::Instance().InstanceCount(manager->GetParticleTemplate(static_cast<int>(p)));
    }
    // An instance of the effect is showing at the world position.
    bool EffectAt(AppParticle p, engine::Vector3 at) const {
        const std::string name = "fx" + std::to_string(static_cast<int>(p));
        engine::Transform* root = engine::ParticleSpawner::Instance().transform();
        for (size_t i = 0; i < root->childCount(); ++i) {
            engine::SceneObject* o = root->GetChild(i)->gameObject();
            if (o->name == name && o->activeSelf() && glm::length(o->transform()->position() - at) < 1e-3f) return true;
        }
        return false;
    }
    static size_t Played(AppGameSound s) { return engine::AudioManager::PlayCount(morvane::ToString(s)); }
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& p : engine::AudioManager::History()) out.push_back(p.group);
        return out;
    }
    std::vector<engine::Transform*> Bullets() const {
        return engine::ObjectPool::Instance().SpawnedInCategory(BlockController::POOL_BULLET);
    }
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::SceneObject* stage = nullptr;
};

}  // namespace board_test
