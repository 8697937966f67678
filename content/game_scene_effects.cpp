// The effect templates of the game: one small particle burst per AppParticle, each in the
// colours of what it marks.
#include <vector>

#include "content/game_scene.hpp"
#include "core/mrv_game_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/effects/particle_effect.hpp"
#include "engine/render/effects/particle_spawner.hpp"

namespace content {

void AddEffectTemplates(engine::Engine& e) {
    struct Fx {
        const char* name;
        int count;
        float speed, cone, gravity, life;
        engine::Color from, to;
    };
    // In the order of AppParticle: LANDING, BROKEN, CRISTALGET, COMPLETE, WATERDROP, ENEMYAPAEAR,
    // ENEMYDEAD, WARP, WATERWALK.
    static const Fx effects[] = {
        {"FxLanding", 10, 1.5f, 80, 3, 0.4f, {0.85f, 0.8f, 0.7f, 1}, {0.85f, 0.8f, 0.7f, 0}},
        {"FxBroken", 16, 3.0f, 70, 8, 0.6f, {0.55f, 0.4f, 0.25f, 1}, {0.4f, 0.3f, 0.2f, 0}},
        {"FxCristalGet", 20, 3.5f, 45, 2, 0.8f, {0.5f, 0.95f, 1.0f, 1}, {0.9f, 0.6f, 1.0f, 0}},
        {"FxComplete", 40, 5.0f, 40, 3, 1.6f, {1.0f, 0.85f, 0.2f, 1}, {1.0f, 0.4f, 0.6f, 0}},
        {"FxWaterDrop", 24, 4.0f, 30, 9, 0.9f, {0.7f, 0.9f, 1.0f, 1}, {0.3f, 0.6f, 0.9f, 0}},
        {"FxEnemyApear", 18, 2.0f, 60, -1, 0.7f, {0.6f, 0.2f, 0.7f, 1}, {0.2f, 0.1f, 0.3f, 0}},
        {"FxEnemyDead", 22, 3.5f, 80, 5, 0.7f, {1.0f, 0.5f, 0.2f, 1}, {0.3f, 0.3f, 0.3f, 0}},
        {"FxWarp", 24, 2.5f, 25, -3, 0.9f, {0.4f, 1.0f, 0.6f, 1}, {0.2f, 0.5f, 1.0f, 0}},
        {"FxWaterWalk", 8, 1.2f, 60, 6, 0.4f, {0.8f, 0.95f, 1.0f, 1}, {0.6f, 0.8f, 1.0f, 0}},
    };
    engine::SceneObject* root = e.CreateObject("EffectTemplates");
    std::vector<engine::Ref<engine::SceneObject>> templates;
    for (const Fx& f : effects) {
        engine::SceneObject* o = e.CreateObject(f.name, root->transform());
        // Bursts go up: the effect throws along its forward axis.
        o->transform()->SetEulerAngles({-90, 0, 0});
        engine::ParticleSettings s;
        s.burstCount = f.count;
        s.speedMin = f.speed * 0.5f;
        s.speedMax = f.speed;
        s.coneAngle = f.cone;
        s.gravity = f.gravity;
        s.lifetimeMin = f.life * 0.6f;
        s.lifetimeMax = f.life;
        s.startColor = f.from;
        s.endColor = f.to;
        o->AddComponent<engine::ParticleEffect>(s);
        o->SetActive(false);
        templates.emplace_back(o);
    }
    // The spawner's instances of every effect are made with the scene, so that play makes none.
    engine::ParticleSpawner& spawner = engine::ParticleSpawner::Instance();
    for (const auto& t : templates) spawner.Prepare(t.Get());
    if (auto* m = morvane::MRVGameManager::Instance()) m->SetParticleTemplates(std::move(templates));
}

}  // namespace content
